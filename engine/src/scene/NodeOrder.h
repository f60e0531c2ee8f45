#pragma once
// The drawing order of a scene tree, for the event dispatcher: touches go to the front-most node first,
// which is the reverse of the order in which visit() draws.

#include <vector>

namespace engine {

class Node;

class NodeOrder {
public:
    /// Appends `root` and its whole subtree in drawing order (children with negative z, the node, then
    /// the other children). Invisible nodes are included: whether they take touches is their listener's
    /// business.
    static void collectDrawOrder(const Node* root, std::vector<const Node*>& out);
};

}  // namespace engine
