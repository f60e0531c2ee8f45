/*
 * Builds outlines on a cairo context and paints them. The context carries all the state: path
 * helpers add to its current path, and paint helpers use that path and leave their colour and line
 * width set unless they restore them. The fill helpers keep the path so that layers can be stacked
 * on one shape, so a caller must clear it before the next shape. The helpers that take their own
 * geometry, such as glow and shine, drop the path they find and leave none behind.
 */
#include "art/Draw.h"

#include <cmath>

namespace art {

void setColor(cairo_t* cr, const Rgb& color, double alpha) { cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A corner can't be larger than half the shorter side: a 10 x 4 box with radius 5 gets radius
    // 2, so its short ends become half circles.
    radius = std::min(radius, std::min(w, h) / 2.0);
    cairo_new_sub_path(cr);
    // Clockwise from the top right corner; cairo links each arc to the end of the one before,
    // which draws the straight sides.
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    // The scale squeezes a unit circle into the ellipse and is undone before any stroke, so that
    // the pen isn't stretched with it. Both radii must be non-zero, as cairo refuses a scale of
    // zero.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<Point>& points) {
    polyline(cr, points);
    cairo_close_path(cr);
}

void polyline(cairo_t* cr, const std::vector<Point>& points) {
    // Cuts the link to an earlier shape. A single point leaves a bare move, which strokes to
    // nothing.
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0) cairo_move_to(cr, points[i].x, points[i].y);
        else cairo_line_to(cr, points[i].x, points[i].y);
    }
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between tip and notch, starting at -90 degrees, which is up when y
        // points down. Five tips give ten corners, 36 degrees apart.
        double angle = -M_PI / 2 + i * M_PI / points;
        double r = i % 2 == 0 ? outer : inner;
        corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    polygon(cr, corners);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2.0;
    cairo_new_sub_path(cr);
    // Runs from the bottom tip up the left side to the notch, then mirrors that down the right.
    // With size 100, s is 50: the tip lies 47.5 below the centre, the notch 27.5 above.
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.25, cy + s * 0.65, cx - s * 1.0, cy + s * 0.25, cx - s * 1.0, cy - s * 0.3);
    cairo_curve_to(cr, cx - s * 1.0, cy - s * 0.85, cx - s * 0.3, cy - s * 1.0, cx, cy - s * 0.55);
    cairo_curve_to(cr, cx + s * 0.3, cy - s * 1.0, cx + s * 1.0, cy - s * 0.85, cx + s * 1.0, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 1.0, cy + s * 0.25, cx + s * 0.25, cy + s * 0.65, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void smoothClosed(cairo_t* cr, const std::vector<Point>& p) {
    const size_t n = p.size();
    // Too few points to enclose an area; the current path stays as it was.
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        // Neighbours wrap round the ends, which closes the curve without a corner. Adding n before
        // subtracting 1 keeps the unsigned index from underflowing at i = 0: with four points, p0
        // is then p[3].
        const Point& p0 = p[(i + n - 1) % n];
        const Point& p1 = p[i];
        const Point& p2 = p[(i + 1) % n];
        const Point& p3 = p[(i + 2) % n];
        // The tangent at p1 is half the step from p0 to p2, and a Bézier handle is a third of the
        // tangent, hence the 6. With p0.x = 0, p1.x = 5 and p2.x = 12 the first handle sits at x =
        // 7.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0, p2.x - (p3.x - p1.x) / 6.0,
                       p2.y - (p3.y - p1.y) / 6.0, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void fillAndOutline(cairo_t* cr, const Rgb& fill, const Rgb& outline, double width, double alpha) {
    setColor(cr, fill, alpha);
    // The fill goes first because the stroke straddles the edge: a width of 6 covers 3 pixels of
    // the fill and adds 3 outside. A width of 0 leaves the fill alone.
    cairo_fill_preserve(cr);
    if (width > 0) {
        setColor(cr, outline, alpha);
        cairo_set_line_width(cr, width);
        cairo_stroke_preserve(cr);
    }
}

void fillVertical(cairo_t* cr, const Rgb& top, const Rgb& bottom, double y0, double y1, double alpha) {
    // Both ends share x = 0, so the colour varies with y only; above y0 and below y1 the end
    // colours carry on.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // Drops this function's reference; the context holds its own as long as the gradient is its
    // source.
    cairo_pattern_destroy(gradient);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer, double innerAlpha,
                double outerAlpha) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(gradient, 0, inner.r, inner.g, inner.b, innerAlpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, outer.r, outer.g, outer.b, outerAlpha);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& color, double alpha) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r, r);
    // The same colour at both stops, so only the opacity falls off and the rim takes no other
    // tint.
    fillRadial(cr, cx, cy, r, color, color, alpha, 0.0);
    cairo_new_path(cr);
}

void doubleStroke(cairo_t* cr, const std::vector<Point>& points, const Rgb& fill, double fillWidth, const Rgb& outline,
                  double outlineWidth) {
    cairo_new_path(cr);
    polyline(cr, points);
    setColor(cr, outline);
    // This is the full width, not a margin: 14 under a fill of 10 shows 2 pixels on each side.
    cairo_set_line_width(cr, outlineWidth);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_set_line_width(cr, fillWidth);
    cairo_stroke(cr);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDegrees, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Turning after the move spins the ellipse about its own centre, clockwise for positive angles
    // as y points down.
    cairo_rotate(cr, angleDegrees * M_PI / 180.0);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, rx, ry);
    setColor(cr, WHITE, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace art
