#pragma once
// Readable names of the gesture symbols for the tool's reports.

#include "gesture/GestureSymbolType.h"

namespace GestureTool {

inline const char* symbolName(int symbol) {
    static const char* const names[GestureRecognizer::kGestureSymbolCount] = {
        "HorizontalLine", "VerticalLine", "V",    "Z",       "W",     "DirectProportion",
        "VW",             "InvertedBowKnot", "Knot", "Note", "Spiral", "Star",
        "Thunder",        "Heart",        "Omega", "Phi",     "Beta",
    };
    if (symbol < 0 || symbol >= GestureRecognizer::kGestureSymbolCount) return "Unknown";
    return names[symbol];
}

}  // namespace GestureTool
