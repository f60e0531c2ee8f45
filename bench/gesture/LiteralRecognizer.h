#pragma once
// The recognizer in its plainest form: every step exactly as the game defines it, paths
// copied freely, nothing cached or clever. It is the yardstick the game's recognizer is
// measured and checked against: same winner, same symbol, same score.
//
// It carries the game's guards for bad input, so that both sides stay defined: resampling
// stops at 64 points, an empty stroke or one with a NaN or infinite coordinate matches
// nothing, and a template shorter than the stroke cannot be compared (NaN distance).

#include <string>
#include <vector>

#include <engine/math/Vec2.h>

#include "gesture/GestureSymbolType.h"
#include "gesture/GestureTemplate.h"
#include "gesture/RecognitionResult.h"

namespace GestureBaseline {

using GestureRecognizer::GestureSymbolType;
using GestureRecognizer::GestureTemplate;
using GestureRecognizer::Path;
using GestureRecognizer::RecognitionResult;

class LiteralRecognizer {
public:
    LiteralRecognizer();

    void setRotationInvariance(bool ignoreRotation);
    /// The game's 42 templates, built by the game's own SampleGestures.
    void loadTemplates();
    void addTemplate(std::string name, Path points, GestureSymbolType symbolType);
    RecognitionResult recognize(Path points);

    Path normalizePath(Path points);
    Path resample(Path points);
    Path rotateToZero(Path points);
    Path rotateBy(Path points, float rotation);
    Path scaleToSquare(Path points);
    Path translateToOrigin(Path points);
    engine::Vec2 centroid(Path points);
    engine::Rect boundingBox(Path points);
    float pathLength(Path points);
    float pathDistance(Path pts1, Path pts2);
    float distanceAtAngle(Path points, GestureTemplate aTemplate, float rotation);
    float distanceAtBestAngle(Path points, GestureTemplate aTemplate);

    const std::vector<GestureTemplate>& getTemplates() const { return templates; }

private:
    float halfDiagonal;
    float angleRange;
    float anglePrecision;
    float goldenRatio;
    int numPointsInGesture;
    bool rotationInvariant;
    int squareWidth;
    int squareHeight;
    std::vector<GestureTemplate> templates;
};

}  // namespace GestureBaseline
