/*
 * Loads particle settings from a property list and runs the emitter and its particles.
 * initWithConfig makes the numbers usable, resets the system and schedules update, which emits new
 * particles, then moves, ages and removes the living ones; draw only reads them. Each particle
 * stores an origin and an offset from it, and the position type decides in which space the origin
 * is kept, so emissionOrigin and particlePositionInNode must agree on it. Random values come from
 * a state that each reset rewinds to the seed.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "render/PropertyList.h"

namespace engine {

namespace {

float number(const plist::Value& root, const char* key, float fallback) {
    const plist::Value* value = root.find(key);
    return value ? float(value->asNumber(fallback)) : fallback;
}

float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

std::string directoryOf(const std::string& path) {
    // Keeps the trailing slash, so a file name can be appended directly: "fx/fire.plist" gives
    // "fx/", and a bare name gives an empty string.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Clamped first, because the conversion to uint8_t would wrap for values beyond 255. 0.5 gives
// 127.5, which rounds to 128.
uint8_t toByte(float unit) { return uint8_t(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// --- ParticleConfig ------------------------------------------------------------------------------------

std::optional<ParticleConfig> ParticleConfig::loadFromFile(const std::string& plistFile) {
    auto xml = FileUtils::getInstance().getStringFromFile(plistFile);
    if (!xml) {
        log::error("PARTICLE", "particle file \"%s\" not found", plistFile.c_str());
        return std::nullopt;
    }
    std::string error;
    auto root = plist::parse(*xml, error);
    if (!root || !root->isDict()) {
        log::error("PARTICLE", "particle file \"%s\" is damaged: %s", plistFile.c_str(),
                   root ? "its root is not a dictionary" : error.c_str());
        return std::nullopt;
    }
    ParticleConfig c;
    c.maxParticles = int(std::clamp(number(*root, "maxParticles", 100.0f), 0.0f, float(ParticleSystem::MAX_PARTICLES)));
    c.duration = number(*root, "duration", c.duration);
    c.emissionRate = number(*root, "emissionRate", c.emissionRate);
    c.life = number(*root, "life", c.life);
    c.lifeVariance = number(*root, "lifeVariance", c.lifeVariance);
    c.speed = number(*root, "speed", c.speed);
    c.speedVariance = number(*root, "speedVariance", c.speedVariance);
    c.angle = number(*root, "angle", c.angle);
    c.angleVariance = number(*root, "angleVariance", c.angleVariance);
    c.gravity = Vec2(number(*root, "gravityx", 0.0f), number(*root, "gravityy", 0.0f));
    c.positionVariance = Vec2(number(*root, "sourcePositionVariancex", 0.0f), number(*root, "sourcePositionVariancey", 0.0f));
    c.startSize = number(*root, "startSize", c.startSize);
    c.endSize = number(*root, "endSize", c.endSize);
    c.startColor = {number(*root, "startColorRed", 1.0f), number(*root, "startColorGreen", 1.0f),
                    number(*root, "startColorBlue", 1.0f), number(*root, "startColorAlpha", 1.0f)};
    c.endColor = {number(*root, "endColorRed", 1.0f), number(*root, "endColorGreen", 1.0f),
                  number(*root, "endColorBlue", 1.0f), number(*root, "endColorAlpha", 0.0f)};
    if (const plist::Value* texture = root->find("textureFileName")) {
        // The picture beside the file is named in full, so every system made from the settings finds
        // it without a search; without one there, the name goes through the search paths.
        c.textureFileName = texture->asString();
        // The directory comes from the resolved path, since plistFile itself may be relative to a
        // search path.
        const std::string beside = directoryOf(FileUtils::getInstance().fullPathForFilename(plistFile)) + c.textureFileName;
        if (!c.textureFileName.empty() && FileUtils::getInstance().isFileExist(beside)) c.textureFileName = beside;
    }
    int positionType = int(number(*root, "positionType", 0.0f));
    c.positionType = positionType == 1   ? PositionType::RELATIVE
                     : positionType == 2 ? PositionType::GROUPED
                                         : PositionType::FREE;
    return c;
}

// --- ParticleSystem ------------------------------------------------------------------------------------

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (m_texture) m_texture->release();
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return makeAutoreleased<ParticleSystem>([&](ParticleSystem* p) { return p->initWithConfig(config); });
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_config = config;
    // Nonsense numbers fall back to something harmless rather than poisoning every particle.
    ParticleConfig defaults;
    m_config.maxParticles = std::clamp(m_config.maxParticles, 0, MAX_PARTICLES);
    m_config.duration = finiteOr(m_config.duration, defaults.duration);
    // finiteOr has to come first: a clamp alone would let an infinite life through.
    m_config.life = std::max(0.0f, finiteOr(m_config.life, defaults.life));
    m_config.lifeVariance = finiteOr(m_config.lifeVariance, 0.0f);
    m_config.speed = finiteOr(m_config.speed, defaults.speed);
    m_config.speedVariance = finiteOr(m_config.speedVariance, 0.0f);
    m_config.angle = finiteOr(m_config.angle, defaults.angle);
    m_config.angleVariance = finiteOr(m_config.angleVariance, 0.0f);
    m_config.gravity = Vec2(finiteOr(m_config.gravity.x, 0.0f), finiteOr(m_config.gravity.y, 0.0f));
    m_config.positionVariance = Vec2(finiteOr(m_config.positionVariance.x, 0.0f), finiteOr(m_config.positionVariance.y, 0.0f));
    m_config.startSize = std::max(0.0f, finiteOr(m_config.startSize, defaults.startSize));
    // -1 stands for keeping the start size; emitParticle tests for a negative value.
    m_config.endSize = finiteOr(m_config.endSize, -1.0f);
    m_config.emissionRate = std::max(0.0f, finiteOr(m_config.emissionRate, 0.0f));
    // A rate of 0 means that it is derived: 100 particles with a life of 2 give 50 a second, about
    // enough to keep the system full. With a life of 0 the rate stays 0 and update emits nothing,
    // though a duration still runs out.
    if (m_config.emissionRate == 0.0f && m_config.life > 0.0f) {
        m_config.emissionRate = float(m_config.maxParticles) / m_config.life;
    }
    for (ParticleColor* c : {&m_config.startColor, &m_config.endColor}) {
        c->r = std::clamp(finiteOr(c->r, 1.0f), 0.0f, 1.0f);
        c->g = std::clamp(finiteOr(c->g, 1.0f), 0.0f, 1.0f);
        c->b = std::clamp(finiteOr(c->b, 1.0f), 0.0f, 1.0f);
        c->a = std::clamp(finiteOr(c->a, 1.0f), 0.0f, 1.0f);
    }
    if (!m_config.textureFileName.empty()) {
        m_texture = TextureCache::getInstance().addImage(m_config.textureFileName);  // null: plain squares (the cache logged it)
        if (m_texture) m_texture->retain();
    }
    // Large systems start with room for 512 and grow as particles are emitted.
    m_particles.reserve(size_t(std::min(m_config.maxParticles, 512)));
    resetSystem();
    scheduleUpdate();
    return true;
}

void ParticleSystem::setSeed(uint64_t seed) {
    // Stored as well as applied, because resetSystem goes back to m_seed: each restart begins the
    // same random sequence again.
    m_seed = seed;
    m_randomState = seed;
}

float ParticleSystem::randomMinus1To1() {
    // splitmix64: small, fast and the same on every platform.
    uint64_t z = (m_randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly. The result runs from -1 up to, but not including, 1: a
    // shifted value of 0 gives -1 and 1 << 23 gives 0.
    return float(z >> 40) / float(1u << 24) * 2.0f - 1.0f;
}

void ParticleSystem::stopSystem() {
    // Ends emission only. Living particles go on ageing in update until they die, whereas
    // resetSystem clears them at once.
    m_active = false;
    m_elapsed = m_config.duration;
    m_emitCounter = 0.0f;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
    m_randomState = m_seed;
}

// Gives the birth place in the space that particlePositionInNode later converts from: world space
// for FREE, the parent's space for RELATIVE, and zero for GROUPED, whose particles are tied to the
// node.
Vec2 ParticleSystem::emissionOrigin() const {
    switch (m_config.positionType) {
        case ParticleConfig::PositionType::FREE: return convertToWorldSpace(Vec2());
        case ParticleConfig::PositionType::RELATIVE: return getPosition();
        case ParticleConfig::PositionType::GROUPED: break;
    }
    return Vec2();
}

// Converting the stored origin with the node's present transform is what leaves old particles
// behind when the node moves. For RELATIVE with an unscaled, unrotated node of size zero, a
// particle born at x = 10 gets x = -20 plus its offset once the node is at 30. The offset itself
// is not converted and stays in the node's axes.
Vec2 ParticleSystem::particlePositionInNode(const Particle& particle) const {
    switch (m_config.positionType) {
        case ParticleConfig::PositionType::FREE: return convertToNodeSpace(particle.origin) + particle.position;
        case ParticleConfig::PositionType::RELATIVE:
            return getParentToNodeTransform().apply(particle.origin) + particle.position;
        case ParticleConfig::PositionType::GROUPED: break;
    }
    return particle.position;
}

void ParticleSystem::emitParticle() {
    const ParticleConfig& c = m_config;
    Particle p;
    // The variance can exceed the life: life 1, variance 2 and a draw of -0.75 give -0.5, clamped
    // to 0, and the particle is dropped below.
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * randomMinus1To1());
    p.origin = emissionOrigin();
    p.position = Vec2(c.positionVariance.x * randomMinus1To1(), c.positionVariance.y * randomMinus1To1());
    // Degrees run counter-clockwise from the right with y up, so 90 sends particles upwards.
    float angle = (c.angle + c.angleVariance * randomMinus1To1()) * std::numbers::pi_v<float> / 180.0f;
    float speed = c.speed + c.speedVariance * randomMinus1To1();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.color = c.startColor;
    p.size = c.startSize;
    // Tested before the division by the lifetime, but after the random draws, so a dropped
    // particle uses up five of them like a living one.
    if (p.timeToLive <= 0.0f) return;  // born dead: nothing to show
    float inverseLife = 1.0f / p.timeToLive;
    p.colorDelta = {(c.endColor.r - c.startColor.r) * inverseLife, (c.endColor.g - c.startColor.g) * inverseLife,
                    (c.endColor.b - c.startColor.b) * inverseLife, (c.endColor.a - c.startColor.a) * inverseLife};
    float endSize = c.endSize < 0.0f ? c.startSize : c.endSize;
    // A change per second: from size 20 to 10 over a life of 2 gives -5.
    p.sizeDelta = (endSize - c.startSize) * inverseLife;
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (!(dt > 0.0f)) return;
    size_t capacity = size_t(m_config.maxParticles);
    if (m_active && m_config.emissionRate > 0.0f) {
        float interval = 1.0f / m_config.emissionRate;
        if (m_particles.size() < capacity) m_emitCounter += dt;
        // Time is saved up across frames, so the rate does not depend on the frame length. At 10 a
        // second the interval is 0.1: a step of 0.25 emits two particles and carries about 0.05
        // over to the next step.
        while (m_particles.size() < capacity && m_emitCounter > interval) {
            emitParticle();
            m_emitCounter -= interval;
        }
        // A full system does not save up a burst for when room frees.
        m_emitCounter = std::min(m_emitCounter, interval + dt);
        m_elapsed += dt;
        // Checked after emitting, so even a duration of 0 gets one step of emission. A negative
        // duration runs until stopSystem is called.
        if (m_config.duration >= 0.0f && m_elapsed >= m_config.duration) stopSystem();
    } else if (m_active && m_config.duration >= 0.0f) {
        m_elapsed += dt;
        if (m_elapsed >= m_config.duration) stopSystem();
    }

    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last particle fills the gap, which avoids shifting the rest; i stays put so that
            // the moved one is updated in this step too. When A dies in A, B, C, the list becomes
            // C, B, so particles are not kept in order of age.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Velocity changes before position and the new value is used: from rest, with gravity -100
        // and a step of 0.1, the velocity becomes -10 and the particle moves by -1 at once.
        p.velocity += m_config.gravity * dt;
        p.position += p.velocity * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        ++i;
    }

    // Finished means both that emission has stopped and that the last particle has died. This
    // stays at the end of update, because removal with cleanup also drops the node's own schedule.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && getParent()) {
        // Kept alive to the end of the frame: the parent may hold the last reference.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (m_particles.empty()) return;
    Color3B tint = getDisplayedColor();
    float opacity = float(getDisplayedOpacity()) / 255.0f;
    Rect source = m_texture ? Rect(Vec2(), m_texture->getContentSize()) : Rect();
    for (const Particle& p : m_particles) {
        Vec2 centre = particlePositionInNode(p);
        // The quad is centred on the particle, so it grows and shrinks evenly around that point.
        float half = p.size * 0.5f;
        Color4B color(toByte(p.color.r * float(tint.r) / 255.0f), toByte(p.color.g * float(tint.g) / 255.0f),
                      toByte(p.color.b * float(tint.b) / 255.0f), toByte(p.color.a * opacity));
        renderer.drawQuad(m_texture, source, Rect(centre.x - half, centre.y - half, p.size, p.size), transform, color);
    }
}

// --- ParticleSystemQuad --------------------------------------------------------------------------------

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto config = ParticleConfig::loadFromFile(plistFile);
    return config ? createWithConfig(*config) : nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config) {
    return makeAutoreleased<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithConfig(config); });
}

}  // namespace engine
