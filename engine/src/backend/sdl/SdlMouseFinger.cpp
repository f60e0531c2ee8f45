/*
 * Turns the left mouse button into a single finger, queuing touch events in design coordinates.
 * m_down is true between press and release, and each touch that begins is closed by one ended or
 * cancelled event, whether by the release or by cancel(). The inside test takes window points,
 * while queued positions have gone through the design conversion.
 */
#include "engine/backend/sdl/SdlMouseFinger.h"

#include <SDL.h>

#include "engine/event/InputQueue.h"

namespace engine {

SdlMouseFinger::SdlMouseFinger(std::function<Vec2(Vec2)> toDesign, std::function<bool(Vec2)> inside)
    : m_toDesign(std::move(toDesign)), m_inside(std::move(inside)) {}

bool SdlMouseFinger::handleEvent(const SDL_Event& event, InputQueue& queue) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // Returns true although nothing is queued: the event is a mouse event and so dealt
            // with, and the caller need not try it as a key. A second press during a touch starts
            // no new one.
            if (event.button.button != SDL_BUTTON_LEFT || m_down) return true;
            if (!m_inside(Vec2(float(event.button.x), float(event.button.y)))) return true;
            m_down = true;
            // Keep receiving the drag when it leaves the window, so its release can be seen there.
            SDL_CaptureMouse(SDL_TRUE);
            m_last = m_toDesign(Vec2(float(event.button.x), float(event.button.y)));
            queue.push(InputEvent::touch(Kind::TOUCH_BEGAN, TOUCH_ID, m_last));
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Moving without the button held is no touch; a finger has no hover.
            if (!m_down) return true;
            m_last = m_toDesign(Vec2(float(event.motion.x), float(event.motion.y)));
            queue.push(InputEvent::touch(Kind::TOUCH_MOVED, TOUCH_ID, m_last));
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || !m_down) return true;
            m_down = false;
            SDL_CaptureMouse(SDL_FALSE);
            Vec2 windowPoint(float(event.button.x), float(event.button.y));
            if (m_inside(windowPoint)) {
                m_last = m_toDesign(windowPoint);
                queue.push(InputEvent::touch(Kind::TOUCH_ENDED, TOUCH_ID, m_last));
            } else {
                // Released outside, the touch is cancelled at its last known position, so that
                // letting go out there does not count as a tap or a finished stroke.
                queue.push(InputEvent::touch(Kind::TOUCH_CANCELLED, TOUCH_ID, m_last));
            }
            return true;
        }
        default:
            return false;
    }
}

// Ends a touch whose release may not arrive, as when the window loses focus. With m_down cleared,
// a release that does come later is ignored, and calling this without a touch does nothing.
void SdlMouseFinger::cancel(InputQueue& queue) {
    if (!m_down) return;
    m_down = false;
    SDL_CaptureMouse(SDL_FALSE);
    queue.push(InputEvent::touch(InputEvent::Kind::TOUCH_CANCELLED, TOUCH_ID, m_last));
}

// Escape and the Android back key both become KEY_BACK, so the desktop can stand in for the phone.
// Keys not listed become KEY_OTHER rather than being dropped.
KeyCode keyCodeFromSdl(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::KEY_BACK;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::KEY_MENU;
        case SDLK_SPACE: return KeyCode::KEY_SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::KEY_ENTER;
        case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
        case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
        case SDLK_UP: return KeyCode::KEY_UP_ARROW;
        case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
        default: return KeyCode::KEY_OTHER;
    }
}

}  // namespace engine
