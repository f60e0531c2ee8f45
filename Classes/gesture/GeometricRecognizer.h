#pragma once
// The stroke recognizer behind every balloon the player bursts. It resamples a finished
// stroke to 64 points, stretches it to the 720 x 1280 box, centres it, and compares it
// point by point, in drawing order, with every template at the best rotation a
// golden-section search finds. The play layer and the tutorial each own one: they call
// loadTemplates() once and then recognize() at the end of each stroke, on the main thread.
//
// Every path is taken by value or by const reference: the caller's list is never changed.

#include <string>
#include <vector>

#include <engine/math/Vec2.h>

#include "gesture/GestureTemplate.h"
#include "gesture/GoldenSectionTree.h"
#include "gesture/RecognitionResult.h"
#include "gesture/TemplateBank.h"

namespace GestureRecognizer {

class GeometricRecognizer {
public:
    GeometricRecognizer();

    /// Off in the game: a stroke must be drawn in a template's own direction and turn.
    /// On, paths are first turned so their start lies at angle 0 and the search range
    /// widens from +-5 to +-45 radians. Call it before adding templates.
    void setRotationInvariance(bool ignoreRotation);

    /// Adds the game's 42 built-in templates, in their fixed order.
    void loadTemplates();
    /// Normalises the path (under the current rotation setting) and appends it.
    void addTemplate(const std::string& name, const Path& points, GestureSymbolType symbolType);

    /// Classifies one stroke (design coordinates, y up). The first template at the smallest
    /// distance wins; the score is 1 - distance / halfDiagonal, so it can be negative.
    ///
    /// Defined for any input, in time linear in the number of points:
    /// - no template loaded: ("Unknown", 0.0, Unknown);
    /// - empty stroke, any NaN or infinite coordinate, or coinciding points (zero length):
    ///   ("None of Match", 1.0, Unknown);
    /// - a single point matches the template whose first point lies nearest the centre
    ///   (the callers only pass strokes of two points or more);
    /// - anything else, including perfectly straight strokes, long runs of duplicate points,
    ///   100 000 points and coordinates near the float limits, gets an ordinary result, or
    ///   "None of Match" where the float arithmetic overflows.
    RecognitionResult recognize(const Path& points) const;

    /// The steps of the recognition, each on its own copy of the path.
    Path normalizePath(const Path& points) const;
    /// At most 64 points: a stroke of fewer than two points, or of zero or NaN length,
    /// gives fewer. Stops once 64 points are out, which bounds its time for any input.
    Path resample(const Path& points) const;
    Path rotateToZero(const Path& points) const;
    Path rotateBy(const Path& points, float angle) const;
    Path scaleToSquare(const Path& points) const;
    Path translateToOrigin(const Path& points) const;
    engine::Vec2 centroid(const Path& points) const;
    engine::Rect boundingBox(const Path& points) const;
    float pathLength(const Path& points) const;
    /// Mean distance of a[i] to b[i] over the points of a. NaN when b is shorter than a,
    /// so a template too short for the stroke can never win.
    float pathDistance(const Path& a, const Path& b) const;
    float distanceAtAngle(const Path& points, const GestureTemplate& aTemplate, float angle) const;
    float distanceAtBestAngle(const Path& points, const GestureTemplate& aTemplate) const;

    const std::vector<GestureTemplate>& getTemplates() const { return templates; }
    float getHalfDiagonal() const { return halfDiagonal; }
    float getAngleRange() const { return angleRange; }
    float getAnglePrecision() const { return anglePrecision; }
    float getGoldenRatio() const { return goldenRatio; }
    int getNumPointsInGesture() const { return numPointsInGesture; }
    bool getRotationInvariance() const { return rotationInvariant; }
    int getSquareWidth() const { return squareWidth; }
    int getSquareHeight() const { return squareHeight; }

private:
    // Normalises into out (room for 64 points) without touching the heap; returns the count.
    // When finite is given, it tells whether every coordinate of the stroke was finite.
    std::size_t normalizeInto(const Path& points, engine::Vec2* out, bool* finite = nullptr) const;

    float halfDiagonal;    // 0.5 * sqrt(720^2 + 1280^2), the score's divisor
    float angleRange;      // radians either side of the stroke's own angle
    float anglePrecision;  // radians; the search stops at an interval this narrow
    float goldenRatio;
    int numPointsInGesture;
    bool rotationInvariant;
    int squareWidth;   // the "square" the paths are stretched to is the 720 x 1280 screen
    int squareHeight;
    std::vector<GestureTemplate> templates;

    // Derived from the fields above, for recognize().
    GoldenSectionTree angleTree;
    TemplateBank bank;
};

}  // namespace GestureRecognizer
