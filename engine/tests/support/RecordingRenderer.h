/*
 * Stands in for a real renderer: a draw call paints nothing, and its arguments are appended to one
 * of two public lists, in call order, for the test to read afterwards. Quads and triangles go to
 * separate lists, so the order between the two kinds is lost.
 */
#pragma once
// A renderer that records every draw call, for tests of what nodes draw.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine::testing {

class RecordingRenderer : public Renderer {
public:
    struct Quad {
        // Borrowed, not owned: valid only as long as the texture itself lives.
        const Texture2D* texture;
        Rect textureRect;
        Rect dest;
        AffineTransform transform;
        Color4B color;
        bool flipX;
        bool flipY;
    };
    struct Triangles {
        const Texture2D* texture;
        std::vector<Vertex> vertices;
        AffineTransform transform;
    };

    void drawQuad(const Texture2D* texture, const Rect& textureRect, const Rect& dest,
                  const AffineTransform& transform, Color4B color, bool flipX, bool flipY) override {
        quads.push_back({texture, textureRect, dest, transform, color, flipX, flipY});
    }
    void drawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                       const AffineTransform& transform) override {
        triangles.push_back({texture, vertices, transform});
    }

    std::vector<Quad> quads;
    std::vector<Triangles> triangles;
};

}  // namespace engine::testing
