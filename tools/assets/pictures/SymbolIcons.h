#pragma once
// The seventeen symbol icons ("hao_fen" ... "beita"): the symbol's template stroke in its colour on a
// round badge, with a dot where the stroke starts. Flyers, the airship's windows, the spell icon and
// the shop show them.

#include <cairo.h>

#include "art/Pack.h"

namespace pictures {

inline constexpr int ICON_SIZE = 84;

/// Draws the icon of `symbol` (0-16) centred on (cx, cy), `size` pixels across.
void drawSymbolIcon(cairo_t* cr, int symbol, double cx, double cy, double size);

void makeSymbolIcons(const art::Pack& pack);

}  // namespace pictures
