#pragma once
// The white pointing glove of the tutorial and the intro.

#include <cairo.h>

namespace pictures {

/// The glove with its fingertip at (tipX, tipY), pointing up and to the left; `scale` 1 is about 100
/// pixels across.
void drawPointingHand(cairo_t* cr, double tipX, double tipY, double scale);

}  // namespace pictures
