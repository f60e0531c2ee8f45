// The player's finger on the play field: the one-touch gate, the stroke's points, the sparkles and the
// trail, the recognizer's verdict at the lift, a cancelled touch, and touches while strokes are not taken.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/ParticleSystem.h>

#include "HandFixture.h"

using namespace engine;

namespace {

// Sends made-up touches through the director's event dispatcher, the way the host would, and reads
// back what the play layer makes of them. Some tests dispatch each began, moved and ended event
// themselves, to look at the gate, points, sparkles and trail between two events. Others pass a
// whole path to drawStroke and judge it by the balloons left on an orc and the colour of the
// trail. Play has to be running first, so each test begins with runOn(); the ableToTouch flag
// opens then and closes while a finger is down.
class Touching : public HandFixture {
protected:
    EventDispatcher& events() { return Director::getInstance()->getEventDispatcher(); }
};

}  // namespace

TEST_F(Touching, TheGateTakesOneTouchAtATimeAndATouchItRefusedDeliversNothing) {
    ASSERT_NE(runOn(), nullptr);
    EXPECT_TRUE(ableToTouch) << "open once play has begun";
    events().dispatchTouchBegan(0, Vec2(200, 600));
    EXPECT_FALSE(ableToTouch);
    ASSERT_NE(play->touch.touchParticles, nullptr);

    // A second finger meanwhile is refused: it neither ends the first stroke nor opens the gate.
    events().dispatchTouchBegan(1, Vec2(500, 600));
    // The refused finger still reports its moves and its lift. Had they been delivered, 20 units
    // of way would have left ten points.
    events().dispatchTouchMoved(1, Vec2(520, 600));
    events().dispatchTouchEnded(1, Vec2(540, 600));
    EXPECT_FALSE(ableToTouch);
    EXPECT_NE(play->touch.touchParticles, nullptr);
    // The first finger has not moved yet, so any point here would have come from the second one.
    EXPECT_TRUE(play->touch.strokePoints.empty());

    // A move of 10 units gives points at 0, 2, 4, 6 and 8, five in all. The end of the move is not
    // one of them, and the lift at the same place adds none.
    events().dispatchTouchMoved(0, Vec2(210, 600));
    events().dispatchTouchEnded(0, Vec2(210, 600));
    EXPECT_TRUE(ableToTouch);
    EXPECT_EQ(play->touch.touchParticles, nullptr);
    EXPECT_EQ(play->touch.strokePoints.size(), 5u);

    // With the gate closed by something else (a stage clearing), a touch is not claimed at all.
    ableToTouch = false;
    // The five points of the last stroke outlive its lift, and a new stroke would start by
    // clearing them. The count staying at five therefore shows that neither the touch nor its move
    // got through.
    events().dispatchTouchBegan(0, Vec2(300, 600));
    events().dispatchTouchMoved(0, Vec2(400, 600));
    events().dispatchTouchEnded(0, Vec2(400, 600));
    EXPECT_FALSE(ableToTouch);
    EXPECT_EQ(play->touch.strokePoints.size(), 5u);
}

TEST_F(Touching, AStrokeGrowsAPointEveryTwoUnitsBehindItsTrailAndSparklesAndATapLeavesItsTrailForTheNextTouch) {
    ASSERT_NE(runOn(), nullptr);
    events().dispatchTouchBegan(0, Vec2(100, 600));
    MotionStreak* trail = play->touch.strokeTrail;
    ParticleSystem* sparkles = play->touch.touchParticles;
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(trail->getPosition(), Vec2(100, 600));
    EXPECT_EQ(sparkles->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(sparkles->getScale(), 0.5f);
    events().dispatchTouchMoved(0, Vec2(101, 600));  // a tremble of 1: no point
    events().dispatchTouchMoved(0, Vec2(103.5f, 600));
    EXPECT_EQ(play->touch.strokePoints.size(), 2u) << "t = 0 and t = 2 of a 2.5 move";
    EXPECT_EQ(trail->getPosition(), Vec2(103.5f, 600));
    EXPECT_EQ(sparkles->getPosition(), Vec2(103.5f, 600));

    // A tap: no stroke, and its trail stays until the next touch takes it away.
    events().dispatchTouchEnded(0, Vec2(103.5f, 600));
    events().dispatchTouchBegan(0, Vec2(300, 300));
    // The reference keeps the trail alive once the layer drops it, so its parent can still be read
    // at the end of the test.
    const RefPtr<MotionStreak> tapTrail(play->touch.strokeTrail);  // held, to see it go
    EXPECT_TRUE(play->touch.strokePoints.empty()) << "a new stroke starts empty";
    events().dispatchTouchEnded(0, Vec2(300, 300));
    // Sixty steps are a second, twice the half second in which a recognized stroke's trail fades,
    // so a tap's trail is evidently not fading at all.
    step(60);
    EXPECT_EQ(play->touch.strokeTrail, tapTrail.get());
    EXPECT_EQ(tapTrail->getParent(), play);
    events().dispatchTouchBegan(0, Vec2(300, 300));
    EXPECT_EQ(tapTrail->getParent(), nullptr);
    events().dispatchTouchEnded(0, Vec2(300, 300));
}

TEST_F(Touching, AGoodStrokeBurstsItsBalloonInTheSameFrameAndFadesInColourWhileAWeakOneFadesRed) {
    ASSERT_NE(runOn(), nullptr);
    // The string gives one symbol for each balloon: 0 is the horizontal line and 1 the vertical,
    // as the checks below bear out.
    GameSprite* orc = fatOrcAt(Vec2(360, 400), 2, "0,1");
    ASSERT_EQ(orc->balloons.size(), 2u);
    const GestureRecognizer::GestureSymbolType vertical = GestureRecognizer::VerticalLine;

    drawStroke(strokeOf(vertical));
    ASSERT_EQ(orc->balloons.size(), 1u) << "the vertical line burst the vertical balloon only";
    EXPECT_EQ(orc->balloons.at(0)->getSymbolType(), GestureRecognizer::HorizontalLine);
    EXPECT_EQ(soundsPlayed("ballon.mp3"), 1);
    MotionStreak* trail = play->touch.strokeTrail;
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getColor().r, 255);
    EXPECT_EQ(trail->getColor().b, 255);
    // The green part is only held to a range. Its upper end rules out plain white, and the blue of
    // 255 above rules out the red of a weak stroke.
    EXPECT_GE(trail->getColor().g, 128);
    EXPECT_LE(trail->getColor().g, 254);
    // At 60 steps a second, 31 is just past the half second of the fade. The layer's own pointer
    // must be cleared too, not merely the node removed.
    step(31);
    EXPECT_EQ(play->touch.strokeTrail, nullptr) << "faded out in half a second and gone";

    // A zigzag no template is like: red, and the other balloon stays.
    GestureRecognizer::Path scribble;
    // The points jump between x = 240 and x = 480 while y cycles through three heights and sinks 3
    // a point: (240, 540), (480, 637), (240, 734), (480, 531) and so on.
    for (int i = 0; i < 40; ++i) scribble.push_back(Vec2(float(360 + (i % 2 ? 120 : -120)), float(640 + (i % 3 - 1) * 100 - i * 3)));
    drawStroke(scribble);
    ASSERT_NE(play->touch.strokeTrail, nullptr);
    EXPECT_EQ(play->touch.strokeTrail->getColor(), Color3B::RED);
    EXPECT_EQ(orc->balloons.size(), 1u);
    EXPECT_FALSE(orc->dropping);

    drawStroke(strokeOf(GestureRecognizer::HorizontalLine));
    EXPECT_TRUE(orc->balloons.empty());
    EXPECT_TRUE(orc->dropping) << "its last balloon gone, it falls";
}

TEST_F(Touching, WhileStrokesAreNotTakenATouchShowsOnlyTheSparklesAndTheyGoWhenItEnds) {
    ASSERT_NE(runOn(), nullptr);
    GameSprite* orc = orcAt(Vec2(360, 400));
    play->touch.strokeInputEnabled = false;  // as under the settings panel or after a defeat
    // The path matches the orc's own balloon, so if it were recognized the balloon would burst;
    // the count of one below depends on that.
    const GestureRecognizer::Path line = strokeOf(GestureRecognizer::GestureSymbolType(orc->balloons.at(0)->getSymbolType()));
    events().dispatchTouchBegan(0, line.front());
    EXPECT_NE(play->touch.touchParticles, nullptr);
    EXPECT_EQ(play->touch.strokeTrail, nullptr);
    for (const Vec2& point : line) events().dispatchTouchMoved(0, point);
    events().dispatchTouchEnded(0, line.back());
    EXPECT_EQ(play->touch.touchParticles, nullptr) << "the sparkles go at every lift";
    EXPECT_TRUE(play->touch.strokePoints.empty());
    EXPECT_EQ(orc->balloons.size(), 1u);
    // Only the stroke input is off, not the gate: the touch was claimed as usual, and its lift has
    // to open the gate again.
    EXPECT_TRUE(ableToTouch);
}

TEST_F(Touching, ACancelledTouchReopensTheGateAndDropsTheStrokeWithoutRecognizingIt) {
    ASSERT_NE(runOn(), nullptr);
    GameSprite* orc = orcAt(Vec2(360, 400));
    const GestureRecognizer::Path line = strokeOf(GestureRecognizer::GestureSymbolType(orc->balloons.at(0)->getSymbolType()));
    events().dispatchTouchBegan(0, line.front());
    for (const Vec2& point : line) events().dispatchTouchMoved(0, point);
    // Held for the same reason as a tap's trail: the cancel takes it off the layer, and its parent
    // is read afterwards.
    const RefPtr<MotionStreak> trail(play->touch.strokeTrail);
    // The whole path has been delivered by now, so only the cancel instead of a lift keeps the
    // balloon from bursting. The same path drawn normally at the end of the test does burst it.
    events().dispatchTouchCancelled(0, line.back());
    EXPECT_TRUE(ableToTouch);
    EXPECT_TRUE(play->touch.strokePoints.empty());
    EXPECT_EQ(play->touch.touchParticles, nullptr);
    EXPECT_EQ(play->touch.strokeTrail, nullptr);
    EXPECT_EQ(trail->getParent(), nullptr);
    EXPECT_EQ(orc->balloons.size(), 1u) << "half a stroke bursts nothing";

    drawStroke(line);
    EXPECT_TRUE(orc->balloons.empty()) << "and the next stroke works";
}

TEST_F(Touching, ASlowFingerDrawsItsStrokeAsAQuickOneDoes) {
    ASSERT_NE(runOn(), nullptr);
    GameSprite* orc = fatOrcAt(Vec2(360, 400), 2, "0,2");
    // A careful finger reports 2 units or less between events: 400 units across at 2, and a V at 1.5.
    GestureRecognizer::Path line;
    // 201 positions from x = 160 to x = 560, which makes 200 moves of exactly 2 units.
    for (int i = 0; i <= 200; ++i) line.push_back(Vec2(160.0f + 2.0f * float(i), 640.0f));
    drawStroke(line);
    EXPECT_GE(play->touch.strokePoints.size(), 199u) << "a point every 2 units of the way";
    ASSERT_EQ(orc->balloons.size(), 1u) << "the line burst its balloon";
    EXPECT_EQ(orc->balloons.at(0)->getSymbolType(), GestureRecognizer::V);

    GestureRecognizer::Path v;
    // Each step is about 1.49 units long (0.5 across, 1.4 down), less than the spacing of the
    // points. This arm runs from (240, 840) to (360, 504).
    for (int i = 0; i <= 240; ++i) v.push_back(Vec2(240.0f + 0.5f * float(i), 840.0f - 1.4f * float(i)));
    // Starts at 1 because the corner was already sent as the last point of the first arm.
    for (int i = 1; i <= 240; ++i) v.push_back(Vec2(360.0f + 0.5f * float(i), 504.0f + 1.4f * float(i)));
    drawStroke(v);
    EXPECT_TRUE(orc->balloons.empty()) << "and the V the other";
}

TEST_F(Touching, ACarefulLevelLineIsALineThoughTheRecognizerWouldReadItAsAV) {
    ASSERT_NE(runOn(), nullptr);
    // Bowed up 3 units over 420 (an upside-down V to the recognizer), sagging 5 (a V), and a line whose
    // every other point steps 2.7 units up (a weak line).
    std::vector<std::pair<const char*, GestureRecognizer::Path>> lines;
    for (const float rise : {3.0f, -5.0f}) {
        GestureRecognizer::Path bowed;
        for (int i = 0; i <= 105; ++i) {
            const float u = float(i) / 105.0f;
            // The parabola is 0 at both ends and reaches exactly the rise in the middle: at u =
            // 0.5 it is rise * 4 * 0.25, so y goes from 640 to 643 or down to 635.
            bowed.push_back(Vec2(150.0f + 4.0f * float(i), 640.0f + rise * 4.0f * u * (1.0f - u)));
        }
        lines.emplace_back(rise > 0 ? "bowed up" : "sagging", bowed);
    }
    GestureRecognizer::Path stepped;
    for (int i = 0; i <= 100; ++i) stepped.push_back(Vec2(100.0f + 5.0f * float(i), 640.0f + 2.7f * float(i % 2)));
    lines.emplace_back("stepped", stepped);
    for (const auto& [what, points] : lines) {
        // A fresh orc for each line, with a single horizontal balloon, so that the burst also has
        // to make it fall.
        GameSprite* orc = fatOrcAt(Vec2(360, 400), 1, "0");
        drawStroke(points);
        EXPECT_TRUE(orc->balloons.empty()) << what;
        EXPECT_TRUE(orc->dropping) << what;
    }
}
