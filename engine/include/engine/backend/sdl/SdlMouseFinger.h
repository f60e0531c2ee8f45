#pragma once
// SdlMouseFinger: the desktop mouse as the game's one finger. The left button pressed, dragged and
// released gives touch began, moved and ended in design coordinates, put in the director's input queue
// for the start of the next frame. Only the game's screen takes touches: a press outside it (in a
// window's margin beside the design area) is no touch at all, and releasing outside it, or the window
// losing focus or hiding mid-drag, cancels the touch instead, so the game never acts on a stroke the
// player did not finish on its screen. SDL turns real touch screens into the same mouse events, so they
// work through here too.

#include <functional>

#include "engine/event/KeyCode.h"
#include "engine/math/Vec2.h"

union SDL_Event;

namespace engine {

class InputQueue;

class SdlMouseFinger {
public:
    /// `toDesign` maps a window position (SDL mouse units) to design coordinates; `inside` tells
    /// whether a window position shows the game's screen (inside the window, not in a margin).
    SdlMouseFinger(std::function<Vec2(Vec2)> toDesign, std::function<bool(Vec2)> inside);

    /// Handles mouse button and motion events; returns false for any other event.
    bool handleEvent(const SDL_Event& event, InputQueue& queue);
    /// Cancels a touch in progress at its last position (focus lost, window hidden).
    void cancel(InputQueue& queue);
    bool isDown() const { return m_down; }

    /// The finger's touch id (one finger only).
    static constexpr int TOUCH_ID = 0;

private:
    std::function<Vec2(Vec2)> m_toDesign;
    std::function<bool(Vec2)> m_inside;
    bool m_down = false;
    Vec2 m_last;
};

/// The engine's key for an SDL key: Escape and Android's back key are the back key.
KeyCode keyCodeFromSdl(int sdlKeycode);

}  // namespace engine
