#pragma once
// PointerFinger: the page's pointers (a mouse, fingers on a touch screen, a pen) as the game's one
// finger. The first pointer that goes down on the game's screen owns the stroke; every other pointer
// is ignored until it lifts, as a second finger is refused by the game's one-touch gate. The owner's
// moves and lift become touch moved and ended, in design coordinates, queued for the start of the next
// frame. As with the desktop's mouse, a press off the game's screen (in a margin beside the design
// area) is no touch at all, and a lift there, a pointer the browser takes away (touch-cancel, a lost
// pointer capture) and the page going out of sight cancel the touch instead, so the game never acts on
// a stroke the player did not finish on its screen.
//
// Positions come in CSS pixels of the canvas (origin top left, y down), the unit the page's events
// use; the finger maps them with the function it is given.

#include <functional>
#include <optional>

#include "engine/math/Vec2.h"

namespace engine {

class InputQueue;

class PointerFinger {
public:
    /// `toDesign` maps a canvas position to design coordinates; `inside` tells whether a canvas
    /// position shows the game's screen (on the canvas, not in a margin).
    PointerFinger(std::function<Vec2(Vec2)> toDesign, std::function<bool(Vec2)> inside);

    /// Each returns true when the event was the finger's (and went into the queue).
    bool down(int pointerId, Vec2 canvasPoint, InputQueue& queue);
    bool move(int pointerId, Vec2 canvasPoint, InputQueue& queue);
    bool up(int pointerId, Vec2 canvasPoint, InputQueue& queue);
    bool cancel(int pointerId, InputQueue& queue);
    /// Cancels the touch in progress, whichever pointer owns it (the page hidden, the window blurred).
    void cancelAll(InputQueue& queue);

    bool isDown() const { return m_owner.has_value(); }

    /// The touch id the game sees (one finger only).
    static constexpr int TOUCH_ID = 0;

private:
    std::function<Vec2(Vec2)> m_toDesign;
    std::function<bool(Vec2)> m_inside;
    std::optional<int> m_owner;
    Vec2 m_last;
};

}  // namespace engine
