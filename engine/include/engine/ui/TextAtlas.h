#pragma once
// TextAtlas: text drawn from a character-map picture, one fixed-size cell per character. The picture
// holds the characters from startChar on, left to right, then row by row from the top; characters
// outside it are blank cells. Its size is (length × item width) by item height.

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startChar);
    bool init() override;

    /// False (logged) when the picture cannot be found; the text still takes its size.
    bool setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    int getItemWidth() const { return m_itemWidth; }
    int getItemHeight() const { return m_itemHeight; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "TextAtlas"; }

protected:
    TextAtlas();
    ~TextAtlas() override;
    template <class T, class Init>
    friend T* ::engine::makeAutoreleased(Init&& init);

private:
    Texture2D* m_charMap = nullptr;  ///< retained
    std::string m_text;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    unsigned char m_startChar = '0';
};

}  // namespace engine::ui
