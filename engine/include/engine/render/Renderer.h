#pragma once
// The drawing interface every node draws through. The SDL backend implements it for the window and for
// offscreen (headless) frames; NullRenderer draws nothing, for runs that need no pictures.

#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

class Texture2D;

struct Vertex {
    Vec2 position;  ///< in the node's own space; the draw call's transform maps it to design space
    Vec2 uv;        ///< texture coordinates 0..1, (0,0) the top left of the image
    Color4B color;  ///< tint and opacity, multiplied with the texture
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Color4B clearColor) {}
    virtual void endFrame() {}
    /// Draws the part `textureRect` (pixels, origin top left of the image) of `texture` onto the rectangle
    /// `dest` of the node's space, mapped to design space by `transform`. A null texture fills with `color`.
    virtual void drawQuad(const Texture2D* texture, const Rect& textureRect, const Rect& dest,
                          const AffineTransform& transform, Color4B color, bool flipX = false, bool flipY = false) {}
    /// Draws a triangle list (three vertices each). A null texture draws plain colours.
    virtual void drawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                               const AffineTransform& transform) {}
};

class NullRenderer : public Renderer {};

}  // namespace engine
