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
/// The same for a text with a number in it (trNumber); the node keeps the key and the number.
void showText(engine::Label* label, const std::string& key, long long number);
void showText(engine::ui::Text* text, const std::string& key, long long number);

/// The key a node keeps for a text with a number: "key|number".
std::string keyWithNumber(const std::string& key, long long number);
/// The text a key kept on a node shows now, with its number filled in.
std::string textOfNodeKey(const std::string& nodeKey);

/// Shows every keyed text under `root` (itself included) anew from the current catalogue.
void showTextsAnew(engine::Node* root);

}  // namespace text
