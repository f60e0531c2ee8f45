#pragma once
// SpriteBatchNode: a parent for many sprites cut from one image (an atlas), so that a renderer may draw
// them together. Its children must be sprites; anything else is refused with a log line. Sprites with
// another texture are accepted and still drawn correctly, just not batched.

#include <new>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned DEFAULT_CAPACITY = 29;

    /// `file` is found through the search paths; null (with a log line) when it cannot be loaded.
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = DEFAULT_CAPACITY);
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return m_texture; }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    std::string getDescription() const override { return "SpriteBatchNode"; }

protected:
    SpriteBatchNode();
    ~SpriteBatchNode() override;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);

private:
    bool acceptsChild(Node* child) const;

    Texture2D* m_texture = nullptr;
};

}  // namespace engine
