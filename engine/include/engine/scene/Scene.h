#pragma once
#include "engine/scene/Node.h"

namespace engine {

/// The root of what is shown. Its content size is the design size and it ignores its anchor point.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getDescription() const override { return "Scene"; }
};

/// A full-screen container node; screens derive from it.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getDescription() const override { return "Layer"; }
};

/// A layer filled with one colour (its opacity is the colour's alpha).
class LayerColor : public Layer {
public:
    /// Sized to the design area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "LayerColor"; }
};

}  // namespace engine
