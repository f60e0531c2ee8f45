/*
 * Draws a symbol's badge at a requested size, and saves one picture for each symbol at the
 * standard size. Both go through the same drawing function, so icons drawn into other pictures
 * match the saved ones.
 */
#include "pictures/SymbolIcons.h"

#include <string>

#include "art/Canvas.h"
#include "art/Draw.h"
#include "art/Palette.h"
#include "art/SymbolShapes.h"
#include "gesture/SymbolPictures.h"

namespace pictures {

void drawSymbolIcon(cairo_t* cr, int symbol, double cx, double cy, double size) {
    const art::Rgb color = art::SYMBOL_COLORS[size_t(symbol)];
    const double s = size / ICON_SIZE;
    // The margin leaves room for the ring: at 84 the radius is 39, and half of the 5 wide stroke
    // reaches 41.5 of the available 42.
    const double r = size / 2.0 - 3.0 * s;
    cairo_save(cr);
    cairo_new_path(cr);
    art::ellipse(cr, cx, cy, r, r);
    art::fillRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 1.3, art::WHITE, art::PARCHMENT.mix(color, 0.18));
    art::setColor(cr, color.darker(0.1));
    cairo_set_line_width(cr, 5.0 * s);
    // Keeps the circle so that the thin ink line runs along the middle of the coloured ring.
    cairo_stroke_preserve(cr);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 1.6 * s);
    cairo_stroke(cr);

    art::SymbolStyle style;
    style.fill = color;
    style.outline = art::INK;
    style.width = 6.5 * s;
    style.outlineWidth = 2.0 * s;
    style.dot = art::WHITE;
    art::drawSymbol(cr, symbol, cx, cy, size * 0.56, style);
    cairo_restore(cr);
}

void makeSymbolIcons(const art::Pack& pack) {
    for (int symbol = 0; symbol < art::symbolCount(); ++symbol) {
        art::Canvas canvas(ICON_SIZE, ICON_SIZE);
        drawSymbolIcon(canvas.cr(), symbol, ICON_SIZE / 2.0, ICON_SIZE / 2.0, ICON_SIZE);
        // The symbol's number indexes both the colours and these names, so the two tables need the
        // same order.
        canvas.savePng(pack.res(std::string("pic/") + GestureRecognizer::kSymbolIcons[size_t(symbol)] + ".png"));
    }
}

}  // namespace pictures
