#pragma once
// Helpers the widgets share for their pictures: loading through the texture cache with a tagged log
// line, and drawing a texture stretched over a rectangle.

#include <string>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Renderer;
class Texture2D;
}  // namespace engine

namespace engine::ui {

/// Replaces `*slot` (released) with the texture of `file` (retained). "" clears the slot. Returns false
/// and logs "UI: ..." naming `owner` when the picture cannot be found.
bool loadWidgetTexture(Texture2D** slot, const std::string& file, const std::string& owner);
void releaseWidgetTexture(Texture2D** slot);
/// Draws the part `fraction` (0-1, from the left) of the texture over the same part of `dest`.
void drawWidgetTexture(Renderer& renderer, const Texture2D* texture, const Rect& dest, const AffineTransform& transform,
                       Color4B color, float fraction = 1.0f);
/// The widget's displayed colour and opacity as a draw colour.
Color4B displayedColor4B(Color3B color, uint8_t opacity);

}  // namespace engine::ui
