// Pictures of the play field that are not part of an animation: the airship battle's check mark and
// time bar, and the texture of the finger's trail.

#include "art/Canvas.h"
#include "art/Draw.h"
#include "art/UiKit.h"
#include "pictures/Pictures.h"

namespace pictures {

void makePlayPictures(const art::Pack& pack) {
    {  // "duihao": a drawn airship window is ticked off
        art::Canvas canvas(76, 76);
        art::glow(canvas.cr(), 38, 38, 36, art::Rgb::hex(0xD3F9D8), 0.9);
        art::drawTick(canvas.cr(), 38, 40, 54, art::Rgb::hex(0x37B24D));
        canvas.savePng(pack.res("pic/duihao.png"));
    }
    {  // the airship's time bar: back, fill, the hourglass cap at its left end and the moving marker
        art::Canvas back(220, 34);
        cairo_t* cr = back.cr();
        art::roundedRect(cr, 1, 1, 218, 32, 16);
        art::fillAndOutline(cr, art::Rgb::hex(0x8B5A2B), art::INK, 2.0);
        cairo_new_path(cr);
        art::drawSlot(cr, 14, 7, 192, 20);
        back.savePng(pack.res("pic/FT-jindutiao.png"));

        art::Canvas fill(190, 18);
        cr = fill.cr();
        art::roundedRect(cr, 0, 0, 190, 18, 9);
        art::fillVertical(cr, art::Rgb::hex(0xFFA94D), art::Rgb::hex(0xE8590C), 0, 18);
        cairo_new_path(cr);
        art::roundedRect(cr, 4, 2, 182, 5, 2.5);
        art::setColor(cr, art::WHITE, 0.45);
        cairo_fill(cr);
        fill.savePng(pack.res("pic/FT-jindutiao11.png"));

        art::Canvas cap(44, 44);
        cr = cap.cr();
        art::drawRoundButton(cr, 22, 21, 19, art::Rgb::hex(0xF08C00));
        art::polygon(cr, {{14, 11}, {30, 11}, {22, 21}, {30, 31}, {14, 31}, {22, 21}});
        art::fillAndOutline(cr, art::Rgb::hex(0xFFF3BF), art::INK, 1.8);
        cap.savePng(pack.res("pic/FT-jindutiao22.png"));

        art::Canvas marker(20, 42);
        cr = marker.cr();
        art::glow(cr, 10, 21, 10, art::WHITE, 0.9);
        art::polygon(cr, {{10, 2}, {17, 12}, {13, 12}, {13, 30}, {17, 30}, {10, 40}, {3, 30}, {7, 30}, {7, 12}, {3, 12}});
        art::fillAndOutline(cr, art::Rgb::hex(0xFFF9DB), art::INK, 1.5);
        marker.savePng(pack.res("pic/FT-jindutiao33.png"));
    }
    {  // "guesturepath": the finger trail's texture. The trail maps the picture's width across the
       // ribbon and its height along it: a white core (which the trail's colour tints) between two dark
       // edges, so that the trail reads over the cream instruction board and the pale sky as well as over
       // the night; even along its length, so that the newest part at the finger shows as much as the rest.
        art::Canvas trail(64, 32);
        cairo_t* cr = trail.cr();
        cairo_rectangle(cr, 0, 0, 64, 32);
        cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 64, 0);
        const art::Rgb edge = art::INK;
        const struct {
            double at;
            bool white;
            double alpha;
        } stops[] = {{0.0, false, 0.0},  {0.05, false, 0.9}, {0.2, false, 0.9}, {0.27, true, 1.0},
                     {0.73, true, 1.0}, {0.8, false, 0.9},   {0.95, false, 0.9}, {1.0, false, 0.0}};
        for (const auto& stop : stops) {
            if (stop.white) {
                cairo_pattern_add_color_stop_rgba(across, stop.at, 1, 1, 1, stop.alpha);
            } else {
                cairo_pattern_add_color_stop_rgba(across, stop.at, edge.r, edge.g, edge.b, stop.alpha);
            }
        }
        cairo_set_source(cr, across);
        cairo_fill(cr);
        cairo_pattern_destroy(across);
        trail.savePng(pack.res("pic/guesturepath.png"));
    }
}

}  // namespace pictures
