/*
 * Finds nodes below a given root, either by name or by a slash-separated path. The name searches
 * share one depth-first template, and the path search falls back on it for its first segment only.
 * Nothing is cached, so each call walks the tree again, and a failed search gives null.
 */
#include "engine/ui/Helper.h"

#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

namespace {

// Tests a node before its children, so the first match in depth-first order wins. A node with the
// right name but the wrong type does not end the search; its children are still tried.
template <class T>
T* seek(Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) {
        if (auto* match = dynamic_cast<T*>(node)) return match;
    }
    // A copy: the node's list is sorted lazily and a look-up should not depend on that.
    std::vector<Node*> children = node->getChildren();
    for (Node* child : children) {
        if (T* found = seek<T>(child, name)) return found;
    }
    return nullptr;
}

/// A direct child by name; a scroll view answers for its inner container.
Node* childNamed(Node* node, const std::string& name) {
    if (auto* scroll = dynamic_cast<ScrollView*>(node)) return scroll->getChildByName(name);
    return node->getChildByName(name);
}

}  // namespace

Node* Helper::seekNodeByName(Node* root, const std::string& name) { return seek<Node>(root, name); }

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) { return seek<Widget>(root, name); }

Node* Helper::seekNodeByPath(Node* root, const std::string& path) {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    Node* node = root;
    size_t start = 0;
    bool first = true;
    // After a trailing slash, start equals path.size(); substr accepts that and gives an empty
    // name, which is skipped. So "a//b/" walks the same way as "a/b".
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!name.empty()) {
            Node* next = childNamed(node, name);
            // Only the first segment may lie at any depth; later ones must be direct children of
            // the node before.
            if (!next && first) next = seekNodeByName(node, name);
            if (!next) return nullptr;
            node = next;
            first = false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

}  // namespace engine::ui
