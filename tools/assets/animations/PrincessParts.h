#pragma once
// The princess's parts (she faces left; the game mirrors her to walk right): the gown's skirt from the
// waist, the bodice up to the neck, an arm from the shoulder, the head from the neck. The princess
// animations rig them; the intro draws her whole.

#include <cairo.h>

namespace animations {

void drawSkirt(cairo_t* cr);       // 90 x 78, pivot (45, 4)
void drawBodice(cairo_t* cr);      // 44 x 40, pivot (22, 38)
void drawPrincessArm(cairo_t* cr); // 15 x 46, pivot (7.5, 4)
void drawPrincessHead(cairo_t* cr, bool crying);  // 64 x 76, pivot (30, 70)
void drawTear(cairo_t* cr);        // 12 x 16, pivot (6, 2)

/// The princess standing, feet at (cx, feetY), `scale` 1 being 172 pixels tall; `alarmed` raises her
/// arms; `mirrored` makes her face right.
void drawPrincessFigure(cairo_t* cr, double cx, double feetY, double scale, bool alarmed, bool mirrored = false);

}  // namespace animations
