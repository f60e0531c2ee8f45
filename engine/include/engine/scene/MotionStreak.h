#pragma once
// MotionStreak: a ribbon that follows the node's position, like a trail behind a finger.
//
// Each update (once per frame while running) it ages its points by dt, drops those older than the
// fade time, and records the node's position when it has moved at least the minimum segment length
// from the last recorded point. Points are kept in the parent's space, so the ribbon stays where it was
// drawn while the node moves on. It draws as a strip of triangles `stroke` wide whose opacity falls
// from the newest point to nothing at the fade age.

#include <deque>
#include <new>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class MotionStreak : public Node {
public:
    struct Point {
        Vec2 position;     ///< in the parent's space
        float age = 0.0f;  ///< seconds since it was recorded
    };

    /// The texture is found through the search paths; when it is missing the ribbon is drawn in plain
    /// colour (the cache logs it). Null only for a fade time or stroke that is not positive.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, const std::string& textureFile);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

    /// Forgets every recorded point.
    void reset() { m_points.clear(); }
    void tintWithColor(const Color3B& color) { setColor(color); }
    /// Kept for the call sites that set it; the streak records the same way in both modes.
    void setFastMode(bool fastMode) { m_fastMode = fastMode; }
    bool isFastMode() const { return m_fastMode; }
    void setStroke(float stroke) { if (stroke > 0.0f) m_stroke = stroke; }
    float getStroke() const { return m_stroke; }
    Texture2D* getTexture() const { return m_texture; }
    /// Oldest first.
    const std::deque<Point>& getPoints() const { return m_points; }
    /// The most points kept at once (a long fade at a high frame rate would otherwise grow without end).
    size_t getMaxPoints() const { return m_maxPoints; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "MotionStreak"; }

protected:
    MotionStreak();
    ~MotionStreak() override;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);

private:
    float m_fade = 1.0f;
    float m_minSeg = 0.0f;
    float m_stroke = 1.0f;
    bool m_fastMode = false;
    Texture2D* m_texture = nullptr;
    std::deque<Point> m_points;
    size_t m_maxPoints = 2;
};

}  // namespace engine
