#pragma once
// SceneTexts: catalogue texts on nodes. A node shows a catalogue text through these calls, which keep
// the key on the node; a change of language then walks the running scene and shows every keyed text
// again in the new language (labels, text widgets, button titles alike), so nothing needs rebuilding.

#include <string>

namespace engine {
class Label;
class Node;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace text {

/// Shows the text of `key` on the node and keeps the key there. Null nodes are skipped.
void showText(engine::Label* label, const std::string& key);
void showText(engine::ui::Text* text, const std::string& key);
void showTitle(engine::ui::Button* button, const std::string& key);

/// Shows every keyed text under `root` (itself included) anew from the current catalogue.
void showTextsAnew(engine::Node* root);

}  // namespace text
