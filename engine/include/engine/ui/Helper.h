#pragma once
// Look-ups in layout trees by node name.

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

class Helper {
public:
    /// `root` itself or its first descendant (depth first, children in z then insertion order) named
    /// `name`; null when there is none.
    static Node* seekNodeByName(Node* root, const std::string& name);
    /// The same, counting only widgets.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    /// Follows a path of child names separated by '/' from `root` ("" or "." is root itself). When the
    /// first name is not a child of root, the first descendant of that name starts the path. Null when
    /// any step is missing.
    static Node* seekNodeByPath(Node* root, const std::string& path);
};

}  // namespace engine::ui
