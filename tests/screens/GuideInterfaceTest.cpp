// The tutorial on the asset pack: its scenery and demonstrating hand, the lesson's orc and balloon,
// strokes that burst it and strokes that do not, the fall, and the hand-over to play.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/armature/Armature.h>
#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/FileUtils.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/ParticleSystem.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>

#include "FrontEndFixture.h"
#include "platform/TempDirectory.h"
#include "objects/GameSprite.h"
#include "remote/StrokeMaker.h"
#include "screens/GuideInterface.h"

using namespace engine;

namespace {

/// Points from `from` to `to`, `count` steps apart.
std::vector<Vec2> line(Vec2 from, Vec2 to, int count) {
    std::vector<Vec2> points;
    for (int i = 0; i <= count; ++i) points.push_back(from + (to - from) * (float(i) / float(count)));
    return points;
}

std::vector<Vec2> horizontalStroke() { return line(Vec2(100, 600), Vec2(600, 600), 50); }

// Down the left arm and up the right, 41 + 40 = 81 points. The rise leaves out its first point
// because the descent already ends at (360, 500); the corner is thus drawn once.
std::vector<Vec2> vStroke() {
    std::vector<Vec2> points = line(Vec2(200, 900), Vec2(360, 500), 40);
    const std::vector<Vec2> rise = line(Vec2(360, 500), Vec2(520, 900), 40);
    points.insert(points.end(), rise.begin() + 1, rise.end());
    return points;
}

// Tests drive the tutorial in the real game: they put its layer on screen, feed touches through
// the engine's dispatcher and read the outcome from the layer's getters. Frames run at 60 a
// second, so the 4 s an orc takes to come down is `step(240)`.
class GuideInterfaceTest : public FrontEndTest {
protected:
    /// The tutorial straight from the title, with its first orc on the way down.
    void openTutorial() {
        launch();
        game->switchGameStatus(STATUS_GUIDE);
        step();  // the tutorial's scene takes over at the end of the frame
        // The cast gives null if some other layer is in front, so the assertion also proves that
        // the tutorial is what is shown.
        guide = dynamic_cast<GuideInterface*>(runningScene()->getChildren().front());
        ASSERT_NE(guide, nullptr);
        step();  // its first frame step brings the first orc
        ASSERT_NE(guide->getOrc(), nullptr);
    }
    /// A new tutorial in place of the one shown, its first orc on the way down.
    void freshTutorial() {
        game->switchGameStatus(STATUS_NONE);  // the controller shows nothing new for the status it has
        game->switchGameStatus(STATUS_GUIDE);
        // Two frames, as in `openTutorial()`: the first ends with the new scene taking over, the
        // second brings the orc. `guide` is fetched again afterwards because the old pointer
        // belongs to the replaced tutorial.
        step(2);
        guide = dynamic_cast<GuideInterface*>(runningScene()->getChildren().front());
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(guide->getBalloon(), nullptr);
    }
    /// A finger drawing through `points` within one frame.
    static void draw(const std::vector<Vec2>& points) {
        // No frame is stepped between the events, so the orc and the hand stand still for the
        // whole stroke. `points` must not be empty; a single point gives a press and a lift at the
        // same place, which is a tap.
        EventDispatcher& events = Director::getInstance()->getEventDispatcher();
        events.dispatchTouchBegan(0, points.front());
        for (size_t i = 1; i < points.size(); ++i) events.dispatchTouchMoved(0, points[i]);
        events.dispatchTouchEnded(0, points.back());
    }
    /// Steps until the lesson counter moves on; the frames it took, or -1.
    int finishLesson() {
        // The counter is read before stepping, so the call has to come while the lesson is still
        // unfinished. The limit of 600 frames is 10 s.
        const int from = guide->getStep();
        return stepUntil([this, from] { return guide->getStep() != from; }, 600);
    }
    // Counts the balloon-burst effects among the layer's direct children. An effect is told from
    // other armatures by its armature name, and tests ask soon after a stroke, while it is still
    // there.
    int burstsOnLayer() const {
        int bursts = 0;
        for (const Node* child : guide->getChildren()) {
            const auto* effect = dynamic_cast<const Armature*>(child);
            if (effect && effect->getArmatureName() == "qiqiubaozha") ++bursts;
        }
        return bursts;
    }

    // Not owned: it points into the running scene and has to be fetched anew whenever the tutorial
    // is replaced.
    GuideInterface* guide = nullptr;
};

}  // namespace

TEST_F(GuideInterfaceTest, TheFirstLessonShowsTheHandAndAnOrcComingDownOnTheLineBalloon) {
    openTutorial();
    Sprite* hand = guide->getHand();
    EXPECT_EQ(hand->getPosition().y, 240.0f);
    const Node* sparkles = hand->getChildByTag(GuideInterface::HAND_PARTICLES_TAG);
    ASSERT_NE(sparkles, nullptr) << "the fingertip sparkles";
    // In the hand's own space the origin is the lower left corner, so (0, height) is the top left
    // one, where the fingertip is.
    EXPECT_EQ(sparkles->getPosition(), Vec2(0, hand->getContentSize().height));
    EXPECT_GT(hand->getContentSize().width, 0.0f) << "the hand picture is missing";

    GameSprite* orc = guide->getOrc();
    EXPECT_EQ(orc->getSpriteType(), ThinOrc);
    // The clouds have no getter, so they are recognised as the sprites whose height is exactly
    // 1040.
    int clouds = 0;
    for (const Node* child : guide->getChildren()) {
        if (!dynamic_cast<const Sprite*>(child) || child->getPositionY() != 1040.0f) continue;
        ++clouds;
        EXPECT_LT(child->getLocalZOrder(), orc->getLocalZOrder()) << "the orc comes down in front of the clouds";
    }
    EXPECT_EQ(clouds, 2);
    // The orc's column is random, so only its range can be checked.
    EXPECT_GE(orc->getPositionX(), 80.0f);
    EXPECT_LE(orc->getPositionX(), 640.0f);
    EXPECT_GT(orc->getPositionY(), 1270.0f) << "it starts at the top";
    ASSERT_EQ(orc->balloons.size(), 1u);
    Balloon* balloon = orc->balloons.at(0);
    EXPECT_EQ(balloon, guide->getBalloon());
    EXPECT_EQ(balloon->getSymbolType(), GestureRecognizer::HorizontalLine);
    EXPECT_EQ(balloon->getName(), "Balloon0");
    ASSERT_NE(balloon->getChildByName("rope"), nullptr);
    ASSERT_NE(balloon->findBall(), nullptr);
    EXPECT_EQ(balloon->findBall()->getPosition(), Vec2(0, 145));

    step(240);
    EXPECT_FLOAT_EQ(orc->getPositionY(), 853.0f) << "after 4 s it hangs within reach";
    EXPECT_EQ(guide->getOrc(), orc) << "it waits there for the player";
}

TEST_F(GuideInterfaceTest, TheRedTrailIsDrawnAtTheHandsFingertipAtItsPaceInBothLessons) {
    openTutorial();
    // The offset from the hand's position, which is the picture's centre, to its fingertip. It
    // stays the same as the hand moves, so it also turns hand positions into trail positions
    // further down.
    const Vec2 tip = guide->getFingertip() - guide->getHand()->getPosition();
    EXPECT_EQ(tip, Vec2(-guide->getHand()->getContentSize().width / 2, guide->getHand()->getContentSize().height / 2))
        << "the fingertip is the picture's top left corner";
    ASSERT_NE(guide->getDemoTrail(), nullptr);
    EXPECT_EQ(guide->getDemoTrail()->getColor(), Color3B::RED);

    // Every frame the trail stands at the fingertip: 90 units a second along the line.
    for (int frame = 0; frame < 59; ++frame) {
        step();
        ASSERT_NE(guide->getDemoTrail(), nullptr);
        ASSERT_EQ(guide->getDemoTrail()->getPosition(), guide->getFingertip()) << "frame " << frame;
    }
    // One frame in `openTutorial()` and 59 here make one second: 270 + 90 = 360. The hand moves
    // 1.5 units a frame, so the tolerance of 2 allows for one frame either way.
    EXPECT_NEAR(guide->getHand()->getPositionX(), 360.0f, 2.0f) << "halfway to (450, 240) after a second";
    // That makes 125 frames, 5 past the 120 of a two-second pass. The hand is then about 5 * 1.5 =
    // 7.5 units from its rest at x 270, well short of 290.
    step(65);
    ASSERT_NE(guide->getDemoTrail(), nullptr) << "the next pass draws a new trail";
    EXPECT_LT(guide->getHand()->getPositionX(), 290.0f) << "from the rest again";
    EXPECT_EQ(guide->getDemoTrail()->getPosition(), guide->getFingertip());

    // The V: its trail runs down and up alike, with its point under the hand's.
    step(240);
    draw(horizontalStroke());
    ASSERT_GE(finishLesson(), 0);
    step();
    ASSERT_EQ(guide->getStep(), 2);
    // Holding a reference keeps this trail alive for the comparisons and for reading its points
    // after the loop, whatever the tutorial does with its own. The 118 frames that follow fit
    // within one pass of 120.
    const RefPtr<MotionStreak> vTrail(guide->getDemoTrail());
    ASSERT_NE(vTrail.get(), nullptr);
    for (int frame = 0; frame < 118; ++frame) {
        step();
        ASSERT_EQ(guide->getDemoTrail(), vTrail.get()) << "one pass, one trail";
        ASSERT_EQ(vTrail->getPosition(), guide->getFingertip()) << "frame " << frame;
    }
    const std::deque<MotionStreak::Point>& drawn = vTrail->getPoints();
    // About one point a frame must still be held; had the start of the V faded already, the arms
    // could not be compared.
    ASSERT_GT(drawn.size(), 100u);
    Vec2 lowest = drawn.front().position;
    for (const MotionStreak::Point& p : drawn) {
        if (p.position.y < lowest.y) lowest = p.position;
    }
    // The trail follows the fingertip and not the hand's position, so the V's point at (360, 80)
    // is expected shifted by `tip`.
    EXPECT_NEAR(lowest.x, 360.0f + tip.x, 2.0f) << "the point of the V is where the hand dips";
    EXPECT_NEAR(lowest.y, 80.0f + tip.y, 3.0f);
    // Points are kept oldest first, so the front is where the left arm starts and the back is
    // where the right arm has got to.
    const float left = drawn.front().position.x, right = drawn.back().position.x;
    EXPECT_NEAR(lowest.x - left, right - lowest.x, 4.0f) << "both arms alike";
}

TEST_F(GuideInterfaceTest, ALineBurstsTheBalloonTheOrcFallsDiesAndTheVLessonFollows) {
    openTutorial();
    step(240);
    GameSprite* first = guide->getOrc();
    first->retain();  // to look at it after the tutorial lets it go
    draw(horizontalStroke());
    EXPECT_EQ(guide->getBalloon(), nullptr);
    EXPECT_TRUE(first->balloons.empty());
    EXPECT_FALSE(guide->getCanBurst());
    EXPECT_EQ(guide->getDemoTrail(), nullptr) << "the hand stops drawing";
    EXPECT_EQ(guide->getHand()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(burstsOnLayer(), 1);
    EXPECT_NE(guide->getStrokeTrail()->getColor(), Color3B::RED) << "a confident stroke is tinted";

    float lowest = first->getPositionY();
    // The lowest height is sampled in the condition because that runs on each frame, and the orc
    // is gone from the layer once the counter moves. The extra reference taken above keeps it
    // readable on that last frame.
    const int frames = stepUntil([&] {
        lowest = std::min(lowest, first->getPositionY());
        return guide->getStep() != 0;
    }, 600);
    ASSERT_GE(frames, 0) << "the orc never finished dying";
    EXPECT_FLOAT_EQ(lowest, 20.0f) << "it fell to the ground";
    EXPECT_EQ(first->getParent(), nullptr) << "and was taken away";
    first->release();
    // The counter is also the symbol of the lesson's balloon: 0 is the horizontal line and 2 the
    // V, so it moves on by 2.
    EXPECT_EQ(guide->getStep(), 2);
    EXPECT_TRUE(guide->getCanBurst());

    step();
    ASSERT_NE(guide->getOrc(), nullptr);
    EXPECT_EQ(guide->getBalloon()->getSymbolType(), GestureRecognizer::V);
    EXPECT_EQ(guide->getBalloon()->getName(), "Balloon2");
    // A second into its pass the hand is at the V's point. It covers 160 units a second on this
    // leg, about 2.7 a frame, so a tolerance of 4 forgives one frame.
    step(60);
    EXPECT_NEAR(guide->getHand()->getPositionY(), 80.0f, 4.0f) << "the hand dips to draw the V";
    step(240);
    draw(vStroke());
    EXPECT_EQ(guide->getBalloon(), nullptr) << "the V bursts its balloon";
}

TEST_F(GuideInterfaceTest, StrokesWithoutTheBalloonsSymbolLeaveItHanging) {
    openTutorial();
    step(240);
    // `red` says whether the stroke's trail is expected to stay red, as it does for a stroke
    // recognised weakly or not at all. The last two are confident strokes of the wrong symbol. As
    // none bursts the balloon, all four can share one tutorial.
    const struct { const char* what; std::vector<Vec2> points; bool red; } cases[] = {
        {"a tap", {Vec2(300, 600)}, true},
        {"a touch that never moves 2 units", {Vec2(300, 600), Vec2(301, 600), Vec2(302, 600)}, true},
        {"a confident vertical line", line(Vec2(360, 300), Vec2(360, 900), 60), false},
        {"a V", vStroke(), false},
    };
    for (const auto& c : cases) {
        draw(c.points);
        EXPECT_NE(guide->getBalloon(), nullptr) << c.what;
        EXPECT_TRUE(guide->getCanBurst()) << c.what;
        ASSERT_NE(guide->getStrokeTrail(), nullptr) << c.what;
        EXPECT_EQ(guide->getStrokeTrail()->getColor() == Color3B::RED, c.red) << c.what;
        EXPECT_EQ(guide->getTouchParticles(), nullptr) << c.what << ": the sparkles go with the finger";
        // Half a second is 30 frames; the one more lets the trail be gone before the next case
        // draws its own.
        step(31);
        EXPECT_EQ(guide->getStrokeTrail(), nullptr) << c.what << ": the trail fades out in half a second";
    }
    EXPECT_EQ(burstsOnLayer(), 0);
    EXPECT_NE(guide->getDemoTrail(), nullptr) << "the hand keeps showing the way";
}

TEST_F(GuideInterfaceTest, AWeakHorizontalStrokeStillBurstsTheLineBalloon) {
    openTutorial();
    step(240);
    // A line with a zigzag too tall to be a flat line: the recognizer's stretch makes it weak, but its
    // best template is still the horizontal line.
    std::vector<Vec2> zigzag;
    // Points 5 units apart, alternating between heights 600 and 660.
    for (int i = 0; i <= 100; ++i) zigzag.emplace_back(100.0f + 5.0f * float(i), 600.0f + 60.0f * float(i % 2));
    draw(zigzag);
    // Checks the premise: with a confident stroke the test would pass without showing that weak
    // ones count.
    EXPECT_EQ(guide->getStrokeTrail()->getColor(), Color3B::RED) << "the stroke was meant to be weak";
    EXPECT_EQ(guide->getBalloon(), nullptr);
    EXPECT_FALSE(guide->getCanBurst());
}

TEST_F(GuideInterfaceTest, TheFirstLessonTakesTheCarefulLinesThePlayerDraws) {
    openTutorial();
    // Level lines with a finger's tremble on a hundred seeds, and the lines that were refused: bowed up 3
    // units over 420, sagging 5, and one whose every other point steps 2.7 units up.
    std::vector<std::pair<std::string, std::vector<Vec2>>> lines;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        strokemaker::StrokeStyle style;
        // With the tilt at 0 only the tremble, which follows from the seed, differs from line to
        // line.
        style.tilt = 0.0f;
        style.seed = seed;
        lines.emplace_back("the stroke maker's level line, seed " + std::to_string(seed),
                           strokemaker::makeStroke(GestureRecognizer::HorizontalLine, Rect(210, 450, 300, 300), style));
    }
    for (const float rise : {3.0f, -5.0f}) {
        std::vector<Vec2> bowed;
        for (int i = 0; i <= 210; ++i) {
            const float u = float(i) / 210.0f;
            // The factor 4u(1 - u) is 0 at both ends and 1 in the middle, so the bow reaches
            // exactly `rise`: at i = 105 the height is 603 or 595. 211 points 2 units apart span
            // the 420 units.
            bowed.emplace_back(150.0f + 2.0f * float(i), 600.0f + rise * 4.0f * u * (1.0f - u));
        }
        lines.emplace_back(rise > 0 ? "bowed up 3" : "sagging 5", bowed);
    }
    std::vector<Vec2> stepped;
    for (int i = 0; i <= 100; ++i) stepped.emplace_back(100.0f + 5.0f * float(i), 600.0f + 2.7f * float(i % 2));
    lines.emplace_back("2.7-unit steps", stepped);

    for (const auto& [what, points] : lines) {
        // Each line needs a new tutorial because a burst uses up the lesson's balloon. There is no
        // wait for the orc to come down: a stroke counts during the descent too.
        freshTutorial();
        draw(points);
        EXPECT_EQ(guide->getBalloon(), nullptr) << what << " bursts the line's balloon";
        ASSERT_NE(guide->getStrokeTrail(), nullptr);
        EXPECT_NE(guide->getStrokeTrail()->getColor(), Color3B::RED) << what << " is a confident line";
    }
}

TEST_F(GuideInterfaceTest, TheSecondLessonTakesTheVsTheStrokeMakerDraws) {
    openTutorial();
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        freshTutorial();
        // The V lesson can only be reached through the first one, so each round bursts the line's
        // balloon and waits out the fall before trying its seed.
        draw(horizontalStroke());
        ASSERT_GE(finishLesson(), 0);
        step();
        ASSERT_EQ(guide->getStep(), 2);
        strokemaker::StrokeStyle style;
        style.seed = seed;
        draw(strokemaker::makeStroke(GestureRecognizer::V, Rect(210, 450, 300, 300), style));
        EXPECT_EQ(guide->getBalloon(), nullptr) << "seed " << seed;
    }
}

TEST_F(GuideInterfaceTest, ATouchMakesItsTrailAndSparklesFromWhatTheTutorialReadWhenItOpened) {
    openTutorial();
    // From now on no packaged file can be found: a touch that looked for its files would show nothing.
    const engine::testing::TempDirectory nowhere;
    // The directory is empty and has to outlive this setting, which is why it is a local of the
    // test.
    FileUtils::getInstance().setDefaultResourceRootPath(nowhere.str());
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.dispatchTouchBegan(0, Vec2(200, 600));
    ASSERT_NE(guide->getStrokeTrail(), nullptr);
    EXPECT_NE(guide->getStrokeTrail()->getTexture(), nullptr) << "the trail's picture, read once";
    EXPECT_NE(guide->getTouchParticles(), nullptr) << "the sparkles' settings, read once";
    events.dispatchTouchEnded(0, Vec2(200, 600));
    // The file lookup is shared by the whole process, so the real root is put back for the tests
    // that follow.
    FileUtils::getInstance().setDefaultResourceRootPath(BRAKKMARCH_ASSETS_DIR);
}

TEST_F(GuideInterfaceTest, ASecondStrokeWhileTheOrcFallsDoesNothing) {
    openTutorial();
    step(240);
    draw(horizontalStroke());
    // The tutorial keeps hold of the orc during the fall although its balloon is gone, so the same
    // pointer must come back after the extra strokes.
    GameSprite* falling = guide->getOrc();
    step(5);
    draw(horizontalStroke());
    draw(vStroke());
    EXPECT_EQ(guide->getOrc(), falling);
    EXPECT_EQ(guide->getStep(), 0);
    EXPECT_EQ(burstsOnLayer(), 1);
    ASSERT_GE(finishLesson(), 0);
    EXPECT_EQ(guide->getStep(), 2) << "one lesson, counted once";
}

TEST_F(GuideInterfaceTest, ABalloonBurstWhileTheOrcIsStillComingDownDropsItAllTheWayToTheGround) {
    openTutorial();
    step(30);
    GameSprite* orc = guide->getOrc();
    // The resting height is 853, so above 900 the entry movement is still running when the balloon
    // bursts.
    ASSERT_GT(orc->getPositionY(), 900.0f) << "still on its way down";
    draw(horizontalStroke());
    float lowest = orc->getPositionY();
    // Keeps the orc readable on the frame in which the tutorial removes it.
    orc->retain();
    ASSERT_GE(stepUntil([&] {
        lowest = std::min(lowest, orc->getPositionY());
        return guide->getStep() != 0;
    }, 600), 0);
    orc->release();
    EXPECT_FLOAT_EQ(lowest, 20.0f) << "the entry must not hold the falling orc up";
}

TEST_F(GuideInterfaceTest, ACancelledTouchBurstsNothingAndLeavesNoTrail) {
    openTutorial();
    step(240);
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    const std::vector<Vec2> points = horizontalStroke();
    events.dispatchTouchBegan(0, points.front());
    for (size_t i = 1; i < points.size(); ++i) events.dispatchTouchMoved(0, points[i]);
    // The same points burst the balloon in other tests when the touch ends normally, so the cancel
    // alone makes the difference here.
    events.dispatchTouchCancelled(0, points.back());
    EXPECT_NE(guide->getBalloon(), nullptr);
    // Gone at once, unlike the trail of a finished stroke, which takes half a second to fade.
    EXPECT_EQ(guide->getStrokeTrail(), nullptr);
    EXPECT_EQ(guide->getTouchParticles(), nullptr);
    // Points left over would otherwise become part of the next stroke, which is drawn below.
    EXPECT_TRUE(guide->getStrokePoints().empty());
    draw(horizontalStroke());
    EXPECT_EQ(guide->getBalloon(), nullptr) << "the next stroke works as usual";
}

TEST_F(GuideInterfaceTest, AfterBothLessonsTheTutorialHandsOverToPlay) {
    openTutorial();
    nlohmann::json state = nlohmann::json::object();
    guide->describeState(state);
    ASSERT_EQ(state["guide"]["step"], 0);
    ASSERT_EQ(state["guide"]["objects"].size(), 1u);
    EXPECT_EQ(state["guide"]["objects"][0]["kind"], int(ThinOrc));
    EXPECT_EQ(state["guide"]["objects"][0]["balloons"], nlohmann::json::array({0}));

    step(240);
    draw(horizontalStroke());
    ASSERT_GE(finishLesson(), 0);
    // Starts from an empty object so that nothing from the first description can remain in the
    // comparison.
    state = nlohmann::json::object();
    guide->describeState(state);
    EXPECT_EQ(state["guide"], (nlohmann::json{{"step", 2}, {"objects", nlohmann::json::array()}}))
        << "between lessons there is no orc";
    // One frame brings the second orc and 240 more take it down to where it hangs.
    step(241);
    draw(vStroke());
    ASSERT_GE(finishLesson(), 0);
    EXPECT_EQ(guide->getStep(), 4);
    // Reaching 4 ends the lessons, but the frame that counts the last one does not change the
    // status yet.
    EXPECT_EQ(game->getGameStatus(), STATUS_GUIDE);
    step();
    EXPECT_EQ(game->getGameStatus(), STATUS_PLAYING) << "the next frame step hands over";
    EXPECT_EQ(game->getPreGameStatus(), STATUS_GUIDE);
    step();
    EXPECT_EQ(shownLayer(), "MainInterface");
}
