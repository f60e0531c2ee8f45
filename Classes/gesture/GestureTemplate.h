#pragma once
// One named shape the recognizer compares strokes with.

#include <string>
#include <utility>
#include <vector>

#include <engine/math/Vec2.h>

#include "gesture/GestureSymbolType.h"

namespace GestureRecognizer {

/// A stroke or template path in design coordinates (720 x 1280, y up), in drawing order.
using Path = std::vector<engine::Vec2>;

/// A plain record. The recognizer stores `points` already normalised (64 points,
/// stretched to the 720 x 1280 box, centred), so only shape and drawing direction count.
struct GestureTemplate {
    std::string name;  // UTF-8; several templates share a name or a symbol
    Path points;
    GestureSymbolType symbolType = Unknown;

    GestureTemplate(std::string name_, Path points_, GestureSymbolType symbolType_)
        : name(std::move(name_)), points(std::move(points_)), symbolType(symbolType_) {}
};

}  // namespace GestureRecognizer
