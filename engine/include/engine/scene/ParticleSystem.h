#pragma once
// Particle systems: a node that emits short-lived coloured squares (textured when the file names an
// image) and moves them under a speed, a direction and gravity.
//
// Files are XML property lists with one dictionary of these keys (all optional, numbers as <real>,
// <integer> or <string>):
//   maxParticles      most particles alive at once (at most MAX_PARTICLES)        default 100
//   duration          seconds of emission; negative (-1) emits for ever            default -1
//   emissionRate      particles per second; 0 or missing: maxParticles / life
//   life, lifeVariance                seconds                                      1, 0
//   speed, speedVariance              pixels per second                            100, 0
//   angle, angleVariance              degrees, 0 to the right, 90 up               90, 0
//   gravityx, gravityy                pixels per second squared                    0, 0
//   sourcePositionVariancex/y         emission point spread, pixels                0, 0
//   startSize, endSize                pixels; endSize -1 keeps the start size      16, -1
//   startColorRed/Green/Blue/Alpha    0..1                                         1, 1, 1, 1
//   endColorRed/Green/Blue/Alpha      0..1                                         1, 1, 1, 0
//   textureFileName   image beside the file (or through the search paths); plain squares without
//   positionType      0 free (particles stay where they were emitted when the node moves),
//                     1 relative (they stay in the parent's space), 2 grouped (they move with the node)
//
// Each value "x ± variance" is drawn from the system's own generator, seeded the same way every time
// (resetSystem starts the sequence again), so headless runs replay exactly. The simulation runs in
// update(dt), scheduled while the node is running.

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

struct ParticleColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

struct ParticleConfig {
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };

    int maxParticles = 100;
    float duration = -1.0f;
    float emissionRate = 0.0f;
    float life = 1.0f, lifeVariance = 0.0f;
    float speed = 100.0f, speedVariance = 0.0f;
    float angle = 90.0f, angleVariance = 0.0f;
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 16.0f, endSize = -1.0f;
    ParticleColor startColor{1.0f, 1.0f, 1.0f, 1.0f};
    ParticleColor endColor{1.0f, 1.0f, 1.0f, 0.0f};
    std::string textureFileName;
    PositionType positionType = PositionType::FREE;

    /// The settings of a particle file, or nothing (with a log line) when it is missing or damaged. A
    /// picture beside the file is named by its full path.
    static std::optional<ParticleConfig> loadFromFile(const std::string& plistFile);
};

class ParticleSystem : public Node {
public:
    static constexpr int MAX_PARTICLES = 10000;

    struct Particle {
        Vec2 position;  ///< offset from `origin`, in the node's units
        Vec2 origin;    ///< where it was emitted: world, parent or node space by position type
        Vec2 velocity;
        ParticleColor color;
        ParticleColor colorDelta;  ///< per second
        float size = 0.0f;
        float sizeDelta = 0.0f;    ///< per second
        float timeToLive = 0.0f;
    };

    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    bool initWithConfig(const ParticleConfig& config);

    /// Stops emitting; living particles play out.
    void stopSystem();
    /// Removes every particle and starts emitting again from the beginning, generator included.
    void resetSystem();
    /// Emitting (false after the duration has run out or stopSystem).
    bool isActive() const { return m_active; }
    int getParticleCount() const { return int(m_particles.size()); }
    int getTotalParticles() const { return m_config.maxParticles; }
    /// Remove the node from its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setPositionType(ParticleConfig::PositionType type) { m_config.positionType = type; }
    ParticleConfig::PositionType getPositionType() const { return m_config.positionType; }
    void setDuration(float seconds) { m_config.duration = seconds; }
    float getDuration() const { return m_config.duration; }
    const ParticleConfig& getConfig() const { return m_config; }
    /// Where each living particle is, in the node's own space (what draw uses).
    Vec2 particlePositionInNode(const Particle& particle) const;
    const std::vector<Particle>& getParticles() const { return m_particles; }
    Texture2D* getTexture() const { return m_texture; }
    /// Changes the generator's seed (and restarts its sequence).
    void setSeed(uint64_t seed);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "ParticleSystem"; }

protected:
    ParticleSystem();
    ~ParticleSystem() override;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);

private:
    void emitParticle();
    /// Uniform in [-1, 1].
    float randomMinus1To1();
    Vec2 emissionOrigin() const;

    ParticleConfig m_config;
    std::vector<Particle> m_particles;
    Texture2D* m_texture = nullptr;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
    uint64_t m_seed = DEFAULT_SEED;
    uint64_t m_randomState = DEFAULT_SEED;

    static constexpr uint64_t DEFAULT_SEED = 0x9E3779B97F4A7C15ull;
};

/// The particle system the game creates from files; drawn as one textured square per particle.
class ParticleSystemQuad : public ParticleSystem {
public:
    /// Null (with a log line) when the file is missing or damaged.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config);
    std::string getDescription() const override { return "ParticleSystemQuad"; }

protected:
    ParticleSystemQuad() = default;
    ~ParticleSystemQuad() override = default;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);
};

}  // namespace engine
