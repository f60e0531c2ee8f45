#pragma once
// Text: a system-font or TrueType label as a widget (touch off until enabled). Its size follows the
// text; with a text area width the text wraps at it.

#include <string>

#include "engine/render/TextRasterizer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& fontName);
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    /// Width 0: no wrapping; height 0: as tall as the text needs.
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    Label* getLabel() const { return m_label; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "Text"; }

protected:
    Text();
    ~Text() override;
    template <class T, class Init>
    friend T* ::engine::makeAutoreleased(Init&& init);

private:
    /// The widget takes the label's size, with the label's lower left corner at its own.
    void fitToLabel();

    Label* m_label = nullptr;  ///< retained; drawn by the widget, not a child
};

}  // namespace engine::ui
