#pragma once
// Reading the running scene the way a player sees it: its nodes in drawing order, a node's place on
// the screen, and the name path that finds a widget again in the next frame.

#include <functional>
#include <string>

#include <engine/math/Vec2.h>

namespace engine {
class Node;
}

/// Calls `visit` for `root` and then for every node below it, depth first, each node's children in
/// drawing order (back to front: by z-order, then by the order they were added). `visit` must not
/// change the tree.
void visitInDrawingOrder(const engine::Node& root, const std::function<void(const engine::Node&)>& visit);

/// The names of `node` and of its named ancestors, outermost first, joined with '/'; unnamed nodes are
/// left out ("tipsLayer/confirm": the frame between the two has no name). Empty when none is named.
std::string namePath(const engine::Node& node);

/// The node's content rectangle in design space: the box around its four corners after every
/// ancestor's position, scale and rotation.
engine::Rect worldBoundingBox(const engine::Node& node);

/// Whether the node's box overlaps the design area (0, 0) to `designSize`. A box that only touches an
/// edge, such as a panel parked just above the screen before it slides in, is not on screen.
bool liesOnScreen(const engine::Node& node, engine::Size designSize);
