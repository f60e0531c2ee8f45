#pragma once
// StrokeFont: the pack's own lettering. Capital letters, digits and a few signs are drawn as round
// strokes on a 6 x 10 grid, first a wide outline pass for the whole text, then the fill pass, so the
// letters look like the chunky cartoon titles of a phone game. '*' draws a multiplication cross.

#include <cairo.h>

#include <string>

#include "art/Color.h"

namespace art {

struct TextStyle {
    Rgb fill = WHITE;
    Rgb fillBottom = WHITE;      ///< with `gradient`, the fill runs from `fill` at the top to this
    bool gradient = false;
    Rgb outline = INK;
    double weight = 0.17;        ///< stroke width as a share of the letter height
    double outlineWidth = 3.0;   ///< pixels added on each side of the stroke by the outline
    double spacing = 0.22;       ///< gap between letters as a share of the letter height
};

/// Width of the letters' centre lines (without the strokes' half widths) at letter height `height`.
double textWidth(const std::string& text, double height, const TextStyle& style = {});
/// The whole width the text covers, strokes and outline included.
double inkWidth(const std::string& text, double height, const TextStyle& style = {});
/// Draws `text` with its letter box's top left at (x, yTop).
void drawText(cairo_t* cr, const std::string& text, double x, double yTop, double height, const TextStyle& style = {});
/// Draws `text` centred on (cx, cy).
void drawTextCentered(cairo_t* cr, const std::string& text, double cx, double cy, double height,
                      const TextStyle& style = {});

}  // namespace art
