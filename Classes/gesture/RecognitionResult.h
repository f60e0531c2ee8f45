#pragma once
// What the recognizer answers for one stroke.

#include <string>
#include <utility>

#include "gesture/GestureSymbolType.h"

namespace GestureRecognizer {

/// `score` is 1 - best distance / half diagonal of the 720 x 1280 box: 1 is a perfect
/// match and it goes negative for strokes far from every template. The play layer
/// accepts a stroke only above 0.6. Two fallbacks carry symbol Unknown:
/// "Unknown" with score 0 (no template loaded) and "None of Match" with score 1
/// (nothing could be compared, e.g. all points coincide).
struct RecognitionResult {
    std::string name;
    double score = 0.0;
    GestureSymbolType symbolType = Unknown;

    RecognitionResult(std::string name_, double score_, GestureSymbolType symbolType_)
        : name(std::move(name_)), score(score_), symbolType(symbolType_) {}
};

}  // namespace GestureRecognizer
