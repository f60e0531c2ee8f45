#pragma once
// The play field put together from the pack the way the game puts it together: sky base at scale 2,
// scenery, clouds, orcs hanging from balloons laid out by the game's balloon rule, flyers with their
// symbols, the princess and the play layout on top.

#include <functional>
#include <string>

#include <engine/math/Vec2.h>

namespace engine {
class Node;
}

namespace gallery {

class ContactSheet;

/// Wraps a tree whose origin is its lower left corner so that its middle sits at the wrapper's origin.
engine::Node* centred(engine::Node* tree, const engine::Size& size);

/// Builds the scene sheets and hands each to `save` with its file name.
void sceneSheets(const std::function<void(const ContactSheet&, const std::string&)>& save);

}  // namespace gallery
