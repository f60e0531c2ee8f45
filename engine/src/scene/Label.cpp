/*
 * Shows a string in one of two ways, chosen by whether m_charMap is set: text laid out and
 * rasterized into a texture of its own, or fixed cells cut from a character picture. Setters that
 * change the text, font, box or alignment store the value and call relayout, which updates the
 * content size at once and marks the pixels stale. The costly rasterizing waits for draw, so
 * several changes between two frames cost one new picture. Both textures are retained while held
 * and released in the destructor.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

Label::Label() = default;

Label::~Label() {
    if (m_textTexture) m_textTexture->release();
    if (m_charMap) m_charMap->release();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    TextStyle style;
    style.font = font;
    style.fontSize = fontSize;
    style.dimensions = dimensions;
    style.hAlignment = hAlignment;
    style.vAlignment = vAlignment;
    return makeAutoreleased<Label>([&](Label* label) { return label->initWithFont(text, style); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    // drawCharMap divides the picture size by these, so zero has to be refused here.
    if (itemWidth <= 0 || itemHeight <= 0) {
        log::error("LABEL", "char map \"%s\": cell size %dx%d is not positive", charMapFile.c_str(), itemWidth,
                   itemHeight);
        return nullptr;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(charMapFile);
    if (!texture) return nullptr;  // the cache said why
    return makeAutoreleased<Label>(
        [&](Label* label) { return label->initWithCharMap(texture, itemWidth, itemHeight, startCharMap); });
}

bool Label::initWithFont(const std::string& text, const TextStyle& style) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_text = text;
    m_style = style;
    // The negated comparison catches NaN too, for which fontSize <= 0 would be false.
    if (!(m_style.fontSize > 0.0f)) {
        log::error("LABEL", "font size %f is not positive; using 20", double(m_style.fontSize));
        m_style.fontSize = 20.0f;
    }
    // Zero means that the side follows the text. With 0.0f as the first argument, std::max also
    // turns NaN into 0, because the comparison with NaN is false.
    m_style.dimensions.width = std::max(0.0f, m_style.dimensions.width);
    m_style.dimensions.height = std::max(0.0f, m_style.dimensions.height);
    relayout();
    return true;
}

bool Label::initWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture->retain();
    m_charMap = texture;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

int Label::getStringNumLines() const {
    // A character map is drawn as one row, line breaks included, so the count is 0 or 1 whatever
    // the text holds.
    if (m_charMap) return m_text.empty() ? 0 : 1;
    return int(m_layout.lines.size());
}

// Counts decoded characters, while charMapTextSize counts bytes: an "é" stored as two bytes is one
// here.
int Label::getStringLength() const { return int(utf8::decode(m_text).size()); }

// No relayout: the colour is multiplied in when draw builds the tint, so the rasterized pixels
// stay valid. drawCharMap does not read it.
void Label::setTextColor(const Color4B& color) { m_textColor = color; }

void Label::setSystemFontName(const std::string& font) {
    if (font == m_style.font) return;
    m_style.font = font;
    relayout();
}

void Label::setSystemFontSize(float size) {
    // A bad size, NaN included, leaves the old one in place, unlike initWithFont, which falls back
    // to 20.
    if (!(size > 0.0f) || size == m_style.fontSize) return;
    m_style.fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions == m_style.dimensions) return;
    m_style.dimensions = dimensions;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_style.vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == m_style.hAlignment && vAlignment == m_style.vAlignment) return;
    m_style.hAlignment = hAlignment;
    m_style.vAlignment = vAlignment;
    relayout();
}

Size Label::charMapTextSize() const {
    // Character maps hold single-byte characters (digits and signs); one cell per byte.
    return Size(float(m_text.size()) * float(m_itemWidth), m_text.empty() ? 0.0f : float(m_itemHeight));
}

void Label::relayout() {
    m_pixelsDirty = true;
    if (m_charMap) {
        // As for font labels: a dimension that is set is the size, one that is 0 follows the text.
        const Size text = charMapTextSize();
        const Size& box = m_style.dimensions;
        setContentSize(Size(box.width > 0.0f ? box.width : text.width, box.height > 0.0f ? box.height : text.height));
        return;
    }
    m_layout = TextRasterizer::get().layout(m_text, m_style);
    setContentSize(m_layout.size);
}

void Label::rasterizeIfNeeded() {
    if (!m_pixelsDirty) return;
    // Cleared before the work, so text that yields no pixels is not rasterized again on each
    // frame; the next relayout sets it again.
    m_pixelsDirty = false;
    RasterizedText pixels = TextRasterizer::get().rasterize(m_layout, m_style);
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.empty()) {
        // The old picture has to go, or draw would keep showing the former text.
        if (m_textTexture) m_textTexture->release();
        m_textTexture = nullptr;
        return;
    }
    if (m_textTexture) {
        m_textTexture->updatePixels(pixels.width, pixels.height, std::move(pixels.rgba));
        return;
    }
    m_textTexture = Texture2D::createWithPixels(pixels.width, pixels.height, std::move(pixels.rgba));
    if (m_textTexture) m_textTexture->retain();
}

// With cells of 20x30, three characters are 60 wide. In a box 100 wide, CENTER starts at x = 20
// and RIGHT at x = 40; in a box 40 wide, CENTER starts at -10, so the text sticks out equally on
// both sides.
Vec2 Label::charMapTextOrigin() const {
    // The cells are placed in the content box by the alignment; text wider than the box runs out of it.
    const Size text = charMapTextSize();
    const Size& box = getContentSize();
    float x = 0.0f;
    if (m_style.hAlignment == TextHAlignment::CENTER) x = (box.width - text.width) / 2.0f;
    if (m_style.hAlignment == TextHAlignment::RIGHT) x = box.width - text.width;
    float y = 0.0f;  // y points up: the bottom of the box
    if (m_style.vAlignment == TextVAlignment::TOP) y = box.height - text.height;
    if (m_style.vAlignment == TextVAlignment::CENTER) y = (box.height - text.height) / 2.0f;
    return Vec2(x, y);
}

void Label::drawCharMap(Renderer& renderer, const AffineTransform& transform) {
    int columns = m_charMap->getPixelsWide() / m_itemWidth;
    int rows = m_charMap->getPixelsHigh() / m_itemHeight;
    Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    const Vec2 origin = charMapTextOrigin();
    for (size_t i = 0; i < m_text.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative where char is signed. With cells of
        // 16x32, ten columns and a start of 48, "7" (55) gives cell 7, cut at x = 112, y = 0.
        int cell = int(static_cast<unsigned char>(m_text[i])) - m_startChar;
        // A picture narrower than one cell has 0 columns, which must be caught before the % and /
        // below. The blank still takes up a cell, since dest is placed by i.
        if (cell < 0 || columns <= 0 || cell >= columns * rows) continue;  // no picture for it: a blank
        Rect source(float((cell % columns) * m_itemWidth), float((cell / columns) * m_itemHeight), float(m_itemWidth),
                    float(m_itemHeight));
        Rect dest(origin.x + float(i) * float(m_itemWidth), origin.y, float(m_itemWidth), float(m_itemHeight));
        renderer.drawQuad(m_charMap, source, dest, transform, tint);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (m_text.empty()) return;
    if (m_charMap) {
        drawCharMap(renderer, transform);
        return;
    }
    rasterizeIfNeeded();
    if (!m_textTexture) return;
    Color3B node = getDisplayedColor();
    // Adding 127 rounds to the nearest: 200 * 130 = 26000 gives 102, where plain division would
    // give 101.
    auto mul = [](uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * unsigned(b) + 127) / 255); };
    Color4B tint(mul(m_textColor.r, node.r), mul(m_textColor.g, node.g), mul(m_textColor.b, node.b),
                 mul(m_textColor.a, getDisplayedOpacity()));
    const Size& size = getContentSize();
    renderer.drawQuad(m_textTexture,
                      Rect(0, 0, float(m_textTexture->getPixelsWide()), float(m_textTexture->getPixelsHigh())),
                      Rect(0, 0, size.width, size.height), transform, tint);
}

}  // namespace engine
