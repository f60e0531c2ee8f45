/*
 * Turns text into polylines and strokes them with cairo. A table, built on first use, holds the
 * centre lines of each known character; layOut scales them to the wanted height and sets them side
 * by side, and drawText strokes the result as one path. The width functions do not lay anything
 * out but repeat layOut's advance as a formula, so the two must change together or centred text
 * drifts.
 */
#include "art/StrokeFont.h"

#include <cmath>
#include <map>
#include <vector>

#include "art/Draw.h"

namespace art {

namespace {

using Stroke = std::vector<Point>;
using Glyph = std::vector<Stroke>;

// Every character advances by this width, narrow ones too. Points may stick out a little, as the
// tail of 'Q' does at (6.3, 10.3).
constexpr double GLYPH_WIDTH = 6.0;
constexpr double GLYPH_HEIGHT = 10.0;

/// Points of an elliptic arc on the glyph grid; angles in degrees, 0 to the right, 90 down.
Stroke arc(double cx, double cy, double rx, double ry, double from, double to, int steps = 16) {
    Stroke points;
    // Both ends are included, so 16 steps give 17 points. Angles may pass 360 or run backwards,
    // which lets a glyph choose its direction and start: 200 to 450 goes clockwise over the top
    // and ends at the bottom.
    for (int i = 0; i <= steps; ++i) {
        double a = (from + (to - from) * i / steps) * M_PI / 180.0;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}

Stroke join(Stroke a, const Stroke& b) {
    // The lists become one polyline, so a gap between the end of a and the start of b is drawn as
    // a straight line.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::map<char, Glyph>& glyphs() {
    // Grid y runs from 0 at the top of a letter to 10 at its foot. Outer braces hold strokes,
    // inner ones the points of a stroke; the pen lifts between strokes.
    static const std::map<char, Glyph> table = [] {
        std::map<char, Glyph> g;
        g['0'] = {arc(3, 5, 3, 5, 0, 360, 28)};
        g['1'] = {{{1.2, 2.2}, {3.6, 0.0}, {3.6, 10.0}}};
        g['2'] = {join(arc(3, 3, 2.9, 3, 200, 360), {{5.6, 4.6}, {0.2, 10.0}, {6.0, 10.0}})};
        // The upper bowl ends at (3, 5.2) and the lower one starts at (3, 4.8), so the join adds
        // just a short link at the waist.
        g['3'] = {join(arc(3, 2.6, 2.7, 2.6, 200, 450), arc(3, 7.4, 3, 2.6, 270, 520))};
        g['4'] = {{{4.4, 10.0}, {4.4, 0.0}, {0.0, 7.0}, {6.0, 7.0}}};
        g['5'] = {join({{5.6, 0.0}, {0.9, 0.0}, {0.5, 4.3}}, arc(2.9, 6.9, 3.1, 3.1, 225, 500))};
        // Backwards from the upper right over the top to the left side at (1, 4), then a full ring
        // that starts and ends at its own left edge.
        g['6'] = {join(arc(3.6, 4.0, 2.6, 4.0, 300, 180), arc(3, 7.1, 3, 2.9, 180, 540))};
        g['7'] = {{{0.0, 0.0}, {6.0, 0.0}, {2.2, 10.0}}};
        g['8'] = {arc(3, 2.6, 2.6, 2.6, 90, 450), arc(3, 7.4, 3, 2.6, -90, 270)};
        g['9'] = {join(arc(3, 2.9, 3, 2.9, 0, 360), arc(2.4, 6.0, 3.6, 4.0, 0, 120))};
        g['A'] = {{{0, 10}, {3, 0}, {6, 10}}, {{1.0, 6.6}, {5.0, 6.6}}};
        g['B'] = {join(join({{0, 5}, {0, 0}, {3.4, 0}}, arc(3.4, 2.5, 2.3, 2.5, -90, 90)),
                       join({{0, 5}, {3.8, 5}}, join(arc(3.8, 7.5, 2.2, 2.5, -90, 90), {{0, 10}, {0, 5}})))};
        // Negative sweep: from the upper right over the top and the left to the lower right,
        // leaving the right side open.
        g['C'] = {arc(3.3, 5, 3, 5, -45, -315)};
        g['D'] = {join({{2.4, 10}, {0, 10}, {0, 0}, {2.4, 0}}, arc(2.4, 5, 3.6, 5, -90, 90))};
        g['E'] = {{{6, 0}, {0, 0}, {0, 10}, {6, 10}}, {{0, 5}, {4.6, 5}}};
        g['F'] = {{{6, 0}, {0, 0}, {0, 10}}, {{0, 5}, {4.6, 5}}};
        g['G'] = {arc(3.3, 5, 3, 5, -45, -360), {{3.6, 5.2}, {6.3, 5.2}}};
        g['H'] = {{{0, 0}, {0, 10}}, {{6, 0}, {6, 10}}, {{0, 5}, {6, 5}}};
        g['I'] = {{{3, 0}, {3, 10}}, {{1.2, 0}, {4.8, 0}}, {{1.2, 10}, {4.8, 10}}};
        g['J'] = {join({{5, 0}, {5, 7}}, arc(2.6, 7.2, 2.4, 2.8, 0, 180))};
        g['K'] = {{{0, 0}, {0, 10}}, {{5.8, 0}, {0, 6.2}}, {{1.9, 4.6}, {6, 10}}};
        g['L'] = {{{0, 0}, {0, 10}, {5.6, 10}}};
        g['M'] = {{{0, 10}, {0, 0}, {3, 6}, {6, 0}, {6, 10}}};
        g['N'] = {{{0, 10}, {0, 0}, {6, 10}, {6, 0}}};
        g['O'] = {arc(3, 5, 3, 5, 0, 360, 28)};
        g['P'] = {join({{0, 10}, {0, 0}, {3.4, 0}}, join(arc(3.4, 2.8, 2.6, 2.8, -90, 90), {{0, 5.6}}))};
        g['Q'] = {arc(3, 5, 3, 5, 0, 360, 28), {{3.8, 7.0}, {6.3, 10.3}}};
        g['R'] = {join({{0, 10}, {0, 0}, {3.4, 0}}, join(arc(3.4, 2.8, 2.6, 2.8, -90, 90), {{0, 5.6}})),
                  {{2.8, 5.6}, {6, 10}}};
        // The bowls turn in opposite directions, the upper one anticlockwise and the lower one
        // clockwise, which makes the double bend.
        g['S'] = {join(arc(3, 2.6, 2.8, 2.6, -20, -270), arc(3, 7.4, 3, 2.6, -90, 160))};
        g['T'] = {{{0, 0}, {6, 0}}, {{3, 0}, {3, 10}}};
        // From 180 down to 0 the arc passes 90, the bottom, as y points down.
        g['U'] = {join(join({{0, 0}, {0, 7}}, arc(3, 7, 3, 3, 180, 0)), {{6, 0}})};
        g['V'] = {{{0, 0}, {3, 10}, {6, 0}}};
        g['W'] = {{{0, 0}, {1.5, 10}, {3, 3.6}, {4.5, 10}, {6, 0}}};
        g['X'] = {{{0, 0}, {6, 10}}, {{6, 0}, {0, 10}}};
        g['Y'] = {{{0, 0}, {3, 5}, {6, 0}}, {{3, 5}, {3, 10}}};
        g['Z'] = {{{0, 0}, {6, 0}, {0, 10}, {6, 10}}};
        g['!'] = {{{3, 0}, {3, 6.4}}, {{3, 9.6}, {3, 9.7}}};
        g['.'] = {{{3, 9.6}, {3, 9.7}}};
        g['+'] = {{{3, 2}, {3, 8}}, {{0, 5}, {6, 5}}};
        g['-'] = {{{1, 5}, {5, 5}}};
        g['*'] = {{{1, 2.5}, {5, 7.5}}, {{5, 2.5}, {1, 7.5}}};
        g['>'] = {{{0.5, 1}, {5.5, 5}, {0.5, 9}}};
        g[' '] = {};
        return g;
    }();
    return table;
}

/// Centre lines of every glyph of `text`, in pixels, with the text's letter box at (x, y).
std::vector<Stroke> layOut(const std::string& text, double x, double y, double height, const TextStyle& style) {
    const double unit = height / GLYPH_HEIGHT;
    std::vector<Stroke> strokes;
    double pen = x;
    for (char c : text) {
        auto found = glyphs().find(c);
        // A character without a glyph, such as a small letter, draws nothing but still takes its
        // place, as textWidth counts it too.
        if (found != glyphs().end()) {
            for (const Stroke& stroke : found->second) {
                Stroke placed;
                for (const Point& p : stroke) placed.push_back({pen + p.x * unit, y + p.y * unit});
                strokes.push_back(std::move(placed));
            }
        }
        // At height 50 with the default spacing the pen moves 30 for the letter and 11 for the
        // gap.
        pen += GLYPH_WIDTH * unit + style.spacing * height;
    }
    return strokes;
}

}  // namespace

double textWidth(const std::string& text, double height, const TextStyle& style) {
    // Without this, n - 1 would give an empty text the width of minus one gap.
    if (text.empty()) return 0.0;
    const double n = double(text.size());
    // There is no gap after the last letter: three letters at height 50 with default spacing
    // measure 90 + 22 = 112.
    return n * GLYPH_WIDTH * height / GLYPH_HEIGHT + (n - 1) * style.spacing * height;
}

double inkWidth(const std::string& text, double height, const TextStyle& style) {
    // Half a stroke and one outline stick out on each side. With the defaults at height 50 that
    // adds 8.5 + 6 to textWidth.
    return textWidth(text, height, style) + style.weight * height + 2 * style.outlineWidth;
}

void drawText(cairo_t* cr, const std::string& text, double x, double yTop, double height, const TextStyle& style) {
    const std::vector<Stroke> strokes = layOut(text, x, yTop, height, style);
    const double width = style.weight * height;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    // All letters share one path, so no letter's outline can cover the fill of its neighbour.
    for (const Stroke& stroke : strokes) polyline(cr, stroke);
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // The outline lies under the fill and must reach past it on both sides, hence twice its
        // width.
        cairo_set_line_width(cr, width + 2 * style.outlineWidth);
        cairo_stroke_preserve(cr);
    }
    if (style.gradient) {
        // Spans the letter box, so all letters shade alike; stroke edges beyond it keep the end
        // colours.
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, yTop, 0, yTop + height);
        cairo_pattern_add_color_stop_rgb(gradient, 0, style.fill.r, style.fill.g, style.fill.b);
        cairo_pattern_add_color_stop_rgb(gradient, 1, style.fillBottom.r, style.fillBottom.g, style.fillBottom.b);
        cairo_set_source(cr, gradient);
        cairo_pattern_destroy(gradient);
    } else {
        setColor(cr, style.fill);
    }
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawTextCentered(cairo_t* cr, const std::string& text, double cx, double cy, double height,
                      const TextStyle& style) {
    // Centres the letter box, not the ink; strokes and outline overhang it equally on opposite
    // sides.
    drawText(cr, text, cx - textWidth(text, height, style) / 2.0, cy - height / 2.0, height, style);
}

}  // namespace art
