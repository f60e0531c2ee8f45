#pragma once
// The widgets a player could press now: touch-enabled, visible with every ancestor, and on screen.
// The remote interface lists them as the state's "buttons" and taps them by name path.

#include <string>
#include <vector>

#include <engine/math/Vec2.h>

namespace engine {
class Node;
}

struct TouchableWidget {
    std::string path;     ///< namePath() of the widget
    engine::Vec2 centre;  ///< the centre of its content rectangle, in design space
};

/// Every such widget under `root` (the running scene), in drawing order. Widgets hidden behind a modal
/// cover are listed too: a tap on them reaches the cover, as a player's finger would.
std::vector<TouchableWidget> findTouchableWidgets(const engine::Node& root, engine::Size designSize);

/// The widgets whose path is `path` or ends with "/" + `path`.
std::vector<TouchableWidget> widgetsMatching(const std::vector<TouchableWidget>& widgets, const std::string& path);
