#pragma once
// Layout: a panel. It groups widgets, may fill itself with a colour and/or stretch a picture over its
// content rectangle, and, when touch is enabled, takes every touch that begins on it (swallowing by
// default), which is how modal covers such as the tips dialog shield what lies below.

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Layout : public Widget {
public:
    static Layout* create();

    /// Fill colour and its opacity (0 = no fill, the default).
    void setBackgroundColor(const Color3B& color) { m_backgroundColor = color; }
    void setBackgroundColor(const Color3B& color, uint8_t opacity);
    const Color3B& getBackgroundColor() const { return m_backgroundColor; }
    void setBackgroundColorOpacity(uint8_t opacity) { m_backgroundOpacity = opacity; }
    uint8_t getBackgroundColorOpacity() const { return m_backgroundOpacity; }
    /// A picture stretched over the panel; false (logged) when it cannot be found. "" removes it.
    bool setBackgroundImage(const std::string& file);

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "Layout"; }

protected:
    Layout();
    ~Layout() override;
    template <class T, class Init>
    friend T* ::engine::makeAutoreleased(Init&& init);

private:
    Color3B m_backgroundColor;
    uint8_t m_backgroundOpacity = 0;
    Texture2D* m_backgroundImage = nullptr;  ///< retained
};

}  // namespace engine::ui
