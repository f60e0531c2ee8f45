/*
 * Draws a gesture symbol from the recognizer's own template, so picture and expected gesture share
 * one shape. The template is fitted into a square of pixels, then stroked with an outline and, if
 * the style asks, a dot marking where the stroke begins.
 */
#include "art/SymbolShapes.h"

#include <algorithm>
#include <stdexcept>

#include "gesture/SampleGestures.h"

namespace art {

namespace {

/// The first template of each symbol in the recognizer's catalogue: the clean, generated shapes come
/// before the hand-drawn variants there.
GestureRecognizer::Path firstTemplate(int symbol) {
    // The catalogue holds pointers to member functions, which need an object to be called on.
    GestureRecognizer::SampleGestures samples;
    for (const auto& entry : GestureRecognizer::SampleGestures::catalogue()) {
        if (static_cast<int>(entry.symbolType) == symbol) return (samples.*entry.make)();
    }
    throw std::runtime_error("no template for symbol " + std::to_string(symbol));
}

}  // namespace

int symbolCount() { return GestureRecognizer::kGestureSymbolCount; }

std::vector<Point> symbolStroke(int symbol, double cx, double cy, double size) {
    const GestureRecognizer::Path path = firstTemplate(symbol);
    // The bounds start from the first point, so a template must not be empty.
    double minX = path[0].x, maxX = path[0].x, minY = path[0].y, maxY = path[0].y;
    for (const auto& p : path) {
        minX = std::min(minX, double(p.x));
        maxX = std::max(maxX, double(p.x));
        minY = std::min(minY, double(p.y));
        maxY = std::max(maxY, double(p.y));
    }
    const double spanX = maxX - minX, spanY = maxY - minY;
    // One scale for both axes keeps the proportions: a 200 x 100 template at size 50 is scaled by
    // 0.25 to 50 x 25.
    const double scale = size / std::max(spanX, spanY);
    const double midX = (minX + maxX) / 2.0, midY = (minY + maxY) / 2.0;
    std::vector<Point> points;
    points.reserve(path.size());
    // Templates are in the game's space (y up); pictures count y downwards.
    for (const auto& p : path) points.push_back({cx + (p.x - midX) * scale, cy - (p.y - midY) * scale});
    return points;
}

void drawSymbol(cairo_t* cr, int symbol, double cx, double cy, double size, const SymbolStyle& style) {
    const std::vector<Point> points = symbolStroke(symbol, cx, cy, size);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The style gives the outline per side, while doubleStroke takes a full width: 10 with an
    // outline of 3 becomes 16.
    doubleStroke(cr, points, style.fill, style.width, style.outline, style.width + 2 * style.outlineWidth);
    if (style.startDot) {
        // Sized to stand out from the line: width 10 and outline 4 give a radius of 9.5, against 9
        // for half the outlined line.
        const double r = style.width * 0.75 + style.outlineWidth * 0.5;
        cairo_new_path(cr);
        ellipse(cr, points.front().x, points.front().y, r, r);
        fillAndOutline(cr, style.dot, style.outline, std::max(1.0, style.outlineWidth * 0.8));
        // The paint helper keeps the dot's path and cairo_restore doesn't drop it, so it would
        // leak into the caller's next shape.
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

}  // namespace art
