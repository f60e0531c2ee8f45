/*
 * Walks the scene for widgets that can be pressed and records each one's name path and centre, so
 * that a caller can narrow the list by path and tap the point it finds.
 */
#include "remote/TouchableWidgets.h"

#include <engine/ui/Widget.h>

#include "remote/SceneWalk.h"

std::vector<TouchableWidget> findTouchableWidgets(const engine::Node& root, engine::Size designSize) {
    std::vector<TouchableWidget> found;
    visitInDrawingOrder(root, [&](const engine::Node& node) {
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node);
        if (!widget || !widget->isTouchEnabled() || !widget->isVisibleInTree() || !liesOnScreen(*widget, designSize))
            return;
        const engine::Size size = widget->getContentSize();
        // Half the content size is a point in the widget's own space; the transform carries it to
        // world space.
        const engine::Vec2 centre = widget->getNodeToWorldTransform().apply({size.width / 2, size.height / 2});
        found.push_back({namePath(*widget), centre});
    });
    return found;
}

std::vector<TouchableWidget> widgetsMatching(const std::vector<TouchableWidget>& widgets, const std::string& path) {
    std::vector<TouchableWidget> matches;
    // The slash makes the match begin at a whole name: "start" finds "root/start" but not
    // "root/restart".
    const std::string ending = "/" + path;
    for (const TouchableWidget& widget : widgets) {
        if (widget.path == path || widget.path.ends_with(ending)) matches.push_back(widget);
    }
    return matches;
}
