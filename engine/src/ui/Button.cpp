/*
 * A push button that picks its picture from its state and draws an optional title over it. The
 * three textures are loaded separately, and the normal one also sets the size until setContentSize
 * fixes it. The title is created on first use, held by the button's own reference and drawn by
 * draw itself. getLook decides the state that draw and getCurrentZoom both follow.
 */
#include "engine/ui/Button.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "ui/WidgetTexture.h"

namespace engine::ui {

namespace {

/// A button without a disabled picture is drawn in this grey when dimmed.
constexpr Color3B DIMMED{128, 128, 128};

// The products are computed as int, so they cannot overflow, and the division rounds down: 200 *
// 128 / 255 gives 100.
Color3B multiply(Color3B a, Color3B b) {
    return Color3B(static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                   static_cast<uint8_t>(a.b * b.b / 255));
}

}  // namespace

Button::Button() = default;

Button::~Button() {
    releaseWidgetTexture(&m_normal);
    releaseWidgetTexture(&m_pressed);
    releaseWidgetTexture(&m_disabled);
    if (m_title) m_title->release();
}

Button* Button::create() { return makeAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

bool Button::loadTextureNormal(const std::string& file) {
    bool found = loadWidgetTexture(&m_normal, file, "Button \"" + getName() + "\"");
    if (!m_customSize) {
        // Calls the Widget version because Button's own would set m_customSize and stop later
        // pictures from resizing the button. Without a normal texture the size becomes zero.
        Widget::setContentSize(m_normal ? m_normal->getContentSize() : Size());
        centreTitle();
    }
    return found;
}

bool Button::loadTexturePressed(const std::string& file) {
    return loadWidgetTexture(&m_pressed, file, "Button \"" + getName() + "\"");
}

bool Button::loadTextureDisabled(const std::string& file) {
    return loadWidgetTexture(&m_disabled, file, "Button \"" + getName() + "\"");
}

void Button::setContentSize(const Size& size) {
    m_customSize = true;
    Widget::setContentSize(size);
    centreTitle();
}

// Returns null if the label cannot be made, so the setters test the result. The retain is matched
// by the release in the destructor.
Label* Button::ensureTitle() {
    if (!m_title) {
        m_title = Label::createWithSystemFont("", "Arial", 24.0f);
        if (!m_title) return nullptr;
        m_title->retain();
        centreTitle();
    }
    return m_title;
}

// Must run after each size change, since the title's position is stored and not worked out while
// drawing.
void Button::centreTitle() {
    if (!m_title) return;
    const Size& size = getContentSize();
    m_title->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void Button::setTitleText(const std::string& text) {
    if (Label* title = ensureTitle()) title->setString(text);
}

// Reads without creating a title, unlike the setters.
std::string Button::getTitleText() const { return m_title ? m_title->getString() : std::string(); }

void Button::setTitleFontName(const std::string& font) {
    if (Label* title = ensureTitle()) title->setSystemFontName(font);
}

void Button::setTitleFontSize(float size) {
    if (Label* title = ensureTitle()) title->setSystemFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    if (Label* title = ensureTitle()) title->setTextColor(Color4B(color, 255));
}

Button::Look Button::getLook() const {
    // Disabled is tested first, so a highlighted button that is disabled or not bright still looks
    // disabled.
    if (!isEnabled() || !isBright()) return Look::DISABLED;
    if (isHighlighted()) return Look::PRESSED;
    return Look::NORMAL;
}

float Button::getCurrentZoom() const {
    return m_pressedActionEnabled && getLook() == Look::PRESSED ? 1.0f + m_zoomScale : 1.0f;
}

void Button::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    AffineTransform t = transform;
    float zoom = getCurrentZoom();
    if (zoom != 1.0f) {
        // Grow about the centre: move the centre to the origin, scale, move it back.
        float cx = size.width * 0.5f, cy = size.height * 0.5f;
        // For a width of 100 and a zoom of 1.1 the x offset is 50 - 55 = -5, so the picture runs
        // from -5 to 105. The content size itself does not change.
        t = transform * AffineTransform{zoom, 0, 0, zoom, cx - zoom * cx, cy - zoom * cy};
    }
    Color3B color = getDisplayedColor();
    Texture2D* texture = m_normal;
    switch (getLook()) {
        case Look::DISABLED:
            // Only a missing disabled picture causes dimming; the normal texture is then drawn
            // darker. A missing pressed picture falls back to the normal one unchanged.
            if (m_disabled) texture = m_disabled;
            else color = multiply(color, DIMMED);
            break;
        case Look::PRESSED:
            if (m_pressed) texture = m_pressed;
            break;
        case Look::NORMAL: break;
    }
    drawWidgetTexture(renderer, texture, Rect(0, 0, size.width, size.height), t,
                      displayedColor4B(color, getDisplayedOpacity()));
    if (m_title && !m_title->getString().empty()) {
        // The title takes the button's opacity here on every draw, and shares its zoom through t.
        // The dimming colour is not passed on to it.
        m_title->setOpacity(getDisplayedOpacity());
        m_title->visit(renderer, t);
    }
}

}  // namespace engine::ui
