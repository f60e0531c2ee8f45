/*
 * Walks the tree depth first with the same sort and negative-z split as Node::visit, so a change
 * to the drawing order must be made in both.
 */
#include "scene/NodeOrder.h"

#include "engine/scene/Node.h"

namespace engine {

void NodeOrder::collectDrawOrder(const Node* root, std::vector<const Node*>& out) {
    if (!root) return;
    root->sortAllChildren();
    const std::vector<Node*>& children = root->m_children;
    size_t i = 0;
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i) collectDrawOrder(children[i], out);
    out.push_back(root);
    for (; i < children.size(); ++i) collectDrawOrder(children[i], out);
}

}  // namespace engine
