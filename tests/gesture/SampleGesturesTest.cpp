// The built-in vocabulary: which templates exist, in which order, and the points that
// give each shape its character.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "gesture/GeometricRecognizer.h"
#include "gesture/SampleGestures.h"
#include "gesture/SymbolPictures.h"

namespace {

using namespace GestureRecognizer;

// One expected row of the vocabulary. Names are not unique, "Line" occurs twice, so a row is
// identified by its position and its symbol together.
struct Entry {
    const char* name;
    GestureSymbolType symbol;
    // Number of points the shape is built with, before normalisation; it ranges from 12 to 154 in
    // the table.
    std::size_t points;
};

// The vocabulary as the game's designers listed it, in recognition order.
const Entry kVocabulary[] = {
    {"Line", HorizontalLine, 65}, {"Line", VerticalLine, 65}, {"音符(从里向外)", Note, 33},
    {"音符", Note, 33}, {"V", V, 64}, {"InverseV", V, 64}, {"螺旋(从外向里)", Spiral, 25},
    {"螺旋(从里向外)", Spiral, 154}, {"W", W, 101}, {"W2", W, 101}, {"W3", W, 94}, {"W4", W, 132},
    {"VW", VW, 121}, {"VW1", VW, 121}, {"VW2", VW, 81}, {"VW3", VW, 81}, {"VW4", VW, 71},
    {"Z", Z, 58}, {"Z1", Z, 38}, {"Z2", Z, 48}, {"\xC3\xA6", Knot, 42},
    {"倒蝴蝶结", InvertedBowKnot, 12}, {"DP", DirectProportion, 121},
    {"DP-Inverse", DirectProportion, 121}, {"DP1", DirectProportion, 121},
    {"DP-Inverse1", DirectProportion, 121}, {"start1", Star, 100}, {"start2", Star, 100},
    {"start3", Star, 100}, {"start4", Star, 100}, {"start5", Star, 100}, {"start6", Star, 100},
    {"start7", Star, 100}, {"start8", Star, 100}, {"start9", Star, 100}, {"start10", Star, 100},
    {"Omega", Omega, 30}, {"thunder", Thunder, 40}, {"phi", Phi, 71}, {"beta", Beta, 54},
    {"heart", Heart, 36}, {"heart1", Heart, 36},
};

// Allows 0.001 per coordinate, because the expected values are rounded decimals of computed
// positions. Failures are non-fatal, so one run reports every point that is off.
void expectPoint(engine::Vec2 actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-3f);
    EXPECT_NEAR(actual.y, y, 1e-3f);
}

TEST(SampleGesturesTest, LoadsTheFortyTwoTemplatesInTheirOrder) {
    GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    const auto& templates = recognizer.getTemplates();
    // Must be fatal, since the loop below uses the same index for the loaded templates and for the
    // table.
    ASSERT_EQ(templates.size(), std::size(kVocabulary));
    EXPECT_EQ(templates.front().name, "Line");
    EXPECT_EQ(templates.front().symbolType, HorizontalLine);
    EXPECT_EQ(templates.back().name, "heart1");
    EXPECT_EQ(templates.back().symbolType, Heart);

    const SampleGestures samples;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        // Counts from 1, so the trace gives the position in the list and not the array index.
        SCOPED_TRACE(i + 1);
        // Reading the catalogue at the same index also pins that templates are loaded in catalogue
        // order.
        const SampleGesture& sample = SampleGestures::catalogue()[i];
        EXPECT_EQ(templates[i].name, kVocabulary[i].name);
        EXPECT_EQ(templates[i].symbolType, kVocabulary[i].symbol);
        // The raw shape keeps its own number of points while the stored template always has 64, so
        // the two checks look at different stages: a shape of 12 points and one of 154 both end up
        // at 64.
        EXPECT_EQ((samples.*sample.make)().size(), kVocabulary[i].points);
        EXPECT_EQ(templates[i].points.size(), 64u);  // stored normalised
    }
}

// Checks chosen points instead of whole shapes: starts, ends and turns. Indexes matter as much as
// coordinates here, because adding or dropping one point shifts everything after it.
TEST(SampleGesturesTest, ShapesRunThroughTheirDefiningPoints) {
    const SampleGestures s;
    const Path v = s.getGestureV();
    // The two ends lie slightly outside the 0 to 720 width, equally far from the middle at x =
    // 360.
    expectPoint(v.front(), -9.50415f, 960.0f);
    expectPoint(v.back(), 729.50415f, 960.0f);
    // Points 31 and 32 are the middle pair of the 64. Merging the two into one would change the
    // count and the spacing that resampling sees.
    EXPECT_EQ(v[31].y, 340.0f);  // the turning height comes once on each arm
    EXPECT_EQ(v[32].y, 340.0f);

    expectPoint(s.getGestureDirectProportion().front(), 600.0f, 1000.0f);
    expectPoint(s.getGestureDirectProportion().back(), 120.0f, 1000.0f);
    expectPoint(s.getGestureDirectProportion1().front(), 720.0f, 940.0f);
    expectPoint(s.getGestureDirectProportion1().back(), 0.0f, 940.0f);
    // The inverse starts exactly where the forward shape ends, at (120, 1000), so it is the same
    // symbol drawn from the other end.
    expectPoint(s.getGestureDirectProportionInverse().front(), 120.0f, 1000.0f);

    const Path vw = s.getGestureVW();
    // Twenty steps lead from one turn to the next and x grows by 120. The two heights add up to
    // 1280, so the turns lie equally far above and below y = 640.
    expectPoint(vw[20], 120.0f, 536.0769f);
    expectPoint(vw[40], 240.0f, 743.92303f);
    expectPoint(s.getGestureVW4().front(), 60.0f, 640.0f);
    expectPoint(s.getGestureVW3().front(), 720.0f, 743.92303f);

    expectPoint(s.getGestureZ().back(), 648.0f, 320.0f);
    expectPoint(s.getGestureZ2().back(), 600.0f, 560.0f);
    expectPoint(s.getGestureThunder().back(), 387.7128f, 208.0f);

    const Path omega = s.getGestureOmega();
    expectPoint(omega[10], 152.1539f, 520.0f);
    // Points 19 and 20 coincide where two parts of the shape meet, and the repeated point belongs
    // to the expected 30.
    expectPoint(omega[19], 480.0f, 432.1539f);
    expectPoint(omega[20], 480.0f, 432.1539f);

    const Path phi = s.getGesturePhi();
    expectPoint(phi[17], 520.0f, 800.0f);
    expectPoint(phi[23], 360.0f, 950.0f);
    expectPoint(phi.back(), 360.0f, 480.0f);
    expectPoint(s.getGestureBeta()[19], 221.43594f, 894.6104f);

    const Path star = s.getGestureStar();
    expectPoint(star.front(), 111.01016f, 720.90173f);
    // The variants are compared with points of the first star and not with literals. Star2 starts
    // at index 40, the beginning of the third run of 20 points.
    expectPoint(s.getGestureStar2().front(), star[40].x, star[40].y);
    expectPoint(s.getGestureStarInverse1().front(), star.back().x, star.back().y);
    // Index 19 is the last point of the first run, so this variant starts just before a tip of the
    // forward star.
    expectPoint(s.getGestureStarInverse().front(), star[19].x, star[19].y);

    const Path heart1 = s.getGestureHeart1();
    expectPoint(heart1.front(), 370.99564f, 418.4145f);
    expectPoint(heart1[21], 168.0228f, 954.18457f);
    expectPoint(heart1[22], 212.19545f, 960.0f);
    expectPoint(s.getGestureNote2().front(), 310.0f, 370.0f);
}

// Looks up pictures at several places in both tables, so a symbol inserted or moved without its
// picture shows up as a wrong name.
TEST(SampleGesturesTest, PicturesAreIndexedBySymbol) {
    EXPECT_EQ(kBalloonPictures.size(), 12u);
    EXPECT_EQ(kSymbolIcons.size(), 17u);
    EXPECT_STREQ(balloonPicture(HorizontalLine), "fen");
    EXPECT_STREQ(balloonPicture(Star), "taoxinqiqiu");
    // A symbol without a picture yields a null pointer, not an empty string, so callers have to
    // test for it. Thunder has no balloon picture and Unknown has no icon.
    EXPECT_EQ(balloonPicture(Thunder), nullptr);
    EXPECT_STREQ(symbolIcon(Spiral), "hao_shenlain");
    EXPECT_STREQ(symbolIcon(Star), "xing");
    EXPECT_STREQ(symbolIcon(Beta), "beita");
    EXPECT_EQ(symbolIcon(Unknown), nullptr);
}

}  // namespace
