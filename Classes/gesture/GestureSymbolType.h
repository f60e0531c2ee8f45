#pragma once
// The game's gesture vocabulary. Balloons, flyers, spells, the gesture library,
// the shop and the stage gesture sets all speak in these numbers; stage data
// lists them as comma-separated decimals, so the values must never move.

namespace GestureRecognizer {

enum GestureSymbolType : int {
    Unknown = -1,  // no template matched
    HorizontalLine = 0,
    VerticalLine = 1,
    V = 2,
    Z = 3,
    W = 4,
    DirectProportion = 5,  // the proportional-to sign turned on its side
    VW = 6,                // three joined V's
    InvertedBowKnot = 7,
    Knot = 8,
    Note = 9,
    Spiral = 10,
    Star = 11,
    Thunder = 12,
    Heart = 13,
    Omega = 14,
    Phi = 15,
    Beta = 16,
};

/// Number of real symbols, 0 to 16; Unknown is not counted.
inline constexpr int kGestureSymbolCount = 17;

}  // namespace GestureRecognizer
