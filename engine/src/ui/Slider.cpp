/*
 * Draws a horizontal slider from a bar, a progress fill and a ball, and turns the horizontal
 * position of a touch into a whole percentage. The touch handlers wrap the Widget ones, which
 * decide whether a press is active, and add slider events around them. Touches and setPercent both
 * write m_percent, and draw reads it to cut the fill and place the ball. Each texture slot owns
 * one reference, taken on loading and given back in the destructor.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/event/Touch.h"
#include "engine/render/Texture2D.h"
#include "ui/WidgetTexture.h"

namespace engine::ui {

Slider::Slider() = default;

Slider::~Slider() {
    releaseWidgetTexture(&m_bar);
    releaseWidgetTexture(&m_progress);
    releaseWidgetTexture(&m_ball);
    releaseWidgetTexture(&m_ballPressed);
    releaseWidgetTexture(&m_ballDisabled);
}

Slider* Slider::create() { return makeAutoreleased<Slider>(); }

Slider* Slider::create(const std::string& bar, const std::string& ball, const std::string& progress) {
    Slider* slider = create();
    if (!slider) return nullptr;
    slider->loadBarTexture(bar);
    slider->loadSlidBallTextures(ball);
    slider->loadProgressBarTexture(progress);
    return slider;
}

bool Slider::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    return true;
}

bool Slider::loadBarTexture(const std::string& file) {
    // An empty or missing file leaves m_bar null, so without a custom size the slider shrinks to
    // zero and setPercentFromTouch does nothing.
    bool found = loadWidgetTexture(&m_bar, file, "Slider \"" + getName() + "\"");
    // Calls the base version by name: Slider::setContentSize would set m_customSize, and later bar
    // textures could no longer resize the slider.
    if (!m_customSize) Widget::setContentSize(m_bar ? m_bar->getContentSize() : Size());
    return found;
}

bool Slider::loadProgressBarTexture(const std::string& file) {
    return loadWidgetTexture(&m_progress, file, "Slider \"" + getName() + "\"");
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    std::string owner = "Slider \"" + getName() + "\"";
    loadWidgetTexture(&m_ball, normal, owner);
    loadWidgetTexture(&m_ballPressed, pressed, owner);
    loadWidgetTexture(&m_ballDisabled, disabled, owner);
}

// From here on the bar texture no longer sets the size; draw stretches the bar to this one
// instead.
void Slider::setContentSize(const Size& size) {
    m_customSize = true;
    Widget::setContentSize(size);
}

// Emits no event: ON_PERCENTAGE_CHANGED comes from touches only.
void Slider::setPercent(int percent) { m_percent = std::clamp(percent, 0, 100); }

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint)) return true;
    const Size& size = getContentSize();
    float ballHeight = m_ball ? static_cast<float>(m_ball->getPixelsHigh()) : 0.0f;
    // A ball taller than the bar widens the touch area equally above and below. With a ball of 40
    // on a bar of 20, extra is 10 and the area runs from y -10 to 30.
    float extra = std::max(0.0f, (ballHeight - size.height) * 0.5f);
    Rect area(0, -extra, size.width, size.height + 2 * extra);
    return extra > 0.0f && area.containsPoint(convertToNodeSpace(worldPoint));
}

void Slider::setPercentFromTouch(Touch* touch) {
    float width = getContentSize().width;
    if (width <= 0.0f) return;
    float x = convertToNodeSpace(touch->getLocation()).x;
    // On a slider 200 wide, x = 50 gives 25, and x = 250 gives 125, which is clamped to 100.
    int percent = std::clamp(static_cast<int>(std::lround(x / width * 100.0f)), 0, 100);
    // Small moves that round to the same percentage send no event.
    if (percent == m_percent) return;
    m_percent = percent;
    emitSliderEvent(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::emitSliderEvent(EventType type) {
    SliderCallback callback = m_sliderCallback;
    if (callback) callback(this, type);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    // The callbacks below may drop the last outside reference, and members are still used after
    // the first one returns.
    retain();
    emitSliderEvent(EventType::ON_SLIDEBALL_DOWN);
    setPercentFromTouch(touch);
    release();
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    if (!hasActiveTouch()) return;
    retain();
    // Runs before the base class, so a listener for MOVED already reads the new percentage.
    setPercentFromTouch(touch);
    Widget::onTouchMoved(touch, event);
    release();
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    // Without an active press no slider event is sent, but the base class must still run because
    // it passes the end of the touch to a scroll view above.
    if (!hasActiveTouch()) return Widget::onTouchEnded(touch, event);
    retain();
    // The base class clears the press and calls its own listeners first, so ON_SLIDEBALL_UP comes
    // last. It is sent even when the finger lifts outside and the base class reports CANCELED.
    Widget::onTouchEnded(touch, event);
    emitSliderEvent(EventType::ON_SLIDEBALL_UP);
    release();
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    if (!hasActiveTouch()) return Widget::onTouchCancelled(touch, event);
    retain();
    Widget::onTouchCancelled(touch, event);
    emitSliderEvent(EventType::ON_SLIDEBALL_CANCEL);
    release();
}

void Slider::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    Color4B color = displayedColor4B(getDisplayedColor(), getDisplayedOpacity());
    Rect area(0, 0, size.width, size.height);
    drawWidgetTexture(renderer, m_bar, area, transform, color);
    drawWidgetTexture(renderer, m_progress, area, transform, color, static_cast<float>(m_percent) / 100.0f);

    Texture2D* ball = m_ball;
    // The disabled picture wins over the pressed one, and a state without its own picture falls
    // back to the normal ball.
    if ((!isEnabled() || !isBright()) && m_ballDisabled) ball = m_ballDisabled;
    else if (isHighlighted() && m_ballPressed) ball = m_ballPressed;
    if (!ball) return;
    Size ballSize = ball->getContentSize();
    // At 25 percent on a width of 200 the centre is 50, so a ball 30 wide covers 35 to 65. At 0
    // and 100 percent half of the ball hangs over the end of the bar.
    float centreX = size.width * static_cast<float>(m_percent) / 100.0f;
    Rect dest(centreX - ballSize.width * 0.5f, size.height * 0.5f - ballSize.height * 0.5f, ballSize.width, ballSize.height);
    drawWidgetTexture(renderer, ball, dest, transform, color);
}

}  // namespace engine::ui
