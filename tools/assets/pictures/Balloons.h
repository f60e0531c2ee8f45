#pragma once
// The twelve balloon pictures and the rope. Balloon i is the colour its name says and shows symbol i
// drawn on it, so a player who cannot tell the colours apart still reads the balloon.

#include <cairo.h>

#include "art/Pack.h"

namespace pictures {

inline constexpr int BALLOON_WIDTH = 76;
inline constexpr int BALLOON_HEIGHT = 100;
inline constexpr int ROPE_WIDTH = 6;
inline constexpr int ROPE_HEIGHT = 150;

/// Draws balloon `index` (0-11) with its knot's lowest point at (cx, bottom), at `scale` times the
/// picture's size; `withSymbol` draws its symbol on it, which is symbol `index` unless `symbol` says
/// otherwise.
void drawBalloon(cairo_t* cr, int index, double cx, double bottom, double scale, bool withSymbol = true, int symbol = -1);
/// Draws a rope from (x0, y0) to (x1, y1).
void drawRope(cairo_t* cr, double x0, double y0, double x1, double y1, double width = 3.0);

void makeBalloons(const art::Pack& pack);

}  // namespace pictures
