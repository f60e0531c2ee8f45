/*
 * Draws text from a picture that holds a grid of equally sized character cells. setProperty loads
 * the picture and sets the cell size and first character, setString sizes the widget from them,
 * and draw maps each byte of the text to a cell. The widget owns one reference to the picture.
 */
#include "engine/ui/TextAtlas.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "ui/WidgetTexture.h"

namespace engine::ui {

TextAtlas::TextAtlas() = default;

TextAtlas::~TextAtlas() { releaseWidgetTexture(&m_charMap); }

TextAtlas* TextAtlas::create() { return makeAutoreleased<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startChar) {
    TextAtlas* atlas = create();
    if (atlas) atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return atlas;
}

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startChar) {
    // A missing picture only changes the return value: the text and size are still set, and draw
    // then shows nothing.
    bool found = loadWidgetTexture(&m_charMap, charMapFile, "TextAtlas \"" + getName() + "\"");
    // Negative sizes become 0, which draw treats as nothing to show and so never divides by.
    m_itemWidth = std::max(0, itemWidth);
    m_itemHeight = std::max(0, itemHeight);
    // Only the first byte counts. The unsigned type keeps bytes above 127 from turning negative
    // when draw subtracts.
    m_startChar = startChar.empty() ? '0' : static_cast<unsigned char>(startChar[0]);
    // Comes last because setString computes the size from the item width and height set above.
    setString(text);
    return found;
}

void TextAtlas::setString(const std::string& text) {
    m_text = text;
    setContentSize(Size(static_cast<float>(m_itemWidth) * static_cast<float>(text.size()), static_cast<float>(m_itemHeight)));
}

void TextAtlas::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_charMap || m_itemWidth == 0 || m_itemHeight == 0) return;
    const int columns = m_charMap->getPixelsWide() / m_itemWidth;
    const int rows = m_charMap->getPixelsHigh() / m_itemHeight;
    // A cell larger than the picture gives zero columns or rows, and the modulo below would divide
    // by zero.
    if (columns == 0 || rows == 0) return;
    Color4B color = displayedColor4B(getDisplayedColor(), getDisplayedOpacity());
    const auto width = static_cast<float>(m_itemWidth);
    const auto height = static_cast<float>(m_itemHeight);
    for (size_t i = 0; i < m_text.size(); ++i) {
        // With '0' as first character, '7' is cell 7; in a grid of 5 columns that is column 2, row
        // 1.
        int cell = static_cast<int>(static_cast<unsigned char>(m_text[i])) - static_cast<int>(m_startChar);
        // Bytes without a cell are skipped but still take up their width, since the target
        // position depends on i.
        if (cell < 0 || cell >= columns * rows) continue;
        Rect source(static_cast<float>(cell % columns) * width, static_cast<float>(cell / columns) * height, width, height);
        Rect dest(static_cast<float>(i) * width, 0, width, height);
        renderer.drawQuad(m_charMap, source, dest, transform, color);
    }
}

}  // namespace engine::ui
