#pragma once
// The look of the game's menus, shared by the dialog pictures and every layout: wooden boards with a
// parchment face, glossy buttons, coins, ticks and crosses.

#include <cairo.h>

#include "art/Color.h"

namespace art {

/// A wooden frame around a parchment face filling (x, y, w, h); `border` is the wood's width.
void drawBoard(cairo_t* cr, double x, double y, double w, double h, double border = 16.0);
/// A ribbon banner across (x, y, w, h) in `color` with folded ends, for panel titles.
void drawRibbon(cairo_t* cr, double x, double y, double w, double h, const Rgb& color);
/// A glossy rounded button filling (x, y, w, h); `pressed` draws it darker and flatter.
void drawButton(cairo_t* cr, double x, double y, double w, double h, const Rgb& color, bool pressed = false);
/// A round glossy button.
void drawRoundButton(cairo_t* cr, double cx, double cy, double r, const Rgb& color, bool pressed = false);
/// A gold coin with a star stamped on it.
void drawCoin(cairo_t* cr, double cx, double cy, double r);
/// A fat tick.
void drawTick(cairo_t* cr, double cx, double cy, double size, const Rgb& color);
/// A fat cross.
void drawCross(cairo_t* cr, double cx, double cy, double size, const Rgb& color);
/// A cog wheel.
void drawGear(cairo_t* cr, double cx, double cy, double r, const Rgb& color);
/// A dark sunken slot (progress bar tracks, price fields).
void drawSlot(cairo_t* cr, double x, double y, double w, double h);

inline constexpr Rgb BUTTON_GREEN = Rgb::hex(0x40C057);
inline constexpr Rgb BUTTON_ORANGE = Rgb::hex(0xFD7E14);
inline constexpr Rgb BUTTON_RED = Rgb::hex(0xFA5252);
inline constexpr Rgb BUTTON_BLUE = Rgb::hex(0x339AF0);
inline constexpr Rgb BUTTON_PURPLE = Rgb::hex(0x9C36B5);
inline constexpr Rgb BUTTON_GREY = Rgb::hex(0x868E96);

}  // namespace art
