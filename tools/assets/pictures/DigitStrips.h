#pragma once
// The digit strips that character-map labels draw numbers from: the digits 0 to 9 side by side, each
// in a cell of exactly the glyph size its labels ask for.

#include "art/Pack.h"

namespace pictures {

void makeDigitStrips(const art::Pack& pack);

}  // namespace pictures
