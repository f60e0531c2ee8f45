// The stroke's looks: trails and sparkles made from what was read once, and the fade of a finished
// stroke's trail, which clears the field that names it and leaves a newer trail alone.

#include <gtest/gtest.h>

#include <filesystem>

#include <engine/render/Texture2D.h>
#include <engine/scene/MotionStreak.h>

#include "stroke/FingerTrail.h"
#include "support/ActionTestFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class FingerTrailTest : public engine::testing::ActionTestFixture {
protected:
    // Writes a small settings file and returns its path. Its limit of 20 particles is what the
    // first test looks for in the finished sparkles.
    std::string writeSparkles() {
        return m_files.write("sparkles.plist", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>maxParticles</key>"
                                               "<real>20</real><key>emissionRate</key><real>30</real></dict></plist>");
    }
};

}  // namespace

// Loading reads both files once; after that each stroke gets its trail and sparkles without
// touching the disk.
TEST_F(FingerTrailTest, TrailsAndSparklesAreMadeFromWhatWasReadOnce) {
    const std::string sparklesFile = writeSparkles();
    const std::string picture = writePng("trail.png", 16, 8);
    FingerTrail looks;
    looks.load(sparklesFile, picture);
    // The files go: every touch after the load is made from what was read.
    std::filesystem::remove(sparklesFile);
    std::filesystem::remove(picture);

    MotionStreak* trail = looks.addTrail(*m_scene, Vec2(100, 200), Color3B::WHITE, 3);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getParent(), m_scene);
    EXPECT_EQ(trail->getLocalZOrder(), 3);
    EXPECT_EQ(trail->getPosition(), Vec2(100, 200));
    EXPECT_FLOAT_EQ(trail->getStroke(), FingerTrail::TRAIL_WIDTH);
    ASSERT_NE(trail->getTexture(), nullptr) << "the picture read at the load";
    EXPECT_EQ(trail->getTexture()->getContentSize(), Size(16, 8));

    ParticleSystemQuad* sparkles = looks.addSparkles(*m_scene, Vec2(100, 200), 4);
    ASSERT_NE(sparkles, nullptr) << "the settings read at the load";
    EXPECT_EQ(sparkles->getTotalParticles(), 20);
    EXPECT_EQ(sparkles->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(sparkles->getScale(), FingerTrail::SPARKLES_SCALE);
}

// The two looks fail differently: a trail is made without a texture, while sparkles come back as
// null, so a caller has to check for that.
TEST_F(FingerTrailTest, WithoutItsFilesAStrokeStillGetsAPlainTrailAndNoSparkles) {
    engine::testing::LogCapture logs;  // the missing files are logged
    FingerTrail looks;
    looks.load(m_files.str() + "/none.plist", m_files.str() + "/none.png");
    MotionStreak* trail = looks.addTrail(*m_scene, Vec2(0, 0), Color3B::RED);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getTexture(), nullptr);
    EXPECT_EQ(looks.addSparkles(*m_scene, Vec2(0, 0), 4), nullptr);
}

TEST_F(FingerTrailTest, AFinishedTrailFadesInItsColourAndGoesUnlessANewerTrailTookItsField) {
    FingerTrail looks;
    looks.load(writeSparkles(), writePng("trail.png", 8, 8));

    MotionStreak* field = looks.addTrail(*m_scene, Vec2(0, 0), Color3B::WHITE);
    // Holds on to the trail after it has left the scene, so its colour and parent can still be
    // read.
    const RefPtr<MotionStreak> good(field);
    // The field is passed by reference and cleared only when the fade ends, so it must outlive the
    // fade. The flag picks the colour: true keeps red and blue full with green between 128 and
    // 254, false gives plain red.
    FingerTrail::fadeOut(field, true);
    EXPECT_EQ(good->getColor().r, 255);
    EXPECT_EQ(good->getColor().b, 255);
    EXPECT_GE(good->getColor().g, 128);
    EXPECT_LE(good->getColor().g, 254);
    // Half a second is 30 frames at 60 a second; one more lets the trail be removed.
    stepFrames(31);
    EXPECT_EQ(field, nullptr) << "faded out in half a second and gone";
    EXPECT_EQ(good->getParent(), nullptr);

    field = looks.addTrail(*m_scene, Vec2(0, 0), Color3B::WHITE);
    const RefPtr<MotionStreak> weak(field);
    FingerTrail::fadeOut(field, false);
    EXPECT_EQ(weak->getColor(), Color3B::RED);
    MotionStreak* newer = looks.addTrail(*m_scene, Vec2(5, 5), Color3B::WHITE);
    // The running fade still refers to this same variable. When it ends it must compare the field
    // with its own trail before clearing it, or the new stroke would lose its trail.
    field = newer;  // the next stroke began before the fade was over
    stepFrames(31);
    EXPECT_EQ(weak->getParent(), nullptr);
    EXPECT_EQ(field, newer) << "the newer trail keeps the field";

    // Unlike a fade, this clears the field at once, with no frame in between.
    FingerTrail::remove(field);
    EXPECT_EQ(field, nullptr);
    // A named pointer is needed because fadeOut() takes a reference to the field.
    MotionStreak* none = nullptr;
    FingerTrail::fadeOut(none, true);  // nothing to fade: no crash
    EXPECT_EQ(none, nullptr);
}
