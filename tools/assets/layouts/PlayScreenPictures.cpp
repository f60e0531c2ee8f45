// Pictures of the play layout ("mainUI"): the in-play bar, the prop panel, the settings panel, the
// warning banner, the defeat panel and the results panel.

#include <cmath>

#include "animations/OrcParts.h"
#include "art/Draw.h"
#include "art/Palette.h"
#include "art/StrokeFont.h"
#include "art/Wording.h"
#include "art/UiKit.h"
#include "layouts/UiPictures.h"

namespace layouts {

namespace {

using art::Rgb;

// Builds a teardrop from three curves: from the tip at cy - r down the right side, round the
// bottom and back up the left, whose control points differ a little from the right's, so the flame
// leans. The bottom curve is pulled towards cy + r but gets only to about cy + 0.86 r: with cy =
// 48 and r = 36 the flame ends near y = 79.
void drawFireball(cairo_t* cr, double cx, double cy, double r) {
    art::glow(cr, cx, cy, r * 1.2, Rgb::hex(0xFFA94D), 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.4, cx + r * 0.9, cy, cx + r * 0.8, cy + r * 0.45);
    cairo_curve_to(cr, cx + r * 0.6, cy + r, cx - r * 0.6, cy + r, cx - r * 0.8, cy + r * 0.45);
    cairo_curve_to(cr, cx - r * 0.9, cy, cx - r * 0.3, cy - r * 0.3, cx, cy - r);
    // The gradient fill has to leave the path in place, because the stroke below outlines the same
    // shape. The shield, the bar and the prop row rely on this too.
    art::fillVertical(cr, Rgb::hex(0xFFE066), Rgb::hex(0xF03E3E), cy - r, cy + r);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The left half mirrors the right with the curves in reverse order, so a change to one side needs
// its counterpart on the other. The widest part is 0.9 r from the middle, which makes the shield
// 68.4 wide and 76 high for r = 38.
void drawShieldIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.8, cx + r * 0.9, cy - r * 0.8, cx + r * 0.9, cy - r * 0.6);
    cairo_curve_to(cr, cx + r * 0.9, cy + r * 0.2, cx + r * 0.4, cy + r * 0.8, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.4, cy + r * 0.8, cx - r * 0.9, cy + r * 0.2, cx - r * 0.9, cy - r * 0.6);
    cairo_curve_to(cr, cx - r * 0.9, cy - r * 0.8, cx - r * 0.5, cy - r * 0.8, cx, cy - r);
    art::fillVertical(cr, Rgb::hex(0x99E9F2), Rgb::hex(0x1098AD), cy - r, cy + r);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    art::star(cr, cx, cy - r * 0.05, r * 0.4, r * 0.18, 5);
    art::fillAndOutline(cr, art::WHITE, art::INK, 1.5);
    cairo_new_path(cr);
}

void drawBlackHoleIcon(cairo_t* cr, double cx, double cy, double r) {
    art::glow(cr, cx, cy, r, Rgb::hex(0x9775FA), 0.9);
    for (int arm = 0; arm < 3; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 24; ++i) {
            // The division needs the floating-point 24.0: with an integer 24, t would stay 0 until
            // the last step and the spiral would shrink to one straight jump.
            double t = i / 24.0, a = arm * 2.1 + t * 2.4, rr = r * (0.15 + 0.75 * t);
            double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        art::setColor(cr, Rgb::hex(0xE5DBFF));
        cairo_set_line_width(cr, r * 0.14);
        cairo_stroke(cr);
    }
    art::ellipse(cr, cx, cy, r * 0.28, r * 0.28);
    art::fillAndOutline(cr, art::BLACK, Rgb::hex(0xD0BFFF), 2);
    cairo_new_path(cr);
}

void drawMusicNote(cairo_t* cr, double cx, double cy, double s) {
    art::ellipse(cr, cx - s * 0.25, cy + s * 0.3, s * 0.2, s * 0.15);
    art::ellipse(cr, cx + s * 0.25, cy + s * 0.2, s * 0.2, s * 0.15);
    art::setColor(cr, art::INK);
    cairo_fill(cr);
    // One open line makes both stems and the beam. Each stem stands 0.02 s inside the right edge
    // of its head, so the stroke joins the two, and it takes the ink colour already set for the
    // heads.
    cairo_move_to(cr, cx - s * 0.07, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.07, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.43, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.43, cy + s * 0.2);
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
}

void drawSpeaker(cairo_t* cr, double cx, double cy, double s) {
    art::polygon(cr, {{cx - s * 0.4, cy - s * 0.15}, {cx - s * 0.2, cy - s * 0.15}, {cx + s * 0.05, cy - s * 0.4},
                      {cx + s * 0.05, cy + s * 0.4}, {cx - s * 0.2, cy + s * 0.15}, {cx - s * 0.4, cy + s * 0.15}});
    art::setColor(cr, art::INK);
    cairo_fill(cr);
    // Two sound waves around the horn's mouth, each opening 0.8 radians (about 46 degrees) above
    // and below the horizontal. The stroke inside the loop empties the path; without it cairo
    // would join the first arc to the second with a straight line.
    for (double r : {0.2, 0.35}) {
        cairo_arc(cr, cx + s * 0.05, cy, s * r, -0.8, 0.8);
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
    }
}

// The ball sits 0.1 r below the given centre, and the fuse and spark reach out to its upper right.
// With the results panel's values (38, 44, 34) the spark stays within x = 73.7 and y = 3.2, inside
// the 80 unit picture; a centre further right or up has less room.
void drawBombIcon(cairo_t* cr, double cx, double cy, double r) {
    art::ellipse(cr, cx, cy + r * 0.1, r * 0.75, r * 0.75);
    art::fillRadial(cr, cx - r * 0.3, cy - r * 0.2, r, Rgb::hex(0x5C677D), Rgb::hex(0x141A24));
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The fuse starts about 0.72 r from the ball's centre, just inside its radius of 0.75 r, so no
    // gap shows. It ends exactly where the spark is centred, so those two points must change
    // together.
    cairo_move_to(cr, cx + r * 0.3, cy - r * 0.55);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.9, cx + r * 0.7, cy - r * 0.7, cx + r * 0.8, cy - r * 0.95);
    art::setColor(cr, Rgb::hex(0x5C3D1E));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    art::star(cr, cx + r * 0.8, cy - r * 0.95, r * 0.25, r * 0.1, 6);
    art::setColor(cr, Rgb::hex(0xFFD43B));
    cairo_fill(cr);
}

// The hull spans cy - 0.65 r to cy + 0.25 r, and the gradient limits repeat these values, so they
// must follow when the ellipse is moved or resized. The gondola's top is 0.1 r lower than the
// hull's bottom, 3.6 units for r = 36.
void drawAirshipIcon(cairo_t* cr, double cx, double cy, double r) {
    art::ellipse(cr, cx, cy - r * 0.2, r * 0.95, r * 0.45);
    art::fillVertical(cr, Rgb::hex(0xFF6B6B), Rgb::hex(0xA51111), cy - r * 0.65, cy + r * 0.25);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    art::roundedRect(cr, cx - r * 0.5, cy + r * 0.35, r, r * 0.35, 4);
    art::fillAndOutline(cr, art::WOOD, art::INK, 2);
    cairo_new_path(cr);
}

// Takes the scale from the frame's width alone: the head frame comes out size wide and its height
// follows in proportion. A 100 by 100 frame with the results panel's values (40, 42, 74) gets the
// scale 0.74 and its corner lands at (3, 5). headW must not be zero.
void drawOrcHeadIcon(cairo_t* cr, animations::OrcKind kind, double cx, double cy, double size) {
    const animations::OrcFrame f = animations::orcFrame(kind);
    const double scale = size / f.headW;
    cairo_save(cr);
    // The translation comes before the scale so that its offsets count in picture units; the other
    // way round they would be scaled too. Save and restore keep both from shifting what the caller
    // draws next.
    cairo_translate(cr, cx - size / 2, cy - f.headH * scale / 2);
    cairo_scale(cr, scale, scale);
    animations::drawOrcHead(cr, kind, animations::OrcFace::NORMAL);
    cairo_restore(cr);
}

// Sets only the outline width and leaves the fill at TextStyle's default. A caller that wants
// another colour sets fill on the returned copy, as the warning slogan does.
art::TextStyle whiteText(double outline = 3) {
    art::TextStyle style;
    style.outlineWidth = outline;
    return style;
}

void inGame(const art::Pack& pack) {
    savePicture(pack, "ingame", "ingame_bar.png", 720, 100, [](cairo_t* cr) {
        // The panel is larger than the picture at the left, right and top, so those outlines fall
        // outside and only the lower edge shows, nearly straight across. It lies at y = 92 of 100,
        // which leaves room for the lower half of the outline and a transparent strip below.
        art::roundedRect(cr, -20, -20, 760, 112, 26);
        art::fillVertical(cr, Rgb::hex(0xB07A45), Rgb::hex(0x6B4423), 0, 92);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The coin slot holds seven digits (a first launch starts with 200000 coins), the score slot five.
        art::drawSlot(cr, 16, 26, 262, 44);
        art::drawSlot(cr, 290, 26, 218, 44);
    });
    savePicture(pack, "ingame", "ingame_coin.png", 50, 50, [](cairo_t* cr) { art::drawCoin(cr, 25, 25, 22); });
    savePicture(pack, "ingame", "ingame_score.png", 50, 50, [](cairo_t* cr) {
        art::star(cr, 25, 26, 23, 10, 5);
        art::fillRadial(cr, 20, 18, 26, Rgb::hex(0xFFF3BF), art::GOLD);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    });
    for (bool pressed : {false, true}) {
        savePicture(pack, "ingame", pressed ? "ingame_set_down.png" : "ingame_set.png", 80, 80, [pressed](cairo_t* cr) {
            art::drawRoundButton(cr, 40, 39, 36, art::BUTTON_BLUE, pressed);
            art::drawGear(cr, 40, 38, 22, art::WHITE);
        });
    }
    // A picture with words in it is saved once per language, under the same name but into that
    // language's own pack. The lambda refers to the loop's language, so it is valid only during
    // this pass.
    for (const art::Language& language : art::languages(pack))
    savePicture(language.pack, "ingame", "ingame_clear.png", 480, 130, [&language](cairo_t* cr) {
        art::drawRibbon(cr, 0, 20, 480, 90, Rgb::hex(0xFAB005));
        art::TextStyle style = whiteText(4);
        style.fill = art::WHITE;
        // The size 38 and the style go both to wordsWithin and to the drawing call and must agree,
        // or the 450 unit limit would be applied to other lettering than what is drawn. The limit
        // leaves 15 units at each end of the picture.
        art::drawWordsCentered(cr, language.wordsWithin("picture.stage_clear", 38, style, 450), 240, 62, 38, style);
        for (double x : {40.0, 440.0}) {
            art::star(cr, x, 20, 18, 8, 5);
            art::fillAndOutline(cr, Rgb::hex(0xFFF3BF), art::INK, 2);
            cairo_new_path(cr);
        }
    });
}

void propPanel(const art::Pack& pack) {
    const std::string folder = "daojuxuanze";
    savePicture(pack, folder, "daojuxuanze_board.png", 620, 840, [](cairo_t* cr) { art::drawBoard(cr, 0, 0, 620, 840, 20); });
    savePicture(pack, folder, "daojuxuanze_ribbon.png", 420, 80, [](cairo_t* cr) {
        art::drawRibbon(cr, 0, 6, 420, 62, Rgb::hex(0xE8590C));
    });
    savePicture(pack, folder, "daojuxuanze_row.png", 580, 140, [](cairo_t* cr) {
        art::roundedRect(cr, 2, 2, 576, 136, 18);
        art::fillVertical(cr, Rgb::hex(0xFFFDF5), Rgb::hex(0xF8E7C2), 0, 140);
        art::setColor(cr, Rgb::hex(0x8B5A2B));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        art::ellipse(cr, 60, 70, 46, 46);
        art::setColor(cr, Rgb::hex(0xE9D8B4));
        cairo_fill(cr);
    });
    savePicture(pack, folder, "daojuxuanze_fire.png", 90, 90, [](cairo_t* cr) { drawFireball(cr, 45, 48, 36); });
    savePicture(pack, folder, "daojuxuanze_shield.png", 90, 90, [](cairo_t* cr) { drawShieldIcon(cr, 45, 45, 38); });
    savePicture(pack, folder, "daojuxuanze_hole.png", 90, 90, [](cairo_t* cr) { drawBlackHoleIcon(cr, 45, 45, 42); });
    savePicture(pack, folder, "daojuxuanze_coin.png", 36, 36, [](cairo_t* cr) { art::drawCoin(cr, 18, 18, 16); });
    savePicture(pack, folder, "daojuxuanze_gou.png", 56, 56, [](cairo_t* cr) { art::drawTick(cr, 28, 30, 44, art::BUTTON_GREEN); });
    savePicture(pack, folder, "shengyu.png", 44, 36, [](cairo_t* cr) {
        // a small bag: how many of the prop are left
        cairo_move_to(cr, 12, 8);
        cairo_curve_to(cr, 2, 14, 2, 32, 12, 34);
        cairo_line_to(cr, 32, 34);
        cairo_curve_to(cr, 42, 32, 42, 14, 32, 8);
        cairo_close_path(cr);
        art::fillAndOutline(cr, Rgb::hex(0xC9A66B), art::INK, 2);
        cairo_new_path(cr);
        // The tie is drawn after the sack because it covers the sack's top edge: it runs from y =
        // 3 to y = 10 and the edge is at y = 8.
        art::roundedRect(cr, 12, 3, 20, 7, 3);
        art::fillAndOutline(cr, Rgb::hex(0xE03131), art::INK, 1.5);
        cairo_new_path(cr);
        art::drawCross(cr, 22, 22, 14, art::WHITE);
    });
    // The lambda draws the mark on the button's face, and dy is the vertical shift it is handed.
    // Each y of such a mark must include dy, or that point would stay behind when the face moves.
    saveButton(pack, folder, "daojuxuanze_buy", 130, 64, art::BUTTON_ORANGE, [](cairo_t* cr, double dy) {
        art::drawCoin(cr, 34, 30 + dy, 15);
        art::drawTextCentered(cr, "+1", 84, 30 + dy, 26, whiteText(2.5));
    });
    saveButton(pack, folder, "daojuxuanze_start", 250, 92, art::BUTTON_GREEN, [](cairo_t* cr, double dy) {
        // Near the left end, so that the longer Chinese title clears it as well (the text fit test).
        art::polygon(cr, {{20, 26 + dy}, {50, 43 + dy}, {20, 60 + dy}});
        art::fillAndOutline(cr, art::WHITE, art::INK, 2.5);
    });
    saveButton(pack, folder, "daojuxuanze_shop", 250, 92, art::BUTTON_PURPLE, [](cairo_t* cr, double dy) {
        // a wizard's hat, near the left end as the start button's triangle is
        art::polygon(cr, {{16, 66 + dy}, {40, 20 + dy}, {48, 36 + dy}, {62, 66 + dy}});
        art::fillAndOutline(cr, Rgb::hex(0x4263EB), art::INK, 2.5);
        cairo_new_path(cr);
        art::star(cr, 40, 48 + dy, 7, 3, 5);
        art::setColor(cr, Rgb::hex(0xFFE066));
        cairo_fill(cr);
    });
}

void settingsPanel(const art::Pack& pack) {
    const std::string folder = "shezhi";
    savePicture(pack, folder, "shezhi_board.png", 560, 520, [](cairo_t* cr) { art::drawBoard(cr, 0, 0, 560, 520, 20); });
    savePicture(pack, folder, "shezhi_bar.png", 340, 26, [](cairo_t* cr) { art::drawSlot(cr, 1, 1, 338, 24); });
    // Has the same picture size as the bar, so the two can be laid on each other without an
    // offset; the fill then starts 2 units inside the slot's ends (3 against 1). The radius 9 is
    // half the height of 18, which makes the ends half circles.
    savePicture(pack, folder, "shezhi_fill.png", 340, 26, [](cairo_t* cr) {
        art::roundedRect(cr, 3, 4, 334, 18, 9);
        art::fillVertical(cr, Rgb::hex(0xB2F2BB), Rgb::hex(0x2F9E44), 4, 22);
    });
    savePicture(pack, folder, "shezhi_ball.png", 48, 48, [](cairo_t* cr) { art::drawRoundButton(cr, 24, 23, 20, art::BUTTON_ORANGE); });
    savePicture(pack, folder, "shezhi_music.png", 64, 64, [](cairo_t* cr) {
        art::drawRoundButton(cr, 32, 31, 28, Rgb::hex(0xFFE066));
        drawMusicNote(cr, 30, 32, 34);
    });
    savePicture(pack, folder, "shezhi_sound.png", 64, 64, [](cairo_t* cr) {
        art::drawRoundButton(cr, 32, 31, 28, Rgb::hex(0xFFE066));
        drawSpeaker(cr, 32, 31, 34);
    });
    saveButton(pack, folder, "shezhi_ok", 180, 74, art::BUTTON_GREEN,
               [](cairo_t* cr, double dy) { art::drawTick(cr, 90, 34 + dy, 38, art::WHITE); });
    // The language switch: a button per language, titled in its own language by the game; the
    // language the game speaks shows the green "chosen" look and takes no presses.
    saveButton(pack, folder, "shezhi_lang", 150, 52, art::BUTTON_BLUE);
    savePicture(pack, folder, "shezhi_lang_on.png", 150, 52, [](cairo_t* cr) { art::drawButton(cr, 0, 0, 150, 52, art::BUTTON_GREEN); });
    // "tuichu.png": the "return" button the game adds while the panel is open (back to the title)
    for (const art::Language& language : art::languages(pack))
    savePicture(language.pack, folder, "tuichu.png", 230, 80, [&language](cairo_t* cr) {
        art::drawButton(cr, 0, 0, 230, 80, art::BUTTON_RED);
        art::roundedRect(cr, 30, 18, 30, 40, 3);  // a door with an arrow leaving it
        art::fillAndOutline(cr, Rgb::hex(0x8B5A2B), art::INK, 2);
        cairo_new_path(cr);
        art::doubleStroke(cr, {{70, 38}, {100, 38}}, art::WHITE, 5, art::INK, 9);
        art::polygon(cr, {{98, 28}, {112, 38}, {98, 48}});
        art::fillAndOutline(cr, art::WHITE, art::INK, 2);
        cairo_new_path(cr);
        // The words may take 96 units centred on 165, so from 117 to 213. That keeps them 5 units
        // from the arrow's tip at 112 and 17 from the right edge; a new limit or centre has to
        // respect both.
        art::drawWordsCentered(cr, language.wordsWithin("picture.exit", 26, whiteText(2.5), 96), 165, 37, 26, whiteText(2.5));
    });
}

void warningBanner(const art::Pack& pack) {
    const std::string folder = "warning";
    // "tiao.png": the hazard tape the banner's strips are made of (the game adds it beside each strip)
    savePicture(pack, folder, "tiao.png", 720, 56, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 4, 720, 48);
        art::setColor(cr, Rgb::hex(0xFFD43B));
        cairo_fill(cr);
        // Stripes 30 wide repeat after 60 units, so the 720 wide tape holds exactly 12 periods and
        // tapes laid end to end continue the pattern; another width or step must keep the ratio
        // whole. The start at -40 is needed because the stripes lean 30 to the right: the first
        // lies outside at the bottom but covers x = 0 to 20 at the top.
        for (double x = -40; x < 760; x += 60) {
            art::polygon(cr, {{x, 52}, {x + 30, 52}, {x + 60, 4}, {x + 30, 4}});
            art::setColor(cr, Rgb::hex(0x212529));
            cairo_fill(cr);
        }
        for (double y : {2.0, 54.0}) {
            cairo_rectangle(cr, 0, y - 2, 720, 4);
            art::setColor(cr, art::INK);
            cairo_fill(cr);
        }
    });
    savePicture(pack, folder, "warning_circle.png", 230, 230, [](cairo_t* cr) {
        art::glow(cr, 115, 115, 115, Rgb::hex(0xFF8787), 0.8);
        art::ellipse(cr, 115, 115, 88, 88);
        art::fillRadial(cr, 100, 95, 110, Rgb::hex(0xFFF5F5), Rgb::hex(0xFFC9C9));
        art::setColor(cr, Rgb::hex(0xC92A2A));
        cairo_set_line_width(cr, 10);
        // Keeps the path for a second stroke. The red ring covers the radii 83 to 93 and the thin
        // ink line runs along its middle at 88; a plain stroke here would empty the path and the
        // ink line would be missing.
        cairo_stroke_preserve(cr);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    });
    for (const art::Language& language : art::languages(pack))
    savePicture(language.pack, folder, "warning_slogan.png", 560, 90, [&language](cairo_t* cr) {
        art::drawRibbon(cr, 0, 10, 560, 70, Rgb::hex(0xC92A2A));
        art::TextStyle style = whiteText(3.5);
        style.fill = Rgb::hex(0xFFF3BF);
        art::drawWordsCentered(cr, language.wordsWithin("picture.orcs_incoming", 34, style, 500), 280, 45, 34, style);
    });
}

void defeatPanel(const art::Pack& pack) {
    const std::string folder = "youxishibai";
    savePicture(pack, folder, "youxishibai_board.png", 560, 600, [](cairo_t* cr) { art::drawBoard(cr, 0, 0, 560, 600, 20); });
    savePicture(pack, folder, "youxishibai_ring.png", 150, 150, [](cairo_t* cr) {
        art::ellipse(cr, 75, 75, 66, 66);
        art::fillRadial(cr, 60, 60, 80, Rgb::hex(0xFFF5F5), Rgb::hex(0xFFA8A8));
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The stroke above emptied the path, so this circle stands alone. Its ring covers the
        // radii 55 to 61 and the ink rim begins at 64.5, which leaves a band of the pale disc
        // between them.
        art::ellipse(cr, 75, 75, 58, 58);
        art::setColor(cr, Rgb::hex(0xE03131));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    saveButton(pack, folder, "youxishibai_relive", 270, 92, art::BUTTON_GREEN, [](cairo_t* cr, double dy) {
        art::heart(cr, 46, 46 + dy, 44);
        art::fillAndOutline(cr, Rgb::hex(0xFF4D6D), art::INK, 2.5);
    });
    savePicture(pack, folder, "youxishibai_skip.png", 250, 84, [](cairo_t* cr) {
        art::drawButton(cr, 0, 0, 250, 84, art::BUTTON_GREY);
        art::drawTextCentered(cr, ">>", 205, 38, 28, whiteText(2.5));
    });
    savePicture(pack, folder, "youxishibai_broken.png", 130, 110, [](cairo_t* cr) {
        art::heart(cr, 65, 58, 110);
        art::fillAndOutline(cr, Rgb::hex(0xADB5BD), art::INK, 3);
        cairo_new_path(cr);
        art::polyline(cr, {{65, 24}, {56, 46}, {72, 62}, {58, 84}, {65, 100}});
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
}

void resultsPanel(const art::Pack& pack) {
    const std::string folder = "zhanjitongji";
    savePicture(pack, folder, "zhanjitongji_board.png", 600, 860, [](cairo_t* cr) { art::drawBoard(cr, 0, 0, 600, 860, 22); });
    savePicture(pack, folder, "zhanjitongji_plate.png", 220, 64, [](cairo_t* cr) { art::drawSlot(cr, 2, 4, 216, 56); });
    // The order here decides which head goes into which file: THIN becomes kind1, FAT kind2 and
    // WARLOCK kind3, with the bomb and the airship following as kind4 and kind5. Reordering it
    // would swap the pictures behind unchanged names.
    const animations::OrcKind heads[3] = {animations::OrcKind::THIN, animations::OrcKind::FAT, animations::OrcKind::WARLOCK};
    for (int k = 0; k < 3; ++k) {
        savePicture(pack, folder, "zhanjitongji_kind" + std::to_string(k + 1) + ".png", 80, 80,
                    [&](cairo_t* cr) { drawOrcHeadIcon(cr, heads[k], 40, 42, 74); });
    }
    savePicture(pack, folder, "zhanjitongji_kind4.png", 80, 80, [](cairo_t* cr) { drawBombIcon(cr, 38, 44, 34); });
    savePicture(pack, folder, "zhanjitongji_kind5.png", 80, 80, [](cairo_t* cr) { drawAirshipIcon(cr, 40, 40, 36); });
    savePicture(pack, folder, "zhanjitongji_score.png", 70, 56, [](cairo_t* cr) {
        art::star(cr, 35, 29, 26, 11, 5);
        art::fillRadial(cr, 30, 22, 28, Rgb::hex(0xFFF3BF), art::GOLD);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    });
    savePicture(pack, folder, "zhanjitongji_coin.png", 60, 56, [](cairo_t* cr) { art::drawCoin(cr, 30, 28, 24); });
    saveButton(pack, folder, "zhanjitongji_ok", 200, 80, art::BUTTON_GREEN,
               [](cairo_t* cr, double dy) { art::drawTick(cr, 100, 37 + dy, 40, art::WHITE); });
}

}  // namespace

// The calls share nothing but the pack and each writes to a folder of its own, so their order does
// not matter. Pictures with translated words go to the language packs, the others to the pack
// given here.
void makePlayScreenPictures(const art::Pack& pack) {
    inGame(pack);
    propPanel(pack);
    settingsPanel(pack);
    warningBanner(pack);
    defeatPanel(pack);
    resultsPanel(pack);
}

}  // namespace layouts
