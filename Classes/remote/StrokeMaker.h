#pragma once
// StrokeMaker: strokes such as a player's finger draws, made from the recognizer's own templates. A
// template is fitted into a hand-sized box of the play field (its proportions kept), walked at an even
// pace (one point every few units, as a finger reports it once a frame) and shaken by a little noise,
// so that a scripted player, a scenario test or the autoplay player draws the symbol the way a person
// would, not the template itself. The noise is the maker's own, seeded by the caller: the game's
// random numbers are left alone, and the same seed always gives the same stroke.

#include <cstdint>
#include <string>

#include <engine/math/Vec2.h>

#include "gesture/GestureSymbolType.h"
#include "gesture/GestureTemplate.h"

namespace strokemaker {

struct StrokeStyle {
    float spacing = 10.0f;  ///< units between two points along the stroke (more than 0)
    float jitter = 3.0f;    ///< each point moves by up to this much in x and in y (0: none)
    /// No hand draws at an exact angle: the stroke is turned about the box's centre by half this to this
    /// many degrees, either way (0: not at all). A line drawn dead level with a tremble in it is the
    /// one stroke the recognizer reads worst, since it stretches the tremble to the full screen height.
    float tilt = 6.0f;
    uint32_t seed = 1;      ///< the noise and the tilt: the same seed gives the same stroke
};

/// The first of the built-in templates that draws `symbol`, in the recognizer's order (so the
/// horizontal line for HorizontalLine and the vertical one for VerticalLine); an empty path for
/// Unknown or any value without a template.
GestureRecognizer::Path templatePath(GestureRecognizer::GestureSymbolType symbol);

/// The template `points` fitted into `box` (the larger side filling it, centred), then resampled,
/// turned and jittered as `style` says. A template of one place gives one point at the box's centre; an empty one,
/// an empty stroke. Points are in design coordinates, y up, as the remote-control interface takes them.
GestureRecognizer::Path makeStroke(const GestureRecognizer::Path& points, const engine::Rect& box, const StrokeStyle& style = {});
/// The same for the first template of `symbol`; empty when none draws it.
GestureRecognizer::Path makeStroke(GestureRecognizer::GestureSymbolType symbol, const engine::Rect& box, const StrokeStyle& style = {});

/// The remote-control command that draws the stroke: "stroke X1,Y1 X2,Y2 ...", each number with at
/// most one decimal.
std::string strokeCommand(const GestureRecognizer::Path& stroke);

}  // namespace strokemaker
