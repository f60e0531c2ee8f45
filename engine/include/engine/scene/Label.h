#pragma once
// Label: a line or block of text. Three kinds:
//  - system font and TrueType labels, laid out and drawn by the installed TextRasterizer (the built-in
//    approximate measurer gives sizes but no pixels; the SDL backend draws real glyphs);
//  - character-map labels, which draw each character from a cell of one image (score digits).
//
// The content size follows the text: it is measured again whenever the text, the font, its size, the
// dimensions or the alignment change. A dimension that is set (above 0) is the content size on its axis
// instead, and the text is placed inside by the horizontal and vertical alignment, for every kind of
// label (a left-aligned price in a box of fixed width). The pixels are drawn again on the next draw
// after a change.
// Text is drawn in the text colour, tinted by the label's displayed colour and opacity.

#include <string>

#include "engine/render/TextRasterizer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    /// `fontFile` is a .ttf found through the search paths; when it cannot be opened the rasterizer
    /// falls back to the system font (and says so once).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    /// Character `c` is drawn from cell (c - startChar) of the image; cells are itemWidth x itemHeight,
    /// in rows of imageWidth / itemWidth from the top left. Null when the image is missing or a cell
    /// size is not positive. Characters with no cell leave a blank of one cell.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    /// Lines after wrapping (character maps: always 1 for a non-empty text).
    int getStringNumLines() const;
    /// Characters (UTF-8 code points) of the text.
    int getStringLength() const;

    /// The colour of the glyphs (system font and TrueType labels); the node colour tints it further.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }

    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return m_style.font; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return m_style.fontSize; }
    /// 0 width: no wrapping (character maps never wrap) and as wide as the text; 0 height: as tall as
    /// the text.
    void setDimensions(float width, float height);
    void setDimensions(const Size& dimensions) { setDimensions(dimensions.width, dimensions.height); }
    const Size& getDimensions() const { return m_style.dimensions; }
    /// Wraps at this width, leaving the height to the text.
    void setWidth(float maxLineWidth) { setDimensions(maxLineWidth, m_style.dimensions.height); }
    void setMaxLineWidth(float maxLineWidth) { setWidth(maxLineWidth); }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_style.vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(m_style.hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return m_style.hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_style.vAlignment; }
    const TextStyle& getStyle() const { return m_style; }
    bool isCharMap() const { return m_charMap != nullptr; }
    /// The laid-out lines (font labels).
    const TextLayout& getLayout() const { return m_layout; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "Label"; }

protected:
    Label();
    ~Label() override;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);

private:
    bool initWithFont(const std::string& text, const TextStyle& style);
    bool initWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar);
    /// Measures the text again and sets the content size; the pixels follow on the next draw.
    void relayout();
    void rasterizeIfNeeded();
    void drawCharMap(Renderer& renderer, const AffineTransform& transform);
    /// The cells of the text side by side, before the alignment places them.
    Size charMapTextSize() const;
    /// Where the first cell's lower left corner goes in the content box.
    Vec2 charMapTextOrigin() const;

    std::string m_text;
    TextStyle m_style;
    TextLayout m_layout;
    Color4B m_textColor;
    Texture2D* m_textTexture = nullptr;  ///< the rasterized text, when the rasterizer gives pixels
    bool m_pixelsDirty = true;

    Texture2D* m_charMap = nullptr;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_startChar = 0;
};

}  // namespace engine
