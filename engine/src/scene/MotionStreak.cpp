/*
 * Records where a node has been and draws the trail as a fading ribbon. Each update ages the
 * stored points, drops expired ones from the front and may add the current position at the back,
 * so the list runs from oldest to newest, and draw relies on that order. Points are kept in the
 * parent's space, so they stay put while the node moves on.
 */
#include "engine/scene/MotionStreak.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

/// Sixty points a second for the whole fade time, but never more than this.
constexpr size_t POINT_LIMIT = 20000;

}  // namespace

MotionStreak::MotionStreak() = default;

MotionStreak::~MotionStreak() {
    if (m_texture) m_texture->release();
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    Texture2D* texture = textureFile.empty() ? nullptr : TextureCache::getInstance().addImage(textureFile);
    return create(fade, minSeg, stroke, color, texture);
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    return makeAutoreleased<MotionStreak>(
        [&](MotionStreak* s) { return s->initWithFade(fade, minSeg, stroke, color, texture); });
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    if (!(fade > 0.0f) || !(stroke > 0.0f) || !std::isfinite(fade) || !std::isfinite(stroke)) {
        log::error("STREAK", "MotionStreak: fade %f and stroke %f must be positive", double(fade), double(stroke));
        return false;
    }
    if (!Node::init()) return false;
    m_fade = fade;
    m_minSeg = std::isfinite(minSeg) ? std::max(0.0f, minSeg) : 0.0f;
    m_stroke = stroke;
    // Clamped while still a float, so a huge fade cannot overflow the integer. A fade of 0.5 gives
    // 32 points, one of 400 gives 20000.
    m_maxPoints = size_t(std::clamp(fade * 60.0f + 2.0f, 2.0f, float(POINT_LIMIT)));
    setColor(color);
    if (texture) {
        texture->retain();
        m_texture = texture;
    }
    scheduleUpdate();
    return true;
}

void MotionStreak::update(float dt) {
    if (dt > 0.0f) {
        for (Point& point : m_points) point.age += dt;
    }
    while (!m_points.empty() && m_points.front().age >= m_fade) m_points.pop_front();

    const Vec2& position = getPosition();
    if (m_points.empty() || position.distance(m_points.back().position) >= m_minSeg) {
        // Needed when m_minSeg is 0: a distance of 0 then passes the test above, and equal points
        // would pile up.
        if (!m_points.empty() && position == m_points.back().position) return;  // standing still
        m_points.push_back({position, 0.0f});
        if (m_points.size() > m_maxPoints) m_points.pop_front();
    }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& transform) {
    if (m_points.size() < 2) return;
    // The points live in the parent's space: undo this node's own placement.
    AffineTransform parentToDesign = transform * getNodeToParentTransform().inverted();
    Color3B color = getDisplayedColor();
    float opacity = float(getDisplayedOpacity());
    float half = m_stroke * 0.5f;
    size_t count = m_points.size();

    std::vector<Vertex> left(count), right(count);
    for (size_t i = 0; i < count; ++i) {
        // The ribbon's side at a point is across the direction between its neighbours.
        const Vec2& before = m_points[i == 0 ? 0 : i - 1].position;
        const Vec2& after = m_points[i + 1 == count ? i : i + 1].position;
        Vec2 direction = (after - before).normalized();
        // For movement to the right with a stroke of 10, direction (1, 0) gives (0, 5): left lies
        // 5 above the point and right 5 below.
        Vec2 across(-direction.y * half, direction.x * half);
        // With a fade of 1, a point aged 0.25 keeps 0.75 of its life, so an opacity of 200 is
        // drawn as 150.
        float life = std::clamp(1.0f - m_points[i].age / m_fade, 0.0f, 1.0f);
        Color4B shade(color, uint8_t(std::lround(opacity * life)));
        // Runs from 0 at the oldest point to 1 at the newest. The early return for fewer than two
        // points keeps the divisor above 0.
        float v = float(i) / float(count - 1);
        left[i] = Vertex{m_points[i].position + across, Vec2(0.0f, v), shade};
        right[i] = Vertex{m_points[i].position - across, Vec2(1.0f, v), shade};
    }
    std::vector<Vertex> triangles;
    triangles.reserve((count - 1) * 6);
    for (size_t i = 0; i + 1 < count; ++i) {
        // The two triangles of a segment share the edge from right[i] to left[i + 1]; three points
        // give 12 vertices.
        triangles.insert(triangles.end(), {left[i], right[i], left[i + 1]});
        triangles.insert(triangles.end(), {right[i], right[i + 1], left[i + 1]});
    }
    renderer.drawTriangles(m_texture, triangles, parentToDesign);
}

}  // namespace engine
