#pragma once

namespace engine {

/// Keys the game reacts to. Backends map their own key codes here: the Android back key and the desktop
/// Escape key both arrive as KEY_BACK.
enum class KeyCode {
    KEY_NONE = 0,
    KEY_BACK = 6,     ///< Android's back key (its platform key code 4 is mapped here)
    KEY_MENU = 15,
    KEY_ESCAPE = 16,  ///< only when a backend chooses not to map Escape to KEY_BACK
    KEY_SPACE = 59,
    KEY_ENTER = 35,
    KEY_LEFT_ARROW = 26,
    KEY_RIGHT_ARROW = 27,
    KEY_UP_ARROW = 28,
    KEY_DOWN_ARROW = 29,
    KEY_OTHER = 1000,
};

}  // namespace engine
