/*
 * Draws a widget's background: an optional colour fill, then an optional picture over it, both
 * covering the content size. The background opacity is kept apart from the node's own opacity, and
 * the two are combined only while drawing.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "ui/WidgetTexture.h"

namespace engine::ui {

Layout::Layout() = default;

Layout::~Layout() { releaseWidgetTexture(&m_backgroundImage); }

Layout* Layout::create() { return makeAutoreleased<Layout>(); }

void Layout::setBackgroundColor(const Color3B& color, uint8_t opacity) {
    m_backgroundColor = color;
    m_backgroundOpacity = opacity;
}

bool Layout::setBackgroundImage(const std::string& file) {
    return loadWidgetTexture(&m_backgroundImage, file, "Layout \"" + getName() + "\"");
}

void Layout::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    Rect area(0, 0, size.width, size.height);
    uint8_t opacity = getDisplayedOpacity();
    if (m_backgroundOpacity > 0) {
        // The product is computed as int, so it does not overflow a byte: 128 and 128 give 16384 /
        // 255 = 64.
        auto alpha = static_cast<uint8_t>(m_backgroundOpacity * opacity / 255);
        renderer.drawQuad(nullptr, Rect(), area, transform, Color4B(m_backgroundColor, alpha));
    }
    drawWidgetTexture(renderer, m_backgroundImage, area, transform, displayedColor4B(getDisplayedColor(), opacity));
}

}  // namespace engine::ui
