/*
 * A container node that holds a reference to one texture and takes only sprites as children. Each
 * addChild overload passes its child through acceptsChild before handing it to Node.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteBatchNode::SpriteBatchNode() = default;

SpriteBatchNode::~SpriteBatchNode() {
    if (m_texture) m_texture->release();
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return nullptr;  // the cache said why
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    return makeAutoreleased<SpriteBatchNode>([&](SpriteBatchNode* node) { return node->initWithTexture(texture, capacity); });
}

// Expects m_texture to be still null, as it takes a reference without dropping an earlier one. The
// capacity is ignored, so it sets no limit on children.
bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned) {
    if (!texture) {
        log::error("SPRITE", "SpriteBatchNode: null texture");
        return false;
    }
    if (!Node::init()) return false;
    texture->retain();
    m_texture = texture;
    return true;
}

// Checks the type only; the sprite's texture is not compared with the batch's. A null child is
// turned down without a log entry.
bool SpriteBatchNode::acceptsChild(Node* child) const {
    if (!child) return false;
    if (!dynamic_cast<Sprite*>(child)) {
        log::error("SPRITE", "SpriteBatchNode takes only sprites as children, not a %s", child->getDescription().c_str());
        return false;
    }
    return true;
}

// A refused child is simply not added, and the caller gets no result to test. The overloads each
// repeat the check because each calls Node directly.
void SpriteBatchNode::addChild(Node* child) {
    if (acceptsChild(child)) Node::addChild(child);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder) {
    if (acceptsChild(child)) Node::addChild(child, localZOrder);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (acceptsChild(child)) Node::addChild(child, localZOrder, tag);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (acceptsChild(child)) Node::addChild(child, localZOrder, name);
}

}  // namespace engine
