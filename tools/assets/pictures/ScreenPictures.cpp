// Pictures of the front-end screens: the studio logo, the loading bar, the intro's skip button, and
// the tutorial's pointing hand and instruction card.

#include <cmath>

#include "art/Canvas.h"
#include "art/Draw.h"
#include "art/Palette.h"
#include "art/StrokeFont.h"
#include "art/Wording.h"
#include "art/UiKit.h"
#include "pictures/Balloons.h"
#include "pictures/Hand.h"
#include "pictures/Pictures.h"

namespace pictures {

namespace {

/// A candle lying on its side, rolling, its flame blown back: the studio's tumbling wick.
void drawTumblingCandle(cairo_t* cr, double cx, double cy, double scale) {
    cairo_save(cr);
    // Points are rotated first, then scaled, then moved, so (cx, cy) is the middle of the tilt.
    // With y pointing down, the negative angle lifts the flame's end on the right.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_rotate(cr, -18 * M_PI / 180);
    // motion marks behind it
    art::setColor(cr, art::Rgb::hex(0x7A3E00), 0.6);
    cairo_set_line_width(cr, 6);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -150, -30 + i * 30);
        // The marks get shorter going down: they all start at -150 and end at -105, -113 and -121.
        cairo_line_to(cr, -105 - i * 8, -30 + i * 30);
    }
    cairo_stroke(cr);
    // wax body
    art::roundedRect(cr, -95, -42, 170, 84, 30);
    art::fillVertical(cr, art::Rgb::hex(0xFFFBF0), art::Rgb::hex(0xF1D9B5), -42, 42);
    // The outline strokes the path that fillVertical has left in place, so no new path may start
    // between the two.
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double x : {-60.0, -20.0, 20.0}) {  // drips
        // The remainder varies the drips' lengths: 60 leaves 9 and 20 leaves 3, so they are 45, 39
        // and 39 long, all hanging from the body's top edge at -42.
        art::roundedRect(cr, x, -42, 14, 36 + std::fmod(std::abs(x), 17.0), 7);
        art::setColor(cr, art::Rgb::hex(0xFFE8CC));
        cairo_fill(cr);
    }
    // The end face is centred on the body's right edge (-95 + 170 = 75), and its radius of 42 is
    // half the body's height.
    art::ellipse(cr, 75, 0, 16, 42);
    art::fillAndOutline(cr, art::Rgb::hex(0xFFF4E0), art::INK, 4);
    cairo_new_path(cr);
    // the wick and its flame
    cairo_move_to(cr, 88, 0);
    cairo_line_to(cr, 108, -6);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The glow comes before the flame so that it lies behind it.
    art::glow(cr, 128, -18, 56, art::Rgb::hex(0xFFF3BF), 0.8);
    cairo_move_to(cr, 106, -4);
    cairo_curve_to(cr, 112, -40, 150, -46, 168, -30);
    cairo_curve_to(cr, 150, -24, 146, 0, 106, -4);
    art::fillAndOutline(cr, art::Rgb::hex(0xFF922B), art::INK, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 112, -8);
    cairo_curve_to(cr, 118, -28, 136, -32, 146, -26);
    cairo_curve_to(cr, 134, -18, 132, -6, 112, -8);
    art::setColor(cr, art::Rgb::hex(0xFFE066));
    cairo_fill(cr);
    // face: the candle is enjoying the ride
    art::ellipse(cr, -10, -8, 5, 7);
    art::ellipse(cr, 24, -8, 5, 7);
    art::setColor(cr, art::INK);
    cairo_fill(cr);
    // Angles grow clockwise here, so this arc runs through the bottom of the circle and makes a
    // smile, centred between the eyes at -10 and 24.
    cairo_arc(cr, 7, 8, 14, 0.15 * M_PI, 0.85 * M_PI);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void makeLogo(const art::Pack& pack) {
    art::Canvas canvas(540, 380);
    cairo_t* cr = canvas.cr();
    drawTumblingCandle(cr, 255, 140, 1.15);
    art::TextStyle style;
    style.fill = art::WHITE;
    style.outline = art::Rgb::hex(0x6B2F00);
    style.outlineWidth = 5;
    style.weight = 0.2;
    // The lettering is fixed text, not looked up by language, so one picture serves the whole
    // pack.
    art::drawTextCentered(cr, "TUMBLEWICK", 270, 300, 50, style);
    art::TextStyle small = style;
    small.outlineWidth = 3;
    small.fill = art::Rgb::hex(0xFFF3BF);
    art::drawTextCentered(cr, "GAMES", 270, 352, 24, small);
    canvas.savePng(pack.res("other/Tumblewick-final.png"));
}

void makeLoadingBar(const art::Pack& pack) {
    art::Canvas back(540, 48);
    cairo_t* cr = back.cr();
    art::roundedRect(cr, 1, 1, 538, 46, 23);
    art::fillVertical(cr, art::Rgb::hex(0xB07A45), art::Rgb::hex(0x7A4E27), 0, 48);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    art::drawSlot(cr, 18, 10, 504, 28);
    back.savePng(pack.res("other/loading0.png"));

    art::Canvas fill(500, 26);
    cr = fill.cr();
    art::roundedRect(cr, 0, 0, 500, 26, 13);
    art::fillVertical(cr, art::Rgb::hex(0xB2F2BB), art::Rgb::hex(0x2F9E44), 0, 26);
    // The clip keeps the slanted stripes inside the bar's rounded ends, and it also uses up the
    // path.
    cairo_clip(cr);
    art::setColor(cr, art::WHITE, 0.22);
    // Stripes 14 wide at steps of 28 leave equal gaps. They lean 20 to the right on the way up, so
    // the first starts at -30 for its top to reach the left corner (-10 to 4).
    for (double x = -30; x < 520; x += 28) {
        art::polygon(cr, {{x, 26}, {x + 14, 26}, {x + 34, 0}, {x + 20, 0}});
        cairo_fill(cr);
    }
    cairo_reset_clip(cr);
    art::roundedRect(cr, 6, 3, 488, 6, 3);
    art::setColor(cr, art::WHITE, 0.45);
    cairo_fill(cr);
    fill.savePng(pack.res("other/loading1.png"));

    art::Canvas spot(56, 56);
    cr = spot.cr();
    art::glow(cr, 28, 28, 28, art::Rgb::hex(0xFFF3BF), 1.0);
    art::star(cr, 28, 28, 22, 5, 4);
    art::setColor(cr, art::WHITE);
    cairo_fill(cr);
    spot.savePng(pack.res("other/guangdian.png"));
}

void makeSkipButton(const art::Pack& pack) {
    for (const art::Language& language : art::languages(pack)) {
        art::Canvas canvas(170, 70);
        cairo_t* cr = canvas.cr();
        art::drawButton(cr, 0, 0, 170, 70, art::BUTTON_BLUE);
        art::TextStyle style;
        style.outlineWidth = 2.5;
        // The same size and style go to the fitting and to the drawing, so both must change
        // together. The limit of 156 leaves 7 pixels free on each side of the button.
        art::drawWordsCentered(cr, language.wordsWithin("picture.skip", 26, style, 156), 85, 31, 26, style);
        canvas.savePng(language.pack.res("pic/tiaoguo.png"));
    }
}

/// The tutorial's instruction board, with its heading in `language`.
void makeTutorialBoard(const art::Language& language);

void makeTutorialPictures(const art::Pack& pack) {
    art::Canvas hand(100, 100);
    // The glove is about 92 pixels across at this scale, so with its fingertip at 7 it just fits
    // the 100 pixel canvas.
    drawPointingHand(hand.cr(), 7, 7, 0.92);
    hand.savePng(pack.res("pic/hand.png"));
    for (const art::Language& language : art::languages(pack)) makeTutorialBoard(language);
}

void makeTutorialBoard(const art::Language& language) {
    art::Canvas card(560, 300);
    cairo_t* cr = card.cr();
    art::drawBoard(cr, 0, 0, 560, 300, 16);
    art::TextStyle title;
    title.fill = art::Rgb::hex(0xFFE066);
    title.outline = art::Rgb::hex(0x5C3A00);
    title.outlineWidth = 3;
    // The limit of 520 keeps the heading 20 pixels away from each side of the board.
    art::drawWordsCentered(cr, language.wordsWithin("picture.draw_the_sign", 32, title, 520), 280, 58, 32, title);
    // balloon with a line -> a finger drawing that line -> the balloon bursts
    drawBalloon(cr, 0, 95, 250, 1.25);
    art::setColor(cr, art::INK, 0.8);
    cairo_set_line_width(cr, 5);
    // The balloon is 76 * 1.25 = 95 wide around x = 95, so it ends at 142.5 and the arrow starts
    // clear of it.
    cairo_move_to(cr, 168, 175);
    cairo_line_to(cr, 200, 175);
    cairo_stroke(cr);
    art::polygon(cr, {{200, 165}, {214, 175}, {200, 185}});
    cairo_fill(cr);
    const double dash[] = {12, 8};
    cairo_set_dash(cr, dash, 2, 0);
    art::setColor(cr, art::Rgb::hex(0xE03131));
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, 232, 165);
    cairo_line_to(cr, 330, 165);
    cairo_stroke(cr);
    // Dashes stay set in the cairo context, so without this the glove's outlines and the second
    // arrow could come out broken too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The fingertip sits exactly on the red line's end, as if it had just drawn it.
    drawPointingHand(cr, 330, 165, 0.8);
    art::setColor(cr, art::INK, 0.8);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 390, 175);
    cairo_line_to(cr, 415, 175);
    cairo_stroke(cr);
    art::polygon(cr, {{415, 165}, {429, 175}, {415, 185}});
    cairo_fill(cr);
    art::star(cr, 480, 172, 54, 26, 9);
    art::fillAndOutline(cr, art::Rgb::hex(0xFFE066), art::INK, 3);
    // Drops the large star's path, which the pink fill would otherwise cover as well.
    cairo_new_path(cr);
    art::star(cr, 480, 172, 30, 14, 9);
    art::setColor(cr, art::Rgb::hex(0xFF85C0));
    cairo_fill(cr);
    card.savePng(language.pack.res("pic/jiaoxue.png"));
}

}  // namespace

// The four steps share only the pack and write different files, so their order is free.
void makeScreenPictures(const art::Pack& pack) {
    makeLogo(pack);
    makeLoadingBar(pack);
    makeSkipButton(pack);
    makeTutorialPictures(pack);
}

}  // namespace pictures
