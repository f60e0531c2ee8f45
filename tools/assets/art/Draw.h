#pragma once
// Path and paint helpers shared by every picture of the pack. All take cairo's pixel space (y down).

#include <cairo.h>

#include <vector>

#include "art/Color.h"

namespace art {

struct Point {
    double x = 0.0, y = 0.0;
};

void setColor(cairo_t* cr, const Rgb& color, double alpha = 1.0);

// --- paths (each starts a new sub-path; none fills or strokes) ----------------------------------------
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, const std::vector<Point>& points);
void polyline(cairo_t* cr, const std::vector<Point>& points);
/// A star of `points` tips, the first pointing up.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
/// A heart whose bounding box is `size` wide, centred on (cx, cy).
void heart(cairo_t* cr, double cx, double cy, double size);
/// A smooth closed curve through `points` (Catmull-Rom turned into Béziers).
void smoothClosed(cairo_t* cr, const std::vector<Point>& points);

// --- paint ------------------------------------------------------------------------------------------
/// Fills the current path (keeping it) with `fill` and strokes it with `outline` of `width`.
void fillAndOutline(cairo_t* cr, const Rgb& fill, const Rgb& outline, double width, double alpha = 1.0);
/// Fills the current path (keeping it) with a vertical gradient from `top` at y0 to `bottom` at y1.
void fillVertical(cairo_t* cr, const Rgb& top, const Rgb& bottom, double y0, double y1, double alpha = 1.0);
/// Fills the current path (keeping it) with a radial gradient: `inner` at (cx, cy), `outer` at radius r.
void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer,
                double innerAlpha = 1.0, double outerAlpha = 1.0);
/// A soft round glow: `color` at the centre fading to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& color, double alpha = 1.0);
/// Strokes `points` as an open line twice: a wide `outline`, then the `fill` colour on top.
void doubleStroke(cairo_t* cr, const std::vector<Point>& points, const Rgb& fill, double fillWidth,
                  const Rgb& outline, double outlineWidth);
/// The shine every glossy object has: a white ellipse, rotated, at low opacity.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDegrees, double alpha);

}  // namespace art
