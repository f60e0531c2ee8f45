#pragma once
// FingerTrail: the looks of a stroke, for the play field and the tutorial alike: the trail behind the
// finger, the sparkles under it, and the trail's fade at the lift. The sparkles' settings and the
// trail's picture are read once, by load(), so that no touch waits for a file; a missing or damaged file
// leaves its look out (the engine logs it) and never stops a stroke (see StrokeCapture.h).
//
// The nodes it makes are children of the node they are added to; the layer keeps them in its own
// fields, which only observe them. fadeOut() and remove() clear such a field when its node goes.

#include <optional>
#include <string>

#include <engine/base/Ref.h>
#include <engine/math/Color.h>
#include <engine/math/Vec2.h>
#include <engine/render/Texture2D.h>  // whole: the pictures are retained, and released where a holder goes
#include <engine/scene/ParticleSystem.h>

namespace engine {
class MotionStreak;
class Node;
}  // namespace engine

class FingerTrail {
public:
    /// How long a trail point lives: the trail stays until it is faded out.
    static constexpr float TRAIL_FADE = 600.0f;
    static constexpr float TRAIL_SEGMENT = 1.0f;
    static constexpr float TRAIL_WIDTH = 10.0f;
    /// A finished stroke's trail fades out in this many seconds.
    static constexpr float FADE_OUT_SECONDS = 0.5f;
    static constexpr float SPARKLES_SCALE = 0.5f;

    /// Reads the sparkles' particle file and the trail's picture (full paths).
    void load(const std::string& sparklesFile, const std::string& trailPicture);

    /// A trail in `colour` that starts at `at`, added to `parent` at `z`; null only when the engine
    /// cannot make one. It follows the node's position: move it with the finger.
    engine::MotionStreak* addTrail(engine::Node& parent, engine::Vec2 at, const engine::Color3B& colour, int z = 0) const;
    /// Sparkles at `at`, added to `parent` at `z` and scaled by `scale`; null without their settings.
    engine::ParticleSystemQuad* addSparkles(engine::Node& parent, engine::Vec2 at, int z, float scale = SPARKLES_SCALE) const;

    /// The trail of a finished stroke fades out, tinted pink to white from one draw of lrand48 when the
    /// stroke was good, else in red, and then goes; `trail` is cleared then, unless a newer trail took
    /// the field meanwhile. Nothing for a null trail.
    static void fadeOut(engine::MotionStreak*& trail, bool good);
    /// Takes the trail or the sparkles away at once and clears the field.
    static void remove(engine::MotionStreak*& trail);
    static void remove(engine::ParticleSystemQuad*& sparkles);

private:
    std::optional<engine::ParticleConfig> m_sparkles;
    engine::RefPtr<engine::Texture2D> m_sparklesPicture;
    engine::RefPtr<engine::Texture2D> m_trailPicture;
};
