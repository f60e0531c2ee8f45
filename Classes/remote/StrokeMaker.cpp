/*
 * Turns a template into a finger-like stroke: it is fitted to the box, given evenly spaced points,
 * tilted, and then shaken point by point. The symbol overload only looks the template up and
 * passes it on, so a symbol without one flows through as an empty path. Nothing is kept between
 * calls, since the noise is rebuilt from the seed each time.
 */
#include "remote/StrokeMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gesture/SampleGestures.h"
#include "remote/SeededNoise.h"

namespace strokemaker {

namespace {

using engine::Vec2;
using GestureRecognizer::Path;

// Reads points[0], so the path must not be empty; makeStroke checks that first.
Path fitted(const Path& points, const engine::Rect& box) {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float width = maxX - minX;
    const float height = maxY - minY;
    // The larger side fills the box; a straight line has only one side to fit.
    float scale = 0.0f;
    if (width > 0.0f && height > 0.0f) {
        // The smaller ratio keeps the other side inside: a 200 by 100 template in a 300 by 300 box
        // has ratios 1.5 and 3 and comes out 300 by 150.
        scale = std::min(box.size.width / width, box.size.height / height);
    } else if (width > 0.0f) {
        scale = box.size.width / width;
    } else if (height > 0.0f) {
        scale = box.size.height / height;
    }
    const Vec2 from((minX + maxX) / 2, (minY + maxY) / 2);
    const Vec2 to(box.getMidX(), box.getMidY());
    Path out;
    out.reserve(points.size());
    // When all points share one place, scale is still 0 and each lands on the box's centre.
    for (const Vec2& p : points) out.push_back(to + (p - from) * scale);
    return out;
}

/// One point every `spacing` units along the path, its first and last points included.
Path resampled(const Path& points, float spacing) {
    Path out{points.front()};
    float carried = 0.0f;  // distance walked since the last point put out
    for (size_t i = 1; i < points.size(); ++i) {
        Vec2 from = points[i - 1];
        const Vec2 to = points[i];
        float left = from.distance(to);
        // carried is below spacing whenever a segment starts, so left is above 0 in here and can
        // be divided by. With spacing 10 and segments of 4 and 13, the second puts out a point
        // after 6 and carries 7 on.
        while (carried + left >= spacing) {
            const float step = spacing - carried;
            from = from + (to - from) * (step / left);
            out.push_back(from);
            left -= step;
            carried = 0.0f;
        }
        carried += left;
    }
    if (out.back().distance(points.back()) > 0.0f) out.push_back(points.back());
    return out;
}

}  // namespace

Path templatePath(GestureRecognizer::GestureSymbolType symbol) {
    const GestureRecognizer::SampleGestures maker;
    for (const GestureRecognizer::SampleGesture& entry : GestureRecognizer::SampleGestures::catalogue()) {
        if (entry.symbolType == symbol) return (maker.*entry.make)();
    }
    return {};
}

Path makeStroke(const Path& points, const engine::Rect& box, const StrokeStyle& style) {
    if (points.empty()) return {};
    // With a spacing of 0 the walk would never get shorter and its loop would not end, hence the
    // 1.
    Path stroke = resampled(fitted(points, box), style.spacing > 0.0f ? style.spacing : 1.0f);
    SeededNoise noise(style.seed);
    const float side = noise.next() < 0.0f ? -1.0f : 1.0f;
    // For noise from -1 to 1 the factor runs from 0.5 to 1, so a tilt of 6 turns the stroke by 3
    // to 6 degrees.
    const float degrees = side * style.tilt * (0.75f + 0.25f * noise.next());
    const float turn = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const Vec2 centre(box.getMidX(), box.getMidY());
    for (Vec2& p : stroke) {
        const Vec2 d = p - centre;
        p = centre + Vec2(d.x * c - d.y * s, d.x * s + d.y * c) + Vec2(noise.next(), noise.next()) * style.jitter;
    }
    return stroke;
}

Path makeStroke(GestureRecognizer::GestureSymbolType symbol, const engine::Rect& box, const StrokeStyle& style) {
    return makeStroke(templatePath(symbol), box, style);
}

std::string strokeCommand(const Path& stroke) {
    std::string command = "stroke";
    char number[64];
    for (const Vec2& p : stroke) {
        std::snprintf(number, sizeof number, " %.1f,%.1f", double(p.x), double(p.y));
        command += number;
    }
    return command;
}

}  // namespace strokemaker
