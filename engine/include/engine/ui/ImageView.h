#pragma once
// ImageView: a picture as a widget (touch off until enabled). Its size is the picture's unless
// setContentSize stretches it.

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file);
    bool init() override;
    /// False (logged) when the picture cannot be found; the view then shows nothing.
    bool loadTexture(const std::string& file);
    Texture2D* getTexture() const { return m_texture; }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "ImageView"; }

protected:
    ImageView();
    ~ImageView() override;
    template <class T, class Init>
    friend T* ::engine::makeAutoreleased(Init&& init);

private:
    Texture2D* m_texture = nullptr;  ///< retained
    bool m_customSize = false;
};

}  // namespace engine::ui
