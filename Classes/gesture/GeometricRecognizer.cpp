/*
 * Names a stroke by bringing it and the templates to the same normal form and finding the nearest
 * template. Both go through normalizeInto(), so a change there affects the two sides alike.
 * addTemplate() keeps each normalised path twice, in the bank that recognize() searches and in the
 * list that supplies the winner's name and symbol. The one-step methods below work on copies and
 * repeat the search one template at a time.
 */
#include "gesture/GeometricRecognizer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gesture/PathMath.h"
#include "gesture/SampleGestures.h"

// No fused multiply-adds (clang on arm64 would fuse): they change results in the last bit.
#ifdef __clang__
#pragma clang fp contract(off)
#endif

namespace GestureRecognizer {

namespace {

// Given by their bits so every build starts from the same floats:
// 734.30237 = 0.5 * sqrt(720^2 + 1280^2), and the float nearest (sqrt(5) - 1) / 2.
constexpr float kHalfDiagonal = std::bit_cast<float>(std::uint32_t{0x4437935A});
constexpr float kGoldenRatio = std::bit_cast<float>(std::uint32_t{0x3F1E377A});
constexpr float kRangeFixed = 5.0f;
constexpr float kRangeFree = 45.0f;

}  // namespace

GeometricRecognizer::GeometricRecognizer()
    : halfDiagonal(kHalfDiagonal),
      angleRange(kRangeFixed),
      anglePrecision(2.0f),
      goldenRatio(kGoldenRatio),
      numPointsInGesture(PathMath::kResampledPoints),
      rotationInvariant(false),
      squareWidth(720),
      squareHeight(1280) {
    angleTree.build(angleRange, anglePrecision, goldenRatio);
}

// The angle tree is derived from the range, so it is rebuilt here. Templates already added keep
// the normal form they were given and would be compared with strokes normalised under the other
// setting.
void GeometricRecognizer::setRotationInvariance(bool ignoreRotation) {
    rotationInvariant = ignoreRotation;
    angleRange = ignoreRotation ? kRangeFree : kRangeFixed;
    angleTree.build(angleRange, anglePrecision, goldenRatio);
}

void GeometricRecognizer::loadTemplates() {
    const SampleGestures samples;
    // Each catalogue entry holds a pointer to the member function that makes its path, called here
    // on the one samples object.
    for (const SampleGesture& sample : SampleGestures::catalogue())
        addTemplate(sample.name, (samples.*sample.make)(), sample.symbolType);
}

void GeometricRecognizer::addTemplate(const std::string& name, const Path& points,
                                      GestureSymbolType symbolType) {
    Path normalized = normalizePath(points);
    // The bank must get the points before the move empties the path. Both containers grow
    // together, so an index in the bank is also the index in templates.
    bank.add(normalized.data(), normalized.size());
    templates.emplace_back(name, std::move(normalized), symbolType);
}

RecognitionResult GeometricRecognizer::recognize(const Path& points) const {
    if (templates.empty()) return {"Unknown", 0.0, Unknown};
    // A NaN would make the stroke's length NaN, and the walk would keep its first point
    // only; that lone point can score like a real symbol, so such a stroke matches nothing.
    engine::Vec2 normalized[PathMath::kResampledPoints];
    bool finite = true;
    const std::size_t n = normalizeInto(points, normalized, &finite);
    if (!finite) return {"None of Match", 1.0, Unknown};
    const TemplateBank::Match match = bank.bestMatch(normalized, n, angleTree);
    // The 1.0 would pass strokeAccepted(), so a miss shows in the Unknown symbol and not in the
    // score.
    if (match.index < 0) return {"None of Match", 1.0, Unknown};
    const GestureTemplate& winner = templates[static_cast<std::size_t>(match.index)];
    // A distance of 0 scores 1 and one of about 293.7 scores 0.6, since 293.7 / 734.3 is 0.4.
    const float score = 1.0f - match.distance / halfDiagonal;
    return {winner.name, static_cast<double>(score), winner.symbolType};
}

std::size_t GeometricRecognizer::normalizeInto(const Path& points, engine::Vec2* out, bool* finite) const {
    const std::size_t n = finite != nullptr ? PathMath::resampleFinite(points.data(), points.size(), out, *finite)
                                            : PathMath::resample(points.data(), points.size(), out);
    // Turning comes before stretching, because unequal stretching of width and height changes
    // angles.
    if (rotationInvariant) PathMath::rotateToZero(out, n);
    PathMath::scaleToSquare(out, n, static_cast<float>(squareWidth), static_cast<float>(squareHeight));
    PathMath::translateToOrigin(out, n);
    return n;
}

Path GeometricRecognizer::normalizePath(const Path& points) const {
    engine::Vec2 normalized[PathMath::kResampledPoints];
    const std::size_t n = normalizeInto(points, normalized);
    return Path(normalized, normalized + n);
}

Path GeometricRecognizer::resample(const Path& points) const {
    engine::Vec2 out[PathMath::kResampledPoints];
    const std::size_t n = PathMath::resample(points.data(), points.size(), out);
    return Path(out, out + n);
}

Path GeometricRecognizer::rotateToZero(const Path& points) const {
    Path out = points;
    PathMath::rotateToZero(out.data(), out.size());
    return out;
}

Path GeometricRecognizer::rotateBy(const Path& points, float angle) const {
    Path out = points;
    PathMath::rotateBy(out.data(), out.size(), angle);
    return out;
}

Path GeometricRecognizer::scaleToSquare(const Path& points) const {
    Path out = points;
    PathMath::scaleToSquare(out.data(), out.size(), static_cast<float>(squareWidth),
                            static_cast<float>(squareHeight));
    return out;
}

Path GeometricRecognizer::translateToOrigin(const Path& points) const {
    Path out = points;
    PathMath::translateToOrigin(out.data(), out.size());
    return out;
}

engine::Vec2 GeometricRecognizer::centroid(const Path& points) const {
    return PathMath::centroid(points.data(), points.size());
}

engine::Rect GeometricRecognizer::boundingBox(const Path& points) const {
    return PathMath::boundingBox(points.data(), points.size());
}

float GeometricRecognizer::pathLength(const Path& points) const {
    return PathMath::pathLength(points.data(), points.size());
}

float GeometricRecognizer::pathDistance(const Path& a, const Path& b) const {
    // The call below gets only the length of a, so a shorter b would be read past its end.
    if (b.size() < a.size()) return std::numeric_limits<float>::quiet_NaN();
    return PathMath::pathDistance(a.data(), b.data(), a.size());
}

float GeometricRecognizer::distanceAtAngle(const Path& points, const GestureTemplate& aTemplate,
                                           float angle) const {
    return pathDistance(rotateBy(points, angle), aTemplate.points);
}

// Expects a path already normalised like the template, since nothing here resamples or scales it.
float GeometricRecognizer::distanceAtBestAngle(const Path& points,
                                               const GestureTemplate& aTemplate) const {
    // The same probes recognize() takes, one after the other.
    const double golden = goldenRatio;
    float a = -angleRange;
    float b = angleRange;
    float x1 = static_cast<float>(golden * a + (1.0 - golden) * b);
    float f1 = distanceAtAngle(points, aTemplate, x1);
    float x2 = static_cast<float>((1.0 - golden) * a + golden * b);
    float f2 = distanceAtAngle(points, aTemplate, x2);
    // Each pass keeps about 0.618 of the interval: from 10 wide it goes to 6.18, 3.82, 2.36 and
    // 1.46, so four passes at precision 2.
    while (std::fabs(b - a) > anglePrecision) {
        // The part right of x2 is dropped and the old x1 becomes the new x2, so a pass measures
        // only one new distance. From -5 to 5 the probes are -1.18 and 1.18; going left makes them
        // -2.64 and -1.18.
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = static_cast<float>(golden * a + (1.0 - golden) * b);
            f1 = distanceAtAngle(points, aTemplate, x1);
        } else {
            // Ties and NaN distances also come here. x1 must take over x2 before x2 is recomputed.
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = static_cast<float>((1.0 - golden) * a + golden * b);
            f2 = distanceAtAngle(points, aTemplate, x2);
        }
    }
    // Every pass keeps the smaller of its two distances, so without NaN this is the smallest of
    // all the probes.
    return f2 < f1 ? f2 : f1;
}

}  // namespace GestureRecognizer
