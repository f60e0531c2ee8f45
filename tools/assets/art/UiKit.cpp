/*
 * Paints menu pieces as layered cairo paths, working from back to front: a shadow or dark rim
 * first, then the gradient body and its ink outline, then details such as grain, studs or a gloss
 * patch. A later layer hides part of an earlier one, so the drawing order is part of the result.
 * Nearly all the functions wrap themselves in cairo_save and cairo_restore, which keeps colour and
 * line width from leaking to the caller. The current path is not covered by that pair, so stale
 * paths are dropped explicitly with cairo_new_path.
 */
#include "art/UiKit.h"

#include <cmath>

#include "art/Draw.h"
#include "art/Palette.h"

namespace art {

// The lowest pixels are kept for the shadow. With h = 100 the shadow spans y+4 to y+100 and the
// wood y+1 to y+95, so 5 pixels of shadow show below the board.
void drawBoard(cairo_t* cr, double x, double y, double w, double h, double border) {
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, x + 2, y + 4, w - 4, h - 4, border * 1.4);
    setColor(cr, BLACK, 0.25);
    cairo_fill(cr);
    roundedRect(cr, x + 1, y + 1, w - 2, h - 6, border * 1.4);
    // The stroke below outlines this same rectangle, so it relies on the path still being there
    // after the fill.
    fillVertical(cr, Rgb::hex(0xB07A45), Rgb::hex(0x7A4E27), y, y + h);
    setColor(cr, INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // wood grain
    setColor(cr, Rgb::hex(0x5E3A1A), 0.35);
    cairo_set_line_width(cr, 1.2);
    // Grain lines are 9 pixels apart and cross the whole board; the parchment drawn later covers
    // the middle. With border 16 and h = 100 they run from y+6.4 to y+87.4. They share one path
    // and one stroke, so the translucent colour is laid down once.
    for (double gy = y + border * 0.4; gy < y + h - 6; gy += 9) {
        cairo_move_to(cr, x + 6, gy);
        cairo_curve_to(cr, x + w * 0.3, gy + 2, x + w * 0.7, gy - 2, x + w - 6, gy + 1);
    }
    cairo_stroke(cr);
    roundedRect(cr, x + border, y + border, w - 2 * border, h - 6 - 2 * border, border * 0.8);
    fillVertical(cr, Rgb::hex(0xFFF8E1), Rgb::hex(0xF3DFB0), y + border, y + h - border);
    setColor(cr, Rgb::hex(0x6B4423));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // Each stud sits within the wooden frame: with border 16 its centre is 8.8 pixels in and its
    // radius 3.52, so it covers 5.3 to 12.3.
    for (double cx : {x + border * 0.55, x + w - border * 0.55}) {
        for (double cy : {y + border * 0.55, y + h - 6 - border * 0.55}) {
            ellipse(cr, cx, cy, border * 0.22, border * 0.22);
            fillAndOutline(cr, Rgb::hex(0xE9C46A), INK, 1.0);
            // Keeps the next stud from being joined to a path left by this one.
            cairo_new_path(cr);
        }
    }
    cairo_restore(cr);
}

void drawRibbon(cairo_t* cr, double x, double y, double w, double h, const Rgb& color) {
    cairo_save(cr);
    // With h = 40 the fold is 20: the band starts 20 pixels in, while the tails reach 32 pixels
    // in, so 12 pixels stay tucked behind it. The tails hang to y+46, below the given rectangle.
    const double fold = h * 0.5;
    cairo_new_path(cr);
    polygon(cr, {{x, y + h * 0.25}, {x + fold * 1.6, y + h * 0.25}, {x + fold * 1.6, y + h * 1.15}, {x, y + h * 1.15},
                 {x + fold * 0.6, y + h * 0.7}});
    polygon(cr, {{x + w, y + h * 0.25}, {x + w - fold * 1.6, y + h * 0.25}, {x + w - fold * 1.6, y + h * 1.15},
                 {x + w, y + h * 1.15}, {x + w - fold * 0.6, y + h * 0.7}});
    fillAndOutline(cr, color.darker(0.3), INK, 2.0);
    cairo_new_path(cr);
    roundedRect(cr, x + fold, y, w - 2 * fold, h, 6);
    fillVertical(cr, color.lighter(0.25), color.darker(0.1), y, y + h);
    setColor(cr, INK);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawButton(cairo_t* cr, double x, double y, double w, double h, const Rgb& color, bool pressed) {
    cairo_save(cr);
    // The corner radius follows the height up to about 52 pixels, then stays at 22.
    const double r = std::min(h * 0.42, 22.0);
    // Depth decides how much dark rim shows under the face. For h = 60 the raised face spans y+3
    // to y+51, the pressed one y+6 to y+58, over a rim ending at y+59.
    const double depth = pressed ? 2.0 : 6.0;
    const Rgb face = pressed ? color.darker(0.15) : color;
    cairo_new_path(cr);
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
    setColor(cr, face.darker(0.45));
    cairo_fill_preserve(cr);
    setColor(cr, INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, x + 3, y + 3 + (pressed ? 3 : 0), w - 6, h - 6 - depth, r * 0.9);
    fillVertical(cr, face.lighter(0.35), face, y, y + h - depth);
    cairo_new_path(cr);
    roundedRect(cr, x + 9, y + 6 + (pressed ? 3 : 0), w - 18, (h - depth) * 0.32, r * 0.6);
    setColor(cr, WHITE, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawRoundButton(cairo_t* cr, double cx, double cy, double r, const Rgb& color, bool pressed) {
    cairo_save(cr);
    const Rgb face = pressed ? color.darker(0.15) : color;
    cairo_new_path(cr);
    ellipse(cr, cx, cy + 2, r, r);
    setColor(cr, face.darker(0.45));
    cairo_fill_preserve(cr);
    setColor(cr, INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Raising the face by 2 over a rim lowered by 2 gives the thickness. With r = 20 the rim ends
    // at cy+22, the raised face at cy+14 and the pressed one at cy+16.
    ellipse(cr, cx, cy - (pressed ? 0 : 2), r - 3, r - 4);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.4, r * 1.3, face.lighter(0.4), face.darker(0.05));
    cairo_new_path(cr);
    shine(cr, cx - r * 0.3, cy - r * 0.45, r * 0.4, r * 0.2, -25, 0.45);
    cairo_restore(cr);
}

void drawCoin(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r, r);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, Rgb::hex(0xFFF3BF), GOLD_DARK);
    setColor(cr, INK);
    // Line widths scale with the coin but have a floor, so small coins keep visible rings: r = 10
    // gives 1.2 here, r = 30 gives 3.
    cairo_set_line_width(cr, std::max(1.2, r * 0.1));
    cairo_stroke(cr);
    ellipse(cr, cx, cy, r * 0.72, r * 0.72);
    setColor(cr, GOLD_DARK, 0.9);
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    star(cr, cx, cy + r * 0.04, r * 0.5, r * 0.22, 5);
    setColor(cr, Rgb::hex(0xFFE066));
    cairo_fill_preserve(cr);
    setColor(cr, GOLD_DARK);
    cairo_set_line_width(cr, std::max(0.8, r * 0.06));
    cairo_stroke(cr);
    shine(cr, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.14, -30, 0.6);
    cairo_restore(cr);
}

void drawTick(cairo_t* cr, double cx, double cy, double size, const Rgb& color) {
    const double s = size / 2.0;
    // The extra 5 leaves a 2.5 pixel outline on each side at any size.
    doubleStroke(cr, {{cx - s * 0.75, cy}, {cx - s * 0.2, cy + s * 0.6}, {cx + s * 0.8, cy - s * 0.65}}, color,
                 size * 0.2, INK, size * 0.2 + 5);
}

void drawCross(cairo_t* cr, double cx, double cy, double size, const Rgb& color) {
    const double s = size * 0.38;
    cairo_save(cr);
    // Both arms are stroked together in each pass, all ink before any colour, so one arm's outline
    // never cuts across the other.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s, cy - s);
        cairo_line_to(cr, cx + s, cy + s);
        cairo_move_to(cr, cx + s, cy - s);
        cairo_line_to(cr, cx - s, cy + s);
        setColor(cr, pass == 0 ? INK : color);
        cairo_set_line_width(cr, pass == 0 ? size * 0.22 + 5 : size * 0.22);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawGear(cairo_t* cr, double cx, double cy, double r, const Rgb& color) {
    cairo_save(cr);
    cairo_new_path(cr);
    const int teeth = 8;
    // Four points make one tooth: two at r, then two at 0.78 r. The 32 points are 11.25 degrees
    // apart.
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * M_PI / (teeth * 4);
        double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.78;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    fillAndOutline(cr, color, INK, 2.0);
    cairo_new_path(cr);
    // The hub is a darker disc painted on top, not a hole, so the background does not show
    // through.
    ellipse(cr, cx, cy, r * 0.35, r * 0.35);
    fillAndOutline(cr, color.darker(0.4), INK, 2.0);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawSlot(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_new_path(cr);
    // A radius of half the height gives round ends.
    roundedRect(cr, x, y, w, h, h / 2);
    fillVertical(cr, Rgb::hex(0x2B1B17), Rgb::hex(0x5C4033), y, y + h);
    setColor(cr, INK);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace art
