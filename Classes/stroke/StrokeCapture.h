#pragma once
// StrokeCapture: the player's finger as a stroke, apart from any node, for the play field and the
// tutorial alike. It keeps the one-touch gate, the stroke's points and the last place kept, and at the
// lift gives the verdict of the stroke rules (StrokeRules.h). The layers' touch handlers call it and
// apply what it says to their trail, sparkles and targets; it draws nothing itself.
//
// Whether a stroke counts, in the order a touch meets the gates:
//   1. The one-touch gate. A touch that comes down while the gate is shut is refused: its handler returns
//      false, and no move or lift of it follows. Taking a touch shuts the gate; its lift or cancel opens
//      it again. The play field's gate is the process-wide `ableToTouch`, which the play layer also shuts
//      at a stage clear and at a defeat and opens when play begins and on revive; the tutorial's is its
//      own, so it takes every touch one at a time.
//   2. Strokes taken. Decided once, when the touch comes down (the play layer's `strokeInputEnabled`,
//      false under the settings panel and after a defeat; always true in the tutorial): a touch taken
//      without it shows the sparkles only, keeps no point and comes to no verdict.
//   3. Two points. A stroke of fewer is a tap: no verdict of the recognizer.
//   4. The verdict. A flat box is a line at once; else the recognizer's best template, confident above
//      0.6. Play acts only on a confident verdict; the tutorial also bursts its balloon with a weak one
//      whose best template carries the balloon's symbol.
// The trail and the sparkles are only looks: a pack without their files still takes every stroke.
//
// Ownership: the gate and the point list are fields the layers have always kept; the capture only
// refers to them and must not outlive them.

#include "gesture/GestureTemplate.h"
#include "stroke/StrokeRules.h"

class StrokeCapture {
public:
    StrokeCapture(bool& gate, GestureRecognizer::Path& points) : m_gate(gate), m_points(points) {}
    StrokeCapture(const StrokeCapture&) = delete;
    StrokeCapture& operator=(const StrokeCapture&) = delete;

    /// A finger comes down at `at`. False, changing nothing, while the gate is shut. Else the gate
    /// shuts, and when `strokesTaken` a new stroke starts with no point.
    bool begin(engine::Vec2 at, bool strokesTaken);
    /// The touch now held draws a stroke (gate 2 above).
    bool drawing() const { return m_drawing; }
    /// The finger moved to `at`: the stroke gains a point every 2 units from the last place kept.
    /// Nothing while no stroke is drawn.
    void move(engine::Vec2 at);
    /// The finger lifts: the gate opens and the stroke is judged (NO_STROKE when none was drawn).
    strokerules::StrokeVerdict end(const GestureRecognizer::GeometricRecognizer& recognizer);
    /// The system took the finger: the gate opens and the stroke is dropped unjudged.
    void cancel();

private:
    bool& m_gate;
    GestureRecognizer::Path& m_points;
    engine::Vec2 m_kept;  ///< the last place the stroke kept: where it began, or the newest point
    bool m_drawing = false;
};
