/*
 * Builds the glove from overlapping outlined shapes, laid from back to front in a local space
 * whose origin is the fingertip.
 */
#include "pictures/Hand.h"

#include <cmath>

#include "art/Draw.h"

namespace pictures {

void drawPointingHand(cairo_t* cr, double tipX, double tipY, double scale) {
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_scale(cr, scale, scale);
    // The fingertip is the origin, so neither the turn nor the scale moves it from (tipX, tipY).
    // Minus 35 degrees tips the upright finger to the left.
    cairo_rotate(cr, -35 * M_PI / 180);
    const art::Rgb glove = art::Rgb::hex(0xFFFFFF), shade = art::Rgb::hex(0xDEE2E6);
    art::roundedRect(cr, -10, 84, 46, 18, 6);  // cuff
    art::fillAndOutline(cr, art::Rgb::hex(0x74C0FC), art::INK, 3);
    cairo_new_path(cr);
    art::ellipse(cr, -15, 62, 9, 15);  // thumb
    art::fillAndOutline(cr, glove, art::INK, 3);
    cairo_new_path(cr);
    art::roundedRect(cr, -13, 36, 48, 52, 15);  // palm
    art::fillVertical(cr, glove, shade, 36, 88);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double y : {44.0, 58.0, 72.0}) {  // curled fingers
        art::ellipse(cr, 32, y, 11, 8);
        art::fillAndOutline(cr, glove, art::INK, 3);
        cairo_new_path(cr);
    }
    // Comes last, so that it hides the palm's upper edge from y 36 down and reads as one finger.
    art::roundedRect(cr, -9, 0, 19, 56, 9.5);  // index finger
    art::fillVertical(cr, glove, shade, 0, 56);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace pictures
