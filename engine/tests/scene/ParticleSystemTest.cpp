/*
 * Checks that particle systems load their settings, emit, age, draw and end as configured. Some
 * tests fill a ParticleConfig in code, put the system in the fixture's scene and advance it with
 * stepFrames, where 60 frames make one second. Others write a property list to a temporary file
 * and look at what create returns for it. Since time passes in stepFrames, positions and settings
 * have to be in place before the frames that should see them.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/ActionTestFixture.h"
#include "support/RecordingRenderer.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::ActionTestFixture {
protected:
    // The entries go into the dictionary as raw XML, so the caller has to escape special
    // characters, such as an ampersand in a texture name. The returned path can go straight to
    // create.
    std::string writeEffect(const std::string& name, const std::string& entries) {
        return m_files.write(name, "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>");
    }
    // to_string writes six decimals, so 50 becomes 50.000000. Whole-number settings such as
    // maxParticles therefore also have to be readable from a real element.
    static std::string real(const char* key, double value) {
        return std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>";
    }
};

TEST_F(ParticleSystemTest, SettingsAreReadFromThePropertyList) {
    std::string file = writeEffect("sparks.plist",
                                   real("maxParticles", 50) + real("duration", 0.5) + real("emissionRate", 30) +
                                       real("life", 2) + real("speed", 10) + real("angle", 0) + real("gravityy", -5) +
                                       real("startSize", 8) + real("endSize", 2) + real("startColorRed", 0.5) +
                                       "<key>positionType</key><integer>2</integer>"
                                       "<key>textureFileName</key><string>spark &amp; star.png</string>");
    // The list spells this name with an escaped ampersand, so the image is found only if the
    // entity is decoded. It has to be on disk before create runs.
    writePng("spark & star.png", 4, 4);
    ParticleSystemQuad* sparks = ParticleSystemQuad::create(file);
    ASSERT_NE(sparks, nullptr);
    const ParticleConfig& c = sparks->getConfig();
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 30.0f);
    EXPECT_FLOAT_EQ(c.gravity.y, -5.0f);
    EXPECT_FLOAT_EQ(c.startColor.r, 0.5f);
    // The list has no key for the end colour's alpha, so this is the value a missing key leaves.
    EXPECT_FLOAT_EQ(c.endColor.a, 0.0f);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::GROUPED);
    ASSERT_NE(sparks->getTexture(), nullptr) << "the image beside the file";
    EXPECT_EQ(sparks->getTexture()->getContentSize(), Size(4, 4));
}

TEST_F(ParticleSystemTest, EmitsAtItsRateStopsAfterItsDurationAndRemovesItselfWhenDone) {
    ParticleConfig config;
    config.maxParticles = 100;
    config.emissionRate = 60;  // one a frame
    config.life = 0.5f;
    config.duration = 1.0f;
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config);
    system->setAutoRemoveOnFinish(true);
    addToScene(system);
    // Twenty frames at one particle each give about 20, and none has died yet, because a life of
    // 0.5 s is 30 frames.
    stepFrames(20);
    EXPECT_NEAR(system->getParticleCount(), 20, 1);
    EXPECT_TRUE(system->isActive());
    stepFrames(40);
    EXPECT_NEAR(system->getParticleCount(), 30, 1) << "half a second of particles alive at once";
    // The 60 frames so far equal the duration of 1 s, and two more get clearly past its end.
    // Particles born last live about 30 frames longer, which the 40 frames after that cover.
    stepFrames(2);
    EXPECT_FALSE(system->isActive());
    stepFrames(40);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u) << "the last particle died and the system left";
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
    ParticleConfig config;
    config.maxParticles = 7;
    config.emissionRate = 1000;
    config.life = 10;
    ParticleSystemQuad* system = addToScene(ParticleSystemQuad::createWithConfig(config));
    // In half a second the rate asks for about 500 particles, and with a life of 10 s none dies to
    // make room, so the count has to stop at 7.
    stepFrames(30);
    EXPECT_EQ(system->getParticleCount(), 7);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, SameSettingsGiveTheSameParticlesEveryRun) {
    ParticleConfig config;
    config.maxParticles = 40;
    config.emissionRate = 90;
    config.life = 1;
    config.lifeVariance = 0.5f;
    config.speed = 100;
    config.speedVariance = 60;
    config.angleVariance = 180;
    config.gravity = Vec2(0, -200);
    // Each call builds a new system, runs it for 0.75 s and flattens its particles into x, y, size
    // triples. Lives range from 0.5 to 1.5 s, so particles can die within the run as well. The
    // state is copied out before the system leaves the scene.
    auto run = [&] {
        ParticleSystemQuad* system = addToScene(ParticleSystemQuad::createWithConfig(config));
        stepFrames(45);
        std::vector<float> state;
        for (const auto& p : system->getParticles()) state.insert(state.end(), {p.position.x, p.position.y, p.size});
        system->removeFromParent();
        return state;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    EXPECT_FALSE(first.empty());
    // The comparison is exact. The second system starts later in the same process, so a random
    // stream that simply ran on from the first would show up here.
    EXPECT_EQ(first, second);
    // The spread is real: not every particle went the same way.
    bool spread = false;
    for (size_t i = 3; i < first.size(); i += 3) spread = spread || first[i] != first[0];
    EXPECT_TRUE(spread);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereEmittedWhenTheSystemMoves) {
    ParticleConfig config;
    config.maxParticles = 1;
    config.emissionRate = 1000;
    config.life = 10;
    config.speed = 0;
    ParticleSystemQuad* free = addToScene(ParticleSystemQuad::createWithConfig(config));
    config.positionType = ParticleConfig::PositionType::GROUPED;
    ParticleSystemQuad* grouped = addToScene(ParticleSystemQuad::createWithConfig(config));
    // Both systems are placed before the first step, so each emits its single particle at (100,
    // 100). Speed 0 and a life of 10 s keep it there.
    free->setPosition(100, 100);
    grouped->setPosition(100, 100);
    stepFrames(2);
    // No frame runs after this move, so the conversions below must use the current position. To
    // stay at world x 100 the free particle has to shift 200 to the left within its node, while
    // the grouped one is carried along to 300.
    free->setPosition(300, 100);
    grouped->setPosition(300, 100);
    ASSERT_EQ(free->getParticleCount(), 1);
    EXPECT_EQ(free->convertToWorldSpace(free->particlePositionInNode(free->getParticles()[0])), Vec2(100, 100));
    EXPECT_EQ(grouped->convertToWorldSpace(grouped->particlePositionInNode(grouped->getParticles()[0])), Vec2(300, 100));

    testing::RecordingRenderer renderer;
    director().drawScene(renderer);
    EXPECT_EQ(renderer.quads.size(), 2u) << "one square per particle";
}

// The three files fail in different ways: absent, cut off inside the dictionary, and well formed
// with an array in the dictionary's place.
TEST_F(ParticleSystemTest, MissingOrDamagedFilesGiveNullAndALogLine) {
    testing::LogCapture logs;
    EXPECT_EQ(ParticleSystemQuad::create(m_files.str() + "/none.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(m_files.write("bad.plist", "<plist><dict><key>life</key>")), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(m_files.write("array.plist", "<plist><array/></plist>")), nullptr);
    EXPECT_EQ(logs.errors("PARTICLE").size(), 3u);
    EXPECT_NE(ParticleSystemQuad::create(writeEffect("plain.plist", "")), nullptr) << "every key may be left out";
}

TEST_F(ParticleSystemTest, NonsenseNumbersFallBackToHarmlessValues) {
    std::string file = writeEffect("odd.plist", real("maxParticles", 1e9) + "<key>life</key><string>soon</string>" +
                                                    real("speed", -50) + "<key>startSize</key><real>-3</real>");
    ParticleSystemQuad* system = ParticleSystemQuad::create(file);
    ASSERT_NE(system, nullptr);
    // The requested 1e9 is cut to the limit, the text given for life leaves 1, and the negative
    // start size becomes 0.
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::MAX_PARTICLES);
    EXPECT_FLOAT_EQ(system->getConfig().life, 1.0f);
    EXPECT_FLOAT_EQ(system->getConfig().startSize, 0.0f);
}

}  // namespace
}  // namespace engine
