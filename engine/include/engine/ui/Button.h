#pragma once
// Button: a picture that reacts to presses. Touch is enabled from the start.
//
// Look: the disabled picture when the button is disabled or not bright (the normal picture in grey
// when it has none), else the pressed picture while a finger presses it (the normal one when it has
// none), else the normal picture. With the pressed action on, the picture (and title) grows to the
// zoom scale (1.1) about its centre while pressed; the node's own scale and hit area do not change.
//
// Size: the normal picture's, unless setContentSize is called, which stretches the pictures.

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Texture2D;
}  // namespace engine

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    /// Pictures are files found through the search paths; only the normal one is needed. A missing
    /// picture is logged and the button keeps working (with size 0 unless given one).
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    bool loadTextureNormal(const std::string& file);
    bool loadTexturePressed(const std::string& file);
    bool loadTextureDisabled(const std::string& file);

    void setPressedActionEnabled(bool enabled) { m_pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return m_pressedActionEnabled; }
    /// Extra scale while pressed: 0.1 makes the picture 1.1 times as large.
    void setZoomScale(float scale) { m_zoomScale = scale; }
    float getZoomScale() const { return m_zoomScale; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    /// The title label (created by the first title call), or null.
    Label* getTitleLabel() const { return m_title; }

    /// What is drawn now, for tests and tools.
    enum class Look { NORMAL, PRESSED, DISABLED };
    Look getLook() const;
    /// The extra scale being applied now (1 when not zoomed).
    float getCurrentZoom() const;

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "Button"; }

protected:
    Button();
    ~Button() override;
    template <class T, class Init>
    friend T* ::engine::makeAutoreleased(Init&& init);

private:
    Label* ensureTitle();
    void centreTitle();

    Texture2D* m_normal = nullptr;  ///< retained, as are the two below
    Texture2D* m_pressed = nullptr;
    Texture2D* m_disabled = nullptr;
    bool m_customSize = false;
    bool m_pressedActionEnabled = false;
    float m_zoomScale = 0.1f;
    Label* m_title = nullptr;  ///< retained; drawn by the button, not a child
};

}  // namespace engine::ui
