#pragma once
// The shape of every gesture symbol, taken from the recognizer's own built-in templates, so the
// pictures show exactly the stroke the player has to draw, starting where the template starts.

#include <cairo.h>

#include <vector>

#include "art/Color.h"
#include "art/Draw.h"

namespace art {

/// Number of symbols, 0 to 16.
int symbolCount();
/// The symbol's stroke (its first template), fitted into a square of `size` centred on (cx, cy),
/// in pixel space (y down). The aspect ratio is kept; a straight line spans the whole square.
std::vector<Point> symbolStroke(int symbol, double cx, double cy, double size);

struct SymbolStyle {
    Rgb fill = WHITE;
    Rgb outline = INK;
    double width = 5.0;         ///< stroke width in pixels
    double outlineWidth = 2.5;  ///< added on each side
    bool startDot = true;       ///< a round dot where the stroke begins
    Rgb dot = Rgb::hex(0xFFD43B);
};

/// Draws the symbol's stroke centred on (cx, cy) within `size`.
void drawSymbol(cairo_t* cr, int symbol, double cx, double cy, double size, const SymbolStyle& style);

}  // namespace art
