#pragma once
// The body parts of the three orcs (thin orc, warlock, fat orc), drawn so that each hangs from its
// joint: torso from the hips, head from the neck, arms from the shoulders (fists up, holding the
// balloon string), legs from the hips. The orc animations rig them; the intro reuses them.

#include <cairo.h>

#include "art/Color.h"

namespace animations {

enum class OrcKind { THIN, WARLOCK, FAT };
enum class OrcFace { NORMAL, SHOCKED, DAZED };

struct OrcLook {
    art::Rgb skin, skinShade;
    art::Rgb cloth, clothShade, trim;
    double torsoWidth, torsoHeight, headSize, armWidth, legLength;
    double gripX;  ///< the fists hold the balloon bar this far left and right of the middle
};

/// Where the balloon string starts, in bone space: the middle of the bar the orc hangs from.
inline constexpr double GRIP_HEIGHT = 150.0;

OrcLook orcLook(OrcKind kind);

// Each draws into a part picture; the part sizes and pivots come from OrcFrame below.
void drawOrcTorso(cairo_t* cr, OrcKind kind);
void drawOrcHead(cairo_t* cr, OrcKind kind, OrcFace face);
void drawOrcArm(cairo_t* cr, OrcKind kind);
void drawOrcLeg(cairo_t* cr, OrcKind kind);
void drawWarlockStaff(cairo_t* cr);
/// The wooden bar the balloon strings are tied to, `width` wide.
void drawHangingBar(cairo_t* cr, double width);
/// The crackling outline a lightning strike leaves around an orc (struck movement).
void drawZap(cairo_t* cr, double width, double height);
/// The magic a warlock throws when it repaints a balloon.
void drawCastingSpark(cairo_t* cr, double size);

/// Part sizes and pivots (pixels from the part's top left) and the joints in bone space (feet at 0, y up).
struct OrcFrame {
    int torsoW, torsoH, headW, headH, armW, armH, legW, legH;
    double torsoPivotY, headPivotY, armPivotY, legPivotY;
    double hipY, neckY, shoulderX, shoulderY, legX;
    double armLength;  ///< shoulder to fist, so the fists reach the bar
    double armLean;    ///< degrees clockwise of the left arm in the hanging pose (the right one mirrors it)
};

OrcFrame orcFrame(OrcKind kind);

/// A whole orc in its hanging pose, feet at (cx, feetY), `scale` 1 being the game's size; `face` picks
/// the head. Used by the intro cut-scene.
void drawOrcFigure(cairo_t* cr, OrcKind kind, double cx, double feetY, double scale, OrcFace face,
                   double armSpread = 1.0);

}  // namespace animations
