// Two small layouts whose timelines the play layer runs on its own layout's root (where they are
// included): "gongzhuku", the crying princess on the in-play bar, looping, and "wenzizhuan", the
// warning banner's turning ring of text. Each file's root holds one node named after the layout, so the
// tracks' paths ("gongzhuku/...") find it both in the file itself and where it is included.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "animations/PrincessParts.h"
#include "art/Draw.h"
#include "art/StrokeFont.h"
#include "art/Wording.h"
#include "layouts/LayoutBuilder.h"
#include "layouts/Layouts.h"
#include "layouts/UiPictures.h"

namespace layouts {

namespace {

void pictures(const art::Pack& pack) {
    savePicture(pack, "ingame", "ingame_princess_face.png", 76, 76, [](cairo_t* cr) {
        art::ellipse(cr, 38, 38, 35, 35);
        art::fillAndOutline(cr, art::Rgb::hex(0xFFDEEB), art::INK, 2.5);
        cairo_new_path(cr);
        cairo_save(cr);
        art::ellipse(cr, 38, 38, 33, 33);
        cairo_clip(cr);
        cairo_translate(cr, 8, 4);
        cairo_scale(cr, 0.95, 0.95);
        animations::drawPrincessHead(cr, true);
        cairo_restore(cr);
    });
    savePicture(pack, "ingame", "ingame_princess_tear.png", 14, 18, [](cairo_t* cr) { animations::drawTear(cr); });
    for (const art::Language& language : art::languages(pack))
    savePicture(language.pack, "warning", "wenzizhuan_ring.png", 290, 290, [&language](cairo_t* cr) {
        art::ellipse(cr, 145, 145, 138, 138);
        art::setColor(cr, art::Rgb::hex(0xC92A2A));
        cairo_fill(cr);
        art::ellipse(cr, 145, 145, 112, 112);
        art::setColor(cr, art::Rgb::hex(0xFFE066));
        cairo_fill(cr);
        // The word round the ring, as often as about eighteen letters' room takes it ("WARNING" twice).
        const std::vector<std::string> word = art::characters(language.words("picture.warning"));
        const size_t repeats = std::max<size_t>(1, (18 + (word.size() + 2) / 2) / (word.size() + 2));
        std::vector<std::string> ring;
        for (size_t k = 0; k < repeats; ++k) {
            ring.insert(ring.end(), word.begin(), word.end());
            ring.insert(ring.end(), {" ", " "});
        }
        art::TextStyle style;
        style.fill = art::WHITE;
        style.outlineWidth = 1.5;
        for (size_t i = 0; i < ring.size(); ++i) {
            const double a = double(i) * 2 * M_PI / double(ring.size());
            cairo_save(cr);
            cairo_translate(cr, 145 + 125 * std::sin(a), 145 - 125 * std::cos(a));
            cairo_rotate(cr, a);
            art::drawWordsCentered(cr, ring[i], 0, 0, 18, style);
            cairo_restore(cr);
        }
    });
}

}  // namespace

void makeSmallLayouts(const art::Pack& pack) {
    pictures(pack);

    N princess = node("gongzhuku").size(76, 76)
        .add(image("tou", "ingame_princess_face.png", 0, 0))
        .add(image("lei1", "ingame_princess_tear.png", -13, -4).opacity(0))
        .add(image("lei2", "ingame_princess_tear.png", 9, -4).opacity(0));
    Timeline crying(60);
    crying.track("gongzhuku/tou", {K(0).rot(-6), K(15).rot(6), K(30).rot(-6), K(45).rot(6), K(60).rot(-6)});
    crying.track("gongzhuku/lei1", {K(0).pos(-13, -4).alpha(255), K(36).pos(-18, -40).alpha(0), K(60).alpha(0)});
    crying.track("gongzhuku/lei2", {K(0).alpha(0), K(24).pos(9, -4).alpha(255), K(60).pos(14, -40).alpha(0)});
    writeLayout(pack, "gongzhuku", node("").add(princess), &crying);

    N ring = node("wenzizhuan").add(image("quan", "wenzizhuan_ring.png", 0, 0));
    Timeline turning(60);
    turning.track("wenzizhuan/quan", {K(0).rot(0), K(60).rot(360)});
    writeLayout(pack, "wenzizhuan", node("").add(ring), &turning);
}

}  // namespace layouts
