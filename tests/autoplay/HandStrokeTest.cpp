// The autoplay player's hand, read by the game's own recognizer exactly as the play field reads a
// finger: one point a frame through the play field's stroke capture, its sampling and its verdict. Each
// skill must draw like its kind of player: the perfect hand almost never fails, the practised one
// seldom, the novice often but not hopelessly; and every stroke takes a human time.

#include <gtest/gtest.h>

#include <cstdio>

#include "autoplay/HandStroke.h"
#include "gesture/GeometricRecognizer.h"
#include "remote/SeededNoise.h"
#include "stroke/StrokeCapture.h"

namespace {

using engine::Vec2;
using GestureRecognizer::GestureSymbolType;

/// What the play field makes of the frames: the symbol it applies, or Unknown for a refused stroke.
GestureSymbolType readByTheField(const GestureRecognizer::GeometricRecognizer& recognizer, const std::vector<Vec2>& frames) {
    bool gate = true;
    GestureRecognizer::Path points;
    StrokeCapture capture(gate, points);
    if (frames.empty() || !capture.begin(frames.front(), true)) return GestureRecognizer::Unknown;
    for (size_t i = 1; i < frames.size(); ++i) capture.move(frames[i]);
    const strokerules::StrokeVerdict verdict = capture.end(recognizer);
    return verdict.confident() ? verdict.symbol : GestureRecognizer::Unknown;
}

struct SkillRates {
    AutoplaySkill skill;
    double leastRight;  ///< of all strokes, at least this share must read as the symbol drawn
    double mostRight;   ///< and at most this share (a novice is no machine)
};

class HandStrokeTest : public ::testing::TestWithParam<SkillRates> {
protected:
    static void SetUpTestSuite() {
        recognizer = new GestureRecognizer::GeometricRecognizer();
        recognizer->loadTemplates();
    }
    static void TearDownTestSuite() {
        delete recognizer;
        recognizer = nullptr;
    }
    static GestureRecognizer::GeometricRecognizer* recognizer;
};

GestureRecognizer::GeometricRecognizer* HandStrokeTest::recognizer = nullptr;

TEST_P(HandStrokeTest, EverySymbolReadsRightAsOftenAsItsSkillDraws) {
    const SkillRates rates = GetParam();
    const SkillProfile& hand = skillProfile(rates.skill);
    SeededNoise noise(7);
    constexpr int PER_SYMBOL = 60;
    int right = 0;
    int total = 0;
    for (int symbol = 0; symbol <= GestureRecognizer::Beta; ++symbol) {
        int rightHere = 0;
        for (int i = 0; i < PER_SYMBOL; ++i) {
            const std::vector<Vec2> frames = handstroke::drawSymbol(GestureSymbolType(symbol), hand, noise);
            ASSERT_GE(frames.size(), 2u);
            const double seconds = double(frames.size() - 1) / 60.0;
            EXPECT_GE(seconds, 0.15) << "a finger cannot draw a symbol in " << seconds << " s";
            EXPECT_LE(seconds, hand.strokeMaxSeconds + 0.02);
            if (readByTheField(*recognizer, frames) == GestureSymbolType(symbol)) ++rightHere;
        }
        std::printf("%-8s symbol %2d: %3d of %d read right\n", autoplaySkillName(rates.skill), symbol, rightHere, PER_SYMBOL);
        // No symbol is beyond the player: even a novice gets each one right often.
        EXPECT_GE(rightHere, PER_SYMBOL * 4 / 10) << "symbol " << symbol;
        right += rightHere;
        total += PER_SYMBOL;
    }
    const double share = double(right) / double(total);
    std::printf("%-8s all: %.3f read right\n", autoplaySkillName(rates.skill), share);
    EXPECT_GE(share, rates.leastRight);
    EXPECT_LE(share, rates.mostRight);
}

INSTANTIATE_TEST_SUITE_P(Skills, HandStrokeTest,
                         ::testing::Values(SkillRates{AutoplaySkill::NOVICE, 0.6, 0.95}, SkillRates{AutoplaySkill::GOOD, 0.9, 0.99},
                                           SkillRates{AutoplaySkill::PERFECT, 0.97, 1.0}),
                         [](const ::testing::TestParamInfo<SkillRates>& param) { return std::string(autoplaySkillName(param.param.skill)); });

TEST(HandStrokeWalkTest, OnePointAFrameFromTheFirstPointOfThePathToItsLast) {
    SkillProfile steady = skillProfile(AutoplaySkill::PERFECT);
    steady.tremor = 0.0f;
    steady.unevenness = 0.0;
    std::vector<Vec2> path;
    for (int x = 0; x <= 300; x += 2) path.emplace_back(float(x), 100.0f);
    SeededNoise noise(1);
    const std::vector<Vec2> frames = handstroke::walkPath(path, steady, noise);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_NEAR(frames.front().x, 0.0f, 1e-3f);
    EXPECT_NEAR(frames.back().x, 300.0f, 1e-3f);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i].x, frames[i - 1].x) << "the finger goes one way";
}

TEST(HandStrokeWalkTest, TheFingerSlowsDownInACorner) {
    SkillProfile steady = skillProfile(AutoplaySkill::GOOD);
    steady.tremor = 0.0f;
    steady.unevenness = 0.0;
    steady.strokeMinSeconds = 0.0;
    steady.strokeMaxSeconds = 10.0;
    std::vector<Vec2> path;  // an L: right, then up
    for (int x = 0; x <= 300; x += 2) path.emplace_back(float(x), 0.0f);
    for (int y = 2; y <= 300; y += 2) path.emplace_back(300.0f, float(y));
    SeededNoise noise(3);
    const std::vector<Vec2> frames = handstroke::walkPath(path, steady, noise);
    float slowest = 1e9f;
    size_t where = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const float step = frames[i].distance(frames[i - 1]);
        if (step < slowest) {
            slowest = step;
            where = i;
        }
    }
    EXPECT_NEAR(frames[where].x, 300.0f, 20.0f) << "the slowest frame is at the corner";
    EXPECT_NEAR(frames[where].y, 0.0f, 20.0f);
}

TEST(HandStrokeWalkTest, TheSameNoiseDrawsTheSameStroke) {
    SeededNoise first(11);
    SeededNoise second(11);
    const SkillProfile& hand = skillProfile(AutoplaySkill::NOVICE);
    for (int symbol = 0; symbol <= GestureRecognizer::Beta; ++symbol) {
        const auto a = handstroke::drawSymbol(GestureSymbolType(symbol), hand, first);
        const auto b = handstroke::drawSymbol(GestureSymbolType(symbol), hand, second);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    }
}

TEST(HandStrokeWalkTest, ASymbolWithoutATemplateIsNotDrawn) {
    SeededNoise noise(1);
    EXPECT_TRUE(handstroke::drawSymbol(GestureRecognizer::Unknown, skillProfile(AutoplaySkill::GOOD), noise).empty());
}

}  // namespace
