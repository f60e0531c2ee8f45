#pragma once
// ProgressTimer: shows part of a sprite's picture according to a percentage (0..100), as a bar that
// grows from a side (BAR) or as a clock hand sweeping clockwise from twelve o'clock (RADIAL).
//
// The timer retains its sprite but does not make it a child: the sprite is only the picture (its
// texture, rectangle and colour); the timer's own position, scale and colour place and tint it.

#include <new>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    /// Null (with a log line) for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite; }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }

    /// Clamped to 0..100 (a value that is not a number counts as 0).
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }

    /// RADIAL: the centre of the sweep. BAR: where the bar grows from (0,0 left/bottom, 1,1
    /// right/top, 0.5 from the middle outwards). In 0..1 of the content size; clamped.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    /// BAR only: which axes the percentage shrinks; (1,0) a horizontal bar, (0,1) a vertical one.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    /// RADIAL only: sweep anticlockwise.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    /// BAR: the shown part of the content rectangle, in the timer's own space.
    Rect barRect() const;
    /// RADIAL: the outline of the shown part, starting and ending at the centre's side hits; empty at 0%.
    std::vector<Vec2> radialOutline() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "ProgressTimer"; }

protected:
    ProgressTimer();
    ~ProgressTimer() override;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);

private:
    Color4B drawColor() const;

    Sprite* m_sprite = nullptr;
    Type m_type = Type::RADIAL;
    float m_percentage = 0.0f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
    bool m_reverse = false;
};

}  // namespace engine
