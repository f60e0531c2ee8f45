#pragma once
// Finding the nodes of the "mainUI" layout and making the digit labels of the play layer. A layout
// that lacks a node the layer looks for is a damaged asset: the lookup logs it and returns null, and
// the layer goes on without that piece.

#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace playui {

/// The direct child `name` of `parent` (of type T), or null, logged, when there is none.
engine::Node* child(engine::Node* parent, const std::string& name);
template <class T>
T* child(engine::Node* parent, const std::string& name) {
    return dynamic_cast<T*>(child(parent, name));
}

/// A character-map label reading the digit strip `image` (cells of width x height from "0"), showing
/// `text`; null (logged by the label) when the strip is missing.
engine::Label* makeDigits(const char* image, int width, int height, const std::string& text);

/// The number a label shows (0 for none or no label).
int shownNumber(const engine::Label* label);
/// Shows a number on a label; nothing without a label.
void showNumber(engine::Label* label, long number);

}  // namespace playui
