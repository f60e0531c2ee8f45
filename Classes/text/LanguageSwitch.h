#pragma once
// LanguageSwitch: the settings panel's two language buttons ("yuyan_en" and "yuyan_zh", each titled
// in its own language). A press applies the language at once and saves it with the settings
// (choosePlayerLanguage); the button of the language the game speaks shows the chosen look and takes
// no presses.

#include <functional>

namespace engine {
class Node;
}

namespace text {

/// Finds the buttons under `board` and makes them act; `onPress` runs first at every press (the
/// click sound). Missing buttons are skipped: a panel without them has no switch.
void wireLanguageSwitch(engine::Node* board, std::function<void()> onPress);

/// Shows which language is chosen on the buttons under `board`.
void showChosenLanguage(engine::Node* board);

}  // namespace text
