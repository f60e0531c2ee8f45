#pragma once
// Slider: a bar with a progress fill and a ball; the finger sets a percentage 0-100 by pressing or
// dragging along the bar. Touch is enabled from the start.
//
// The listener hears ON_PERCENTAGE_CHANGED whenever a touch changes the percentage (setPercent from
// code does not report), and ON_SLIDEBALL_DOWN / UP / CANCEL around the touch.

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using SliderCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    /// The bar picture gives the slider's size; missing pictures are logged and leave parts blank.
    static Slider* create(const std::string& bar, const std::string& ball, const std::string& progress = "");
    bool init() override;

    bool loadBarTexture(const std::string& file);
    bool loadProgressBarTexture(const std::string& file);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");

    /// Clamped to 0-100.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    void addEventListener(SliderCallback callback) { m_sliderCallback = std::move(callback); }

    /// The bar, widened up and down to the ball's height so the ball is easy to catch.
    bool hitTest(const Vec2& worldPoint) const override;
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "Slider"; }

protected:
    Slider();
    ~Slider() override;
    template <class T, class Init>
    friend T* ::engine::makeAutoreleased(Init&& init);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    void setPercentFromTouch(Touch* touch);
    void emitSliderEvent(EventType type);

    Texture2D* m_bar = nullptr;  ///< retained, as are the textures below
    Texture2D* m_progress = nullptr;
    Texture2D* m_ball = nullptr;
    Texture2D* m_ballPressed = nullptr;
    Texture2D* m_ballDisabled = nullptr;
    bool m_customSize = false;
    int m_percent = 0;
    SliderCallback m_sliderCallback;
};

}  // namespace engine::ui
