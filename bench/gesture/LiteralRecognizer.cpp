/*
 * Scores a drawn stroke against stored templates by mean point-to-point distance. Templates and
 * strokes go through the same normalizePath(), which gives them equal point counts, one box size
 * and a centroid at the origin, so that point i of one can be compared with point i of the other.
 * recognize() then searches a range of rotations for each template and keeps the nearest. The
 * rotation setting is shared state read during normalizing, so it has to be chosen before
 * templates are added. The order of the float operations is part of the result, since scores are
 * compared with those of another recognizer.
 */
#include "LiteralRecognizer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gesture/SampleGestures.h"

// No fused multiply-adds (clang on arm64 would fuse): they change results in the last bit.
#ifdef __clang__
#pragma clang fp contract(off)
#endif

namespace GestureBaseline {

// The two bit_cast constants are given as bit patterns so that their last bit is fixed and no
// decimal rounding enters the scores.
LiteralRecognizer::LiteralRecognizer()
    : halfDiagonal(std::bit_cast<float>(std::uint32_t{0x4437935A})),
      angleRange(5.0f),
      anglePrecision(2.0f),
      goldenRatio(std::bit_cast<float>(std::uint32_t{0x3F1E377A})),
      numPointsInGesture(64),
      rotationInvariant(false),
      squareWidth(720),
      squareHeight(1280) {}

// Templates already stored keep the normalization they were added with; only later templates and
// strokes follow the new setting. Call this before loadTemplates() or addTemplate(), or the two
// sides are normalized differently.
void LiteralRecognizer::setRotationInvariance(bool ignoreRotation) {
    rotationInvariant = ignoreRotation;
    angleRange = ignoreRotation ? 45.0f : 5.0f;
}

// Appends to what is stored. A second call doubles the work but not the outcome, because
// recognize() keeps the first of equal distances.
void LiteralRecognizer::loadTemplates() {
    GestureRecognizer::SampleGestures samples;
    for (const GestureRecognizer::SampleGesture& sample : GestureRecognizer::SampleGestures::catalogue())
        addTemplate(sample.name, (samples.*sample.make)(), sample.symbolType);
}

void LiteralRecognizer::addTemplate(std::string name, Path points, GestureSymbolType symbolType) {
    points = normalizePath(points);
    templates.push_back(GestureTemplate(name, points, symbolType));
}

RecognitionResult LiteralRecognizer::recognize(Path points) {
    if (templates.empty()) return RecognitionResult("Unknown", 0.0, GestureRecognizer::Unknown);
    if (points.empty()) return RecognitionResult("None of Match", 1.0, GestureRecognizer::Unknown);
    for (engine::Vec2 point : points)
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return RecognitionResult("None of Match", 1.0, GestureRecognizer::Unknown);

    // The stroke is normalized once, after the guards, and the same points serve for every
    // template.
    points = normalizePath(points);
    float bestDistance = std::numeric_limits<float>::max();
    int indexOfBestMatch = -1;
    for (int i = 0; i < static_cast<int>(templates.size()); i++) {
        float distance = distanceAtBestAngle(points, templates[i]);
        // Strictly less: on a tie the earlier template wins, and a NaN distance fails the test, so
        // it is never chosen.
        if (distance < bestDistance) {
            bestDistance = distance;
            indexOfBestMatch = i;
        }
    }

    // Reached when no distance compared as smaller, as with a stroke of two or more identical
    // points: its interval is 0, resample() divides 0 by 0, and the NaN spreads to every distance.
    if (indexOfBestMatch == -1) return RecognitionResult("None of Match", 1.0, GestureRecognizer::Unknown);
    // Distance 0 scores 1, a distance of halfDiagonal scores 0, and a larger one goes negative;
    // nothing clamps it.
    float score = 1.0f - (bestDistance / halfDiagonal);
    return RecognitionResult(templates[indexOfBestMatch].name, score, templates[indexOfBestMatch].symbolType);
}

// The order matters: turning changes the bounding box, so it precedes scaling, and scaling moves
// the centroid, so centring comes last.
Path LiteralRecognizer::normalizePath(Path points) {
    points = resample(points);
    if (rotationInvariant) points = rotateToZero(points);
    points = scaleToSquare(points);
    points = translateToOrigin(points);
    return points;
}

Path LiteralRecognizer::resample(Path points) {
    Path newPoints;
    if (points.empty()) return newPoints;
    float interval = pathLength(points) / (numPointsInGesture - 1);
    float D = 0.0f;
    newPoints.push_back(points.front());
    for (int i = 1; i < static_cast<int>(points.size()); i++) {
        engine::Vec2 currentPoint = points[i];
        engine::Vec2 previousPoint = points[i - 1];
        float d = previousPoint.distance(currentPoint);
        if ((D + d) >= interval) {
            float qx = previousPoint.x + ((interval - D) / d) * (currentPoint.x - previousPoint.x);
            float qy = previousPoint.y + ((interval - D) / d) * (currentPoint.y - previousPoint.y);
            engine::Vec2 point(qx, qy);
            newPoints.push_back(point);
            // The new point becomes the previous point of the next turn, so the rest of a long
            // segment is cut further instead of being skipped.
            points.insert(points.begin() + i, point);
            D = 0.0f;
            // Guard: a full set of points ends the walk (it could otherwise grow for ever).
            if (static_cast<int>(newPoints.size()) == numPointsInGesture) break;
        } else {
            // A segment too short to finish the interval is carried over into the next one.
            D += d;
        }
    }
    // Rounding can leave the last sum just under the interval, giving 63 points; the stroke's end
    // then completes the set.
    if (static_cast<int>(newPoints.size()) == (numPointsInGesture - 1)) newPoints.push_back(points.back());
    return newPoints;
}

// Turns the path until the direction from its first point to its centroid lies along the positive
// x axis.
Path LiteralRecognizer::rotateToZero(Path points) {
    if (points.empty()) return points;
    engine::Vec2 c = centroid(points);
    float rotation = std::atan2(c.y - points[0].y, c.x - points[0].x);
    return rotateBy(points, -rotation);
}

Path LiteralRecognizer::rotateBy(Path points, float rotation) {
    engine::Vec2 c = centroid(points);
    float cosine = std::cos(rotation);
    float sine = std::sin(rotation);
    Path newPoints;
    for (engine::Vec2 point : points) {
        float newX = (point.x - c.x) * cosine - (point.y - c.y) * sine + c.x;
        float newY = (point.x - c.x) * sine + (point.y - c.y) * cosine + c.y;
        newPoints.push_back(engine::Vec2(newX, newY));
    }
    return newPoints;
}

// Each axis has its own factor, so proportions are not kept: a stroke 100 by 200 is multiplied by
// 7.2 in x and 6.4 in y.
Path LiteralRecognizer::scaleToSquare(Path points) {
    engine::Rect box = boundingBox(points);
    // A perfectly straight vertical or horizontal stroke has no extent on one axis. The tiny size
    // avoids dividing by zero, and the large shared offset it produces is subtracted again by
    // translateToOrigin(), up to rounding.
    if (box.size.width == 0.0f) box.size.width = 0.001f;
    if (box.size.height == 0.0f) box.size.height = 0.001f;
    Path newPoints;
    for (engine::Vec2 point : points) {
        float scaledX = point.x * (static_cast<float>(squareWidth) / box.size.width);
        float scaledY = point.y * (static_cast<float>(squareHeight) / box.size.height);
        newPoints.push_back(engine::Vec2(scaledX, scaledY));
    }
    return newPoints;
}

Path LiteralRecognizer::translateToOrigin(Path points) {
    engine::Vec2 c = centroid(points);
    Path newPoints;
    for (engine::Vec2 point : points) newPoints.push_back(engine::Vec2(point.x - c.x, point.y - c.y));
    return newPoints;
}

engine::Vec2 LiteralRecognizer::centroid(Path points) {
    float x = 0.0f;
    float y = 0.0f;
    for (engine::Vec2 point : points) {
        x += point.x;
        y += point.y;
    }
    x /= static_cast<float>(points.size());
    y /= static_cast<float>(points.size());
    return engine::Vec2(x, y);
}

// The limits start reversed so that the first point sets all four.
engine::Rect LiteralRecognizer::boundingBox(Path points) {
    float minX = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxY = -std::numeric_limits<float>::max();
    for (engine::Vec2 point : points) {
        if (point.x < minX) minX = point.x;
        if (point.x > maxX) maxX = point.x;
        if (point.y < minY) minY = point.y;
        if (point.y > maxY) maxY = point.y;
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

float LiteralRecognizer::pathLength(Path points) {
    float distance = 0.0f;
    for (int i = 1; i < static_cast<int>(points.size()); i++) distance += points[i - 1].distance(points[i]);
    return distance;
}

// Averages over the first path's points; extra points in the second are ignored.
float LiteralRecognizer::pathDistance(Path pts1, Path pts2) {
    // Guard: a shorter second path cannot be compared.
    if (pts2.size() < pts1.size()) return std::numeric_limits<float>::quiet_NaN();
    float distance = 0.0f;
    for (int i = 0; i < static_cast<int>(pts1.size()); i++) distance += pts1[i].distance(pts2[i]);
    return distance / static_cast<float>(pts1.size());
}

float LiteralRecognizer::distanceAtAngle(Path points, GestureTemplate aTemplate, float rotation) {
    Path newPoints = rotateBy(points, rotation);
    return pathDistance(newPoints, aTemplate.points);
}

// Golden-section search for the rotation with the least distance. Each round keeps about 0.618 of
// the range, so the default width of 10 falls to 6.18, 3.82, 2.36 and 1.46, and stops below the
// precision of 2 after four rounds.
float LiteralRecognizer::distanceAtBestAngle(Path points, GestureTemplate aTemplate) {
    float startRange = -angleRange;
    float endRange = angleRange;
    double phi = goldenRatio;
    float x1 = static_cast<float>(phi * startRange + (1.0 - phi) * endRange);
    float f1 = distanceAtAngle(points, aTemplate, x1);
    float x2 = static_cast<float>((1.0 - phi) * startRange + phi * endRange);
    float f2 = distanceAtAngle(points, aTemplate, x2);
    while (std::fabs(endRange - startRange) > anglePrecision) {
        // The surviving probe is reused, so a round costs one new distance. Equal or NaN distances
        // take the else branch, which narrows the range too, so the loop still ends.
        if (f1 < f2) {
            endRange = x2;
            x2 = x1;
            f2 = f1;
            x1 = static_cast<float>(phi * startRange + (1.0 - phi) * endRange);
            f1 = distanceAtAngle(points, aTemplate, x1);
        } else {
            startRange = x1;
            x1 = x2;
            f1 = f2;
            x2 = static_cast<float>((1.0 - phi) * startRange + phi * endRange);
            f2 = distanceAtAngle(points, aTemplate, x2);
        }
    }
    return (f2 < f1) ? f2 : f1;
}

}  // namespace GestureBaseline
