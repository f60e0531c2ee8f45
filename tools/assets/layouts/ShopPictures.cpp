// Pictures of the magic-house layout ("mofawu"): the upgrade panel's (folder "mofawu_jinbi") and the
// magic panel's (folder "mofawu_mofa").

#include <cmath>

#include "art/Draw.h"
#include "art/Palette.h"
#include "art/Rng.h"
#include "art/StrokeFont.h"
#include "art/UiKit.h"
#include "layouts/UiPictures.h"

namespace layouts {

namespace {

using art::Rgb;

// Draws a tab that narrows towards a rounded top. The inactive one uses the same colour mixed with
// grey, so a panel's two tabs still differ in hue. The closing line runs along y = h, and as the
// callers pass the picture's full height, only the upper half of that outline is visible.
void tab(cairo_t* cr, double w, double h, const Rgb& color, bool active) {
    cairo_new_path(cr);
    cairo_move_to(cr, 4, h);
    cairo_line_to(cr, 14, 10);
    cairo_curve_to(cr, 16, 2, 20, 2, 28, 2);
    cairo_line_to(cr, w - 28, 2);
    cairo_curve_to(cr, w - 20, 2, w - 16, 2, w - 14, 10);
    cairo_line_to(cr, w - 4, h);
    cairo_close_path(cr);
    const Rgb face = active ? color : color.mix(Rgb::hex(0x868E96), 0.6);
    art::fillVertical(cr, face.lighter(0.3), face.darker(0.1), 0, h);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The glass is one outline that passes through the centre twice, which gives two triangles meeting
// at the neck. The sand stays inside the lower one: for s = 80 its base is 16 to each side, where
// the glass is about 25.
void hourglass(cairo_t* cr, double cx, double cy, double s) {
    art::polygon(cr, {{cx - s * 0.35, cy - s * 0.45}, {cx + s * 0.35, cy - s * 0.45}, {cx, cy}, {cx + s * 0.35, cy + s * 0.45},
                      {cx - s * 0.35, cy + s * 0.45}, {cx, cy}});
    art::fillAndOutline(cr, Rgb::hex(0xE7F5FF), art::INK, 2.5);
    cairo_new_path(cr);
    art::polygon(cr, {{cx - s * 0.2, cy + s * 0.4}, {cx + s * 0.2, cy + s * 0.4}, {cx, cy + s * 0.15}});
    art::setColor(cr, Rgb::hex(0xFAB005));
    cairo_fill(cr);
    // The wooden caps come last to cover the ends of the glass. They are 8 thick whatever s is and
    // sit 0.03 s beyond the glass, so they still touch it only while s is below about 133.
    for (double y : {cy - s * 0.48, cy + s * 0.48}) {
        art::roundedRect(cr, cx - s * 0.42, y - 4, s * 0.84, 8, 3);
        art::fillAndOutline(cr, art::WOOD, art::INK, 2);
        cairo_new_path(cr);
    }
}

// Drawn upright around the origin and then turned by 0.6 radians, about 34 degrees clockwise,
// through the transform. The restore at the end is needed, or later shapes would be moved and
// turned as well. The quill runs 0.15 s past the lower end of the vane.
void feather(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.6);
    cairo_move_to(cr, 0, -s * 0.5);
    cairo_curve_to(cr, s * 0.3, -s * 0.3, s * 0.25, s * 0.2, 0, s * 0.4);
    cairo_curve_to(cr, -s * 0.25, s * 0.2, -s * 0.3, -s * 0.3, 0, -s * 0.5);
    art::fillAndOutline(cr, Rgb::hex(0xE3FAFC), art::INK, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -s * 0.45);
    cairo_line_to(cr, 0, s * 0.55);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Stacks from the bottom up, so that each disc overlaps the one below it. For cy = 50 and s = 84
// the discs are centred at y = 75.2, 61.8 and 48.3. The coin seen from the front is drawn last and
// lies over the pile.
void coinStack(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 3; ++i) {
        art::ellipse(cr, cx, cy + s * 0.3 - i * s * 0.16, s * 0.38, s * 0.13);
        art::fillAndOutline(cr, art::GOLD_DARK, art::INK, 2);
        cairo_new_path(cr);
    }
    art::drawCoin(cr, cx + s * 0.12, cy - s * 0.18, s * 0.3);
}

/// A closed spell book in the square at (x, y) of side s: a red cover with a gold star and a spine,
/// its cream pages showing along the right and the bottom.
void spellBook(cairo_t* cr, double x, double y, double s) {
    // The pages go first and the cover over them, so only a strip shows: from 0.82 s to 0.96 s at
    // the right and from 0.88 s to 0.98 s at the bottom. The page edges below must stay within
    // that right strip.
    art::roundedRect(cr, x + s * 0.16, y + s * 0.12, s * 0.8, s * 0.86, s * 0.08);
    art::fillAndOutline(cr, Rgb::hex(0xFFF4D6), art::INK, 1.5);
    cairo_new_path(cr);
    for (double inset : {0.3, 0.55}) {  // the page edges
        cairo_move_to(cr, x + s * 0.84, y + s * (0.2 + inset * 0.6));
        cairo_line_to(cr, x + s * 0.94, y + s * (0.2 + inset * 0.6));
    }
    art::setColor(cr, Rgb::hex(0xC9A66B));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    art::roundedRect(cr, x, y, s * 0.82, s * 0.88, s * 0.1);
    art::fillAndOutline(cr, Rgb::hex(0xC92A2A), art::INK, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + s * 0.06, y + s * 0.06, s * 0.14, s * 0.76);  // the spine
    art::setColor(cr, Rgb::hex(0x862E2E));
    cairo_fill(cr);
    art::star(cr, x + s * 0.5, y + s * 0.44, s * 0.24, s * 0.1, 5);
    art::fillAndOutline(cr, Rgb::hex(0xFFD43B), art::INK, 1);
    cairo_new_path(cr);
}

}  // namespace

// Draws no words, so everything goes to the one pack; the titles are added by the layout. The file
// names here must match those in the shop layout, and sizes count as well: the background is 360
// by 640 because the layout shows it at scale 2.
void makeShopPictures(const art::Pack& pack) {
    const std::string up = "mofawu_jinbi", magic = "mofawu_mofa";
    savePicture(pack, up, "mofawu_bg.png", 360, 640, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 360, 640);
        art::fillVertical(cr, Rgb::hex(0x3B1F7A), Rgb::hex(0x6741D9), 0, 640);
        cairo_new_path(cr);
        // The fixed seed makes each run give the same sky. A star takes four numbers in a set
        // order (x, y, size, opacity), so one more or one fewer call would change the stars after
        // it.
        art::Rng rng(91);
        for (int i = 0; i < 40; ++i) {
            double x = rng.range(0, 360), y = rng.range(0, 640);
            art::star(cr, x, y, rng.range(2, 5), 1.2, 4);
            art::setColor(cr, Rgb::hex(0xE5DBFF), rng.range(0.3, 0.9));
            cairo_fill(cr);
        }
        // The wooden bar is drawn after the stars to hide those that fall on it. At the layout's
        // scale of 2 its 56 units become 112, the strip that holds the title and the coins.
        cairo_rectangle(cr, 0, 0, 360, 56);
        art::fillVertical(cr, Rgb::hex(0xB07A45), Rgb::hex(0x6B4423), 0, 56);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    savePicture(pack, up, "jinjie_board.png", 640, 900, [](cairo_t* cr) { art::drawBoard(cr, 0, 0, 640, 900, 20); });
    savePicture(pack, magic, "mofa_board.png", 640, 900, [](cairo_t* cr) {
        art::drawBoard(cr, 0, 0, 640, 900, 20);
        art::roundedRect(cr, 20, 20, 600, 854, 14);
        art::setColor(cr, Rgb::hex(0x9775FA), 0.12);
        cairo_fill(cr);
    });
    // Both panels use the same row drawing under different names and folders. The disc is centred
    // at (70, 95), where the layout places the icon in either kind of row, so the two must move
    // together.
    for (const auto& [folder, file] : {std::pair{up, std::string("jinjie_row.png")}, std::pair{magic, std::string("mofa_row.png")}}) {
        savePicture(pack, folder, file, 600, 190, [](cairo_t* cr) {
            art::roundedRect(cr, 2, 2, 596, 186, 20);
            art::fillVertical(cr, Rgb::hex(0xFFFDF5), Rgb::hex(0xF3DFB0), 0, 190);
            art::setColor(cr, Rgb::hex(0x8B5A2B));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            art::ellipse(cr, 70, 95, 52, 52);
            art::setColor(cr, Rgb::hex(0xE9D8B4));
            cairo_fill(cr);
        });
    }
    savePicture(pack, up, "jinjie_time.png", 96, 96, [](cairo_t* cr) { hourglass(cr, 48, 48, 80); });
    savePicture(pack, up, "jinjie_gold.png", 96, 96, [](cairo_t* cr) { coinStack(cr, 48, 50, 84); });
    savePicture(pack, up, "jinjie_fall.png", 96, 96, [](cairo_t* cr) { feather(cr, 48, 48, 84); });
    savePicture(pack, up, "jinjie_score.png", 96, 96, [](cairo_t* cr) {
        art::star(cr, 48, 50, 42, 18, 5);
        art::fillRadial(cr, 40, 38, 48, Rgb::hex(0xFFF3BF), art::GOLD);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    saveButton(pack, up, "jinjie_buy", 150, 70, art::BUTTON_ORANGE, [](cairo_t* cr, double dy) {
        // Left of the title the engine centres on the button.
        art::polygon(cr, {{14, 44 + dy}, {27, 24 + dy}, {40, 44 + dy}});
        art::fillAndOutline(cr, art::WHITE, art::INK, 2);
    });
    savePicture(pack, up, "jinjie_price.png", 30, 30, [](cairo_t* cr) { art::drawCoin(cr, 15, 15, 13); });
    savePicture(pack, magic, "mofa_price.png", 34, 34, [](cairo_t* cr) { art::drawCoin(cr, 17, 17, 15); });
    for (bool pressed : {false, true}) {
        // The book is placed by hand to follow the button's face: its top is at y = 19 normally
        // and at 23 when pressed, 4 units lower.
        savePicture(pack, magic, pressed ? "mofa_buy_down.png" : "mofa_buy.png", 150, 70, [pressed](cairo_t* cr) {
            art::drawButton(cr, 0, 0, 150, 70, art::BUTTON_PURPLE, pressed);
            spellBook(cr, 12, 21 + (pressed ? 2 : -2), 24);  // left of the title
        });
    }
    // A learned spell's button: grey and plain, since its title ("Learned") takes the width a mark
    // would need.
    savePicture(pack, magic, "mofa_buy_off.png", 150, 70,
                [](cairo_t* cr) { art::drawButton(cr, 0, 0, 150, 70, art::BUTTON_GREY, true); });
    // The magic list's hints that more rows lie below (or above) the view: a round badge with a chevron.
    for (bool down : {true, false}) {
        savePicture(pack, magic, down ? "mofa_more_down.png" : "mofa_more_up.png", 60, 60, [down](cairo_t* cr) {
            art::drawRoundButton(cr, 30, 29, 26, art::BUTTON_ORANGE);
            // Since y grows downwards, the chevron points down when its tip is below its ends (38
            // against 22) and up when it is above them (20 against 36).
            const double tip = down ? 38 : 20, back = down ? 22 : 36;
            art::doubleStroke(cr, {{18, back}, {30, tip}, {42, back}}, art::WHITE, 6, art::INK, 10);
        });
    }
    for (bool active : {true, false}) {
        savePicture(pack, up, active ? "jinjie_tab_on.png" : "jinjie_tab_off.png", 260, 92,
                    [active](cairo_t* cr) { tab(cr, 260, 92, Rgb::hex(0xFD7E14), active); });
        savePicture(pack, magic, active ? "mofa_tab_on.png" : "mofa_tab_off.png", 260, 92,
                    [active](cairo_t* cr) { tab(cr, 260, 92, Rgb::hex(0x9C36B5), active); });
    }
    savePicture(pack, up, "mofawu_back.png", 92, 92, [](cairo_t* cr) {
        art::drawRoundButton(cr, 46, 45, 40, art::BUTTON_RED);
        art::doubleStroke(cr, {{64, 44}, {34, 44}}, art::WHITE, 7, art::INK, 12);
        // The head is drawn after the shaft and reaches back to x = 38, past the shaft's end at
        // 34, so the joint is hidden.
        art::polygon(cr, {{38, 30}, {22, 44}, {38, 58}});
        art::fillAndOutline(cr, art::WHITE, art::INK, 2.5);
    });
    savePicture(pack, up, "mofawu_coin.png", 34, 34, [](cairo_t* cr) { art::drawCoin(cr, 17, 17, 15); });
    savePicture(pack, up, "mofawu_plate.png", 320, 60, [](cairo_t* cr) { art::drawSlot(cr, 2, 4, 316, 52); });
}

}  // namespace layouts
