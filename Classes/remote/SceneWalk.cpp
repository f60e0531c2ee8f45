#include "remote/SceneWalk.h"

#include <algorithm>
#include <vector>

#include <engine/scene/Node.h>

using engine::Node;

void visitInDrawingOrder(const Node& root, const std::function<void(const Node&)>& visit) {
    visit(root);
    // The engine sorts a child list lazily, when it draws; headless runs draw nothing, so the list may
    // still be in the order the children were added. A stable sort by z-order gives the drawing order
    // either way (children moved to a new z-order with reorderChild aside, which the engine puts last
    // among their equals).
    std::vector<Node*> children = root.getChildren();
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    for (const Node* child : children) visitInDrawingOrder(*child, visit);
}

std::string namePath(const Node& node) {
    std::vector<const std::string*> names;
    for (const Node* at = &node; at; at = at->getParent()) {
        if (!at->getName().empty()) names.push_back(&at->getName());
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty()) path += '/';
        path += **name;
    }
    return path;
}

engine::Rect worldBoundingBox(const Node& node) {
    const engine::AffineTransform toWorld = node.getNodeToWorldTransform();
    const engine::Size size = node.getContentSize();
    const engine::Vec2 corners[4] = {toWorld.apply({0, 0}), toWorld.apply({size.width, 0}),
                                     toWorld.apply({0, size.height}), toWorld.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

bool liesOnScreen(const Node& node, engine::Size designSize) {
    const engine::Rect box = worldBoundingBox(node);
    return box.getMaxX() > 0.0f && box.getMinX() < designSize.width && box.getMaxY() > 0.0f &&
           box.getMinY() < designSize.height;
}
