/*
 * Shows a sprite's picture only as far as a percentage says, as a rectangle growing along the axes
 * or as a slice sweeping round a midpoint. The sprite is held as a source of size, texture, colour
 * and opacity; its own draw is not called here. The setters clamp what they store, and draw then
 * turns barRect into one quad or radialOutline into a fan of triangles.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// NaN is tested first because std::clamp's comparisons are false for it and would hand it back
// unchanged.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

}  // namespace

ProgressTimer::ProgressTimer() = default;

ProgressTimer::~ProgressTimer() {
    if (m_sprite) m_sprite->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return makeAutoreleased<ProgressTimer>([&](ProgressTimer* t) { return t->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        log::error("PROGRESS", "ProgressTimer::create: null sprite");
        return false;
    }
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

// Retains the new sprite before releasing the old one, so a new sprite kept alive only through the
// old one survives the swap. Null is allowed and leaves a size of zero.
void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == m_sprite) return;
    if (sprite) sprite->retain();
    if (m_sprite) m_sprite->release();
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { m_midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { m_barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y)); }

// Returns the visible part in node coordinates. A rate of 1 makes an axis follow the percentage; 0
// keeps it at full length. For a 200 by 100 node at 25 percent, midpoint (0.5, 0.5) and rate (1,
// 0), extentX is 0.25 and minX is 0.5 * 0.75 = 0.375, giving x 75, width 50 and the whole height.
Rect ProgressTimer::barRect() const {
    const Size& size = getContentSize();
    float alpha = m_percentage / 100.0f;
    // Along an axis that changes, the shown extent is the percentage; it grows away from the midpoint.
    float extentX = 1.0f - m_barChangeRate.x * (1.0f - alpha);
    float extentY = 1.0f - m_barChangeRate.y * (1.0f - alpha);
    float minX = m_midpoint.x * (1.0f - extentX);
    float minY = m_midpoint.y * (1.0f - extentY);
    return Rect(minX * size.width, minY * size.height, extentX * size.width, extentY * size.height);
}

// Lists points on the rectangle's edge in sweep order: straight above the centre, the corners
// passed, then the end. On a 100 by 100 node with a central midpoint, 25 percent clockwise gives
// (50, 100), (100, 100) and (100, 50).
std::vector<Vec2> ProgressTimer::radialOutline() const {
    std::vector<Vec2> outline;
    const Size& size = getContentSize();
    float sweep = m_percentage / 100.0f * TWO_PI;
    if (sweep <= 0.0f || size.width <= 0.0f || size.height <= 0.0f) return outline;
    Vec2 centre(m_midpoint.x * size.width, m_midpoint.y * size.height);
    float turn = m_reverse ? -1.0f : 1.0f;  // x of the sweep direction flips when anticlockwise

    // Where a ray from the centre at clock angle `a` (0 up, growing clockwise) leaves the rectangle.
    auto edgeHit = [&](float a) {
        Vec2 d(turn * std::sin(a), std::cos(a));
        // A component within 1e-6 of zero counts as never meeting that pair of sides, which avoids
        // dividing by almost nothing. The nearer hit is the exit point.
        float tx = d.x > 1e-6f ? (size.width - centre.x) / d.x : d.x < -1e-6f ? -centre.x / d.x : INFINITY;
        float ty = d.y > 1e-6f ? (size.height - centre.y) / d.y : d.y < -1e-6f ? -centre.y / d.y : INFINITY;
        float t = std::min(tx, ty);
        if (!std::isfinite(t)) t = 0.0f;
        return centre + d * t;
    };
    // The clock angle of a point seen from the centre, in [0, 2pi).
    auto clockAngle = [&](const Vec2& p) {
        float a = std::atan2(turn * (p.x - centre.x), p.y - centre.y);
        return a < 0.0f ? a + TWO_PI : a;
    };

    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
        if (corner == centre) continue;
        float a = clockAngle(corner);
        // Strict bounds leave out a corner lying exactly at the start or end of the sweep, which
        // edgeHit already supplies.
        if (a > 0.0f && a < sweep) corners.emplace_back(a, corner);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& l, const auto& r) { return l.first < r.first; });

    outline.push_back(edgeHit(0.0f));
    for (const auto& corner : corners) outline.push_back(corner.second);
    outline.push_back(edgeHit(std::min(sweep, TWO_PI)));
    return outline;
}

Color4B ProgressTimer::drawColor() const {
    Color3B own = getDisplayedColor();
    Color3B picture = m_sprite ? m_sprite->getColor() : Color3B::WHITE;
    uint8_t pictureOpacity = m_sprite ? m_sprite->getOpacity() : 255;
    // Adding 127 rounds to nearest: 200 * 150 gives 30127 / 255 = 118, where plain division would
    // give 117.
    auto mul = [](uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * unsigned(b) + 127) / 255); };
    return Color4B(mul(own.r, picture.r), mul(own.g, picture.g), mul(own.b, picture.b),
                   mul(getDisplayedOpacity(), pictureOpacity));
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0.0f) return;
    const Texture2D* texture = m_sprite->getTexture();
    const Rect& source = m_sprite->getTextureRect();
    const Size& size = getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    Color4B color = drawColor();

    if (m_type == Type::BAR) {
        Rect shown = barRect();
        // Texture rows run from the top of the image; the node's y runs up.
        Rect sourcePart(source.origin.x + shown.origin.x / size.width * source.size.width,
                        source.origin.y + (1.0f - shown.getMaxY() / size.height) * source.size.height,
                        shown.size.width / size.width * source.size.width,
                        shown.size.height / size.height * source.size.height);
        renderer.drawQuad(texture, sourcePart, shown, transform, color);
        return;
    }

    std::vector<Vec2> outline = radialOutline();
    if (outline.size() < 2) return;
    float texW = float(texture->getPixelsWide());
    float texH = float(texture->getPixelsHigh());
    auto vertex = [&](const Vec2& p) {
        Vec2 uv((source.origin.x + p.x / size.width * source.size.width) / texW,
                (source.origin.y + (1.0f - p.y / size.height) * source.size.height) / texH);
        return Vertex{p, uv, color};
    };
    Vertex centre = vertex(Vec2(m_midpoint.x * size.width, m_midpoint.y * size.height));
    std::vector<Vertex> triangles;
    // Each neighbouring pair of outline points forms one triangle with the centre. The size check
    // above keeps the unsigned subtraction from wrapping.
    triangles.reserve((outline.size() - 1) * 3);
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back(vertex(outline[i]));
        triangles.push_back(vertex(outline[i + 1]));
    }
    renderer.drawTriangles(texture, triangles, transform);
}

}  // namespace engine
