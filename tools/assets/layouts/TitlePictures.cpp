// Pictures of the title layout ("fengmian"): its title, the ground with the castle, an orc drifting
// down on balloons, the princess and the start button.

#include "animations/OrcParts.h"
#include "animations/PrincessParts.h"
#include "art/Draw.h"
#include "art/StrokeFont.h"
#include "art/UiKit.h"
#include "layouts/UiPictures.h"
#include "pictures/Balloons.h"
#include "pictures/Scenery.h"

namespace layouts {

// Writes the title screen's pictures separately, so that the layout can place each one by itself.
// Within a picture the order of drawing is the depth: what comes later lies on top.
void makeTitlePictures(const art::Pack& pack) {
    const std::string folder = "fengmian";
    savePicture(pack, folder, "fengmian_title.png", 640, 200, [](cairo_t* cr) {
        art::drawRibbon(cr, 30, 120, 580, 70, art::Rgb::hex(0x7048E8));
        art::TextStyle style;
        style.gradient = true;
        style.fill = art::Rgb::hex(0xFFF3BF);
        style.fillBottom = art::Rgb::hex(0xFF922B);
        style.outline = art::Rgb::hex(0x4A1F00);
        style.outlineWidth = 7;
        style.weight = 0.21;
        art::drawTextCentered(cr, "BRAKKMARCH", 320, 70, 74, style);
        // Drawn after the ribbon because the stars overlap its ends: the left one reaches from x
        // 18 to 62, and the ribbon starts at x 30.
        for (double x : {40.0, 600.0}) {
            art::star(cr, x, 150, 22, 9, 5);
            art::fillAndOutline(cr, art::Rgb::hex(0xFFE066), art::INK, 2.5);
            cairo_new_path(cr);
        }
    });
    savePicture(pack, folder, "fengmian_ground.png", 720, 440, [](cairo_t* cr) {
        cairo_save(cr);
        // The 840-high scene is squashed to 504 and moved up by 64, so its bottom meets the
        // picture's bottom and its top 64 pixels are cut off. The move must come before the scale,
        // or it would shrink to 38.4.
        cairo_translate(cr, 0, 440 - 840 * 0.6);
        cairo_scale(cr, 1.0, 0.6);
        pictures::drawScenery(cr, 720, 840, pictures::dayScene());
        cairo_restore(cr);
        // Drawn after the restore, so the castle keeps its proportions and its position is in
        // picture pixels.
        pictures::drawCastle(cr, 560, 300, 1.0, pictures::dayScene());
    });
    savePicture(pack, folder, "fengmian_orc.png", 240, 400, [](cairo_t* cr) {
        const double knotX = 120, knotY = 250;
        const struct { int balloon; double x, y; } balloons[] = {{3, 60, 110}, {1, 120, 96}, {5, 180, 112}};
        // The three ropes meet at the knot. Each is drawn before its own balloon, which then
        // covers the rope's upper end. The balloons are 76 wide but only 60 apart, so each
        // overlaps the one before it.
        for (const auto& b : balloons) {
            pictures::drawRope(cr, knotX, knotY, b.x, b.y, 2.5);
            pictures::drawBalloon(cr, b.balloon, b.x, b.y, 1.0);
        }
        animations::drawOrcFigure(cr, animations::OrcKind::FAT, knotX, 396, 0.95, animations::OrcFace::NORMAL);
    });
    savePicture(pack, folder, "fengmian_princess.png", 160, 260, [](cairo_t* cr) {
        animations::drawPrincessFigure(cr, 80, 256, 1.4, true, true);
    });
    saveButton(pack, folder, "fengmian_start", 320, 116, art::BUTTON_GREEN, [](cairo_t* cr, double dy) {
        art::polygon(cr, {{30, 36 + dy}, {64, 56 + dy}, {30, 76 + dy}});
        art::fillAndOutline(cr, art::WHITE, art::INK, 3);
    });
}

}  // namespace layouts
