#include "pictures/Balloons.h"

#include <array>
#include <cmath>
#include <string>

#include "art/Canvas.h"
#include "art/Draw.h"
#include "art/Palette.h"
#include "art/SymbolShapes.h"
#include "gesture/SymbolPictures.h"

namespace pictures {

namespace {

// The game's own table of balloon pictures, so the names can never drift apart.
const auto& BALLOON_NAMES = GestureRecognizer::kBalloonPictures;
constexpr int HEART_BALLOON = 11;

/// The body outline of a round balloon, a little narrower at the bottom where the knot is.
void roundBody(cairo_t* cr, double cx, double top, double width, double height) {
    const double rx = width / 2.0;
    const double bottom = top + height;
    std::vector<art::Point> points = {
        {cx, top},
        {cx + rx * 0.78, top + height * 0.12},
        {cx + rx, top + height * 0.42},
        {cx + rx * 0.78, top + height * 0.74},
        {cx + rx * 0.3, bottom - height * 0.04},
        {cx, bottom},
        {cx - rx * 0.3, bottom - height * 0.04},
        {cx - rx * 0.78, top + height * 0.74},
        {cx - rx, top + height * 0.42},
        {cx - rx * 0.78, top + height * 0.12},
    };
    art::smoothClosed(cr, points);
}

}  // namespace

void drawBalloon(cairo_t* cr, int index, double cx, double bottom, double scale, bool withSymbol, int symbol) {
    const art::Rgb base = art::BALLOON_COLORS[size_t(index)];
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, scale, scale);
    // Local space: knot tip at (0, 0), the balloon above it.
    const double bodyTop = -BALLOON_HEIGHT + 3.0;
    const double bodyBottom = -14.0;
    const double bodyHeight = bodyBottom - bodyTop;
    const double centreY = bodyTop + bodyHeight * 0.45;

    // knot
    cairo_new_path(cr);
    art::polygon(cr, {{0, bodyBottom - 3}, {-7, -1.5}, {7, -1.5}});
    art::fillAndOutline(cr, base.darker(0.15), art::INK, 2.0);

    cairo_new_path(cr);
    if (index == HEART_BALLOON) {
        art::heart(cr, 0, centreY + 2, BALLOON_WIDTH - 4);
    } else {
        roundBody(cr, 0, bodyTop, BALLOON_WIDTH - 8, bodyHeight);
    }
    art::fillRadial(cr, -12, centreY - 14, 48, base.lighter(0.45), base.darker(0.18));
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    art::shine(cr, -15, centreY - 18, 9, 5, -40, 0.55);
    art::shine(cr, -23, centreY - 4, 3, 2, -40, 0.4);

    if (withSymbol) {
        art::SymbolStyle style;
        style.width = 5.0;
        style.outlineWidth = 2.2;
        style.fill = art::WHITE;
        style.outline = art::INK;
        art::drawSymbol(cr, symbol < 0 ? index : symbol, 0, centreY + 2, 38, style);
    }
    cairo_restore(cr);
}

void drawRope(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    art::setColor(cr, art::Rgb::hex(0x5C3D1E));
    cairo_set_line_width(cr, width + 1.5);
    cairo_stroke_preserve(cr);
    art::setColor(cr, art::Rgb::hex(0xC8A878));
    cairo_set_line_width(cr, width * 0.55);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void makeBalloons(const art::Pack& pack) {
    for (int i = 0; i < int(BALLOON_NAMES.size()); ++i) {
        art::Canvas canvas(BALLOON_WIDTH, BALLOON_HEIGHT);
        drawBalloon(canvas.cr(), i, BALLOON_WIDTH / 2.0, BALLOON_HEIGHT, 1.0);
        canvas.savePng(pack.res(std::string("balloon/") + BALLOON_NAMES[size_t(i)] + ".png"));
    }

    // The heart balloon also stands for symbol 0 once the heart spell has turned every balloon into
    // one; this copy shows that symbol, for the game to use there instead of the star.
    art::Canvas heartLine(BALLOON_WIDTH, BALLOON_HEIGHT);
    drawBalloon(heartLine.cr(), HEART_BALLOON, BALLOON_WIDTH / 2.0, BALLOON_HEIGHT, 1.0, true, 0);
    heartLine.savePng(pack.res("balloon/taoxinqiqiu_hengxian.png"));

    // The rope hangs from the orc's hand (its bottom) up to the balloon's knot (its top): a twisted
    // cord drawn with little alternating marks.
    art::Canvas rope(ROPE_WIDTH, ROPE_HEIGHT);
    cairo_t* cr = rope.cr();
    drawRope(cr, ROPE_WIDTH / 2.0, 0, ROPE_WIDTH / 2.0, ROPE_HEIGHT, 3.0);
    art::setColor(cr, art::Rgb::hex(0x7A5230), 0.8);
    cairo_set_line_width(cr, 1.0);
    for (int y = 3; y < ROPE_HEIGHT; y += 6) {
        cairo_move_to(cr, ROPE_WIDTH / 2.0 - 1.5, y);
        cairo_line_to(cr, ROPE_WIDTH / 2.0 + 1.5, y + 3);
    }
    cairo_stroke(cr);
    rope.savePng(pack.res("balloon/rope.png"));
}

}  // namespace pictures
