/*
 * Each picture is drawn on a fresh canvas by the caller's function and then saved as a PNG under
 * the layout root, and a button is simply two such pictures, raised and pressed.
 */
#include "layouts/UiPictures.h"

#include "art/Canvas.h"
#include "art/UiKit.h"
#include "layouts/LayoutBuilder.h"

namespace layouts {

void savePicture(const art::Pack& pack, const std::string& folder, const std::string& file, int w, int h,
                 const std::function<void(cairo_t*)>& draw) {
    art::Canvas canvas(w, h);
    draw(canvas.cr());
    canvas.savePng(pack.res(layoutFolder() + folder + "/" + file));
}

void saveButton(const art::Pack& pack, const std::string& folder, const std::string& stem, int w, int h,
                const art::Rgb& color, const std::function<void(cairo_t*, double dy)>& decorate) {
    for (bool pressed : {false, true}) {
        savePicture(pack, folder, stem + (pressed ? "_down.png" : ".png"), w, h, [&](cairo_t* cr) {
            art::drawButton(cr, 0, 0, w, h, color, pressed);
            // The sign moves with the face, 4 pixels between the two looks; a button without a
            // sign passes no function.
            if (decorate) decorate(cr, pressed ? 2.0 : -2.0);
        });
    }
}

}  // namespace layouts
