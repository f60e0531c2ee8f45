/*
 * Manages the texture slots of widgets and draws their pictures. A slot holds either null or a
 * texture with one reference owned by the widget, so each loaded slot needs a matching release.
 */
#include "ui/WidgetTexture.h"

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

bool loadWidgetTexture(Texture2D** slot, const std::string& file, const std::string& owner) {
    Texture2D* texture = nullptr;
    bool found = true;
    if (!file.empty()) {
        texture = TextureCache::getInstance().addImage(file);
        if (!texture) {
            log::error("UI", "%s: picture \"%s\" not found", owner.c_str(), file.c_str());
            found = false;
        }
    }
    // Retained before the old one is released: if both are the same texture, releasing first could
    // free it.
    if (texture) texture->retain();
    releaseWidgetTexture(slot);
    *slot = texture;
    return found;
}

void releaseWidgetTexture(Texture2D** slot) {
    if (*slot) (*slot)->release();
    *slot = nullptr;
}

void drawWidgetTexture(Renderer& renderer, const Texture2D* texture, const Rect& dest, const AffineTransform& transform,
                       Color4B color, float fraction) {
    if (!texture || fraction <= 0.0f) return;
    if (fraction > 1.0f) fraction = 1.0f;
    Size size = texture->getContentSize();
    // Source and target are cut by the same fraction, so the picture is cropped, not squeezed. At
    // 0.25, a picture 100 wide over a target of 200 draws its first 25 onto the first 50.
    Rect source(0, 0, size.width * fraction, size.height);
    Rect target(dest.origin.x, dest.origin.y, dest.size.width * fraction, dest.size.height);
    renderer.drawQuad(texture, source, target, transform, color);
}

Color4B displayedColor4B(Color3B color, uint8_t opacity) { return Color4B(color, opacity); }

}  // namespace engine::ui
