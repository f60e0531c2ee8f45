// The props of a run: taken along at its start and saved at once, the fire spirit's fireball, the shield's
// one contact and the black hole that pulls in the first orcs of the stage.

#include <gtest/gtest.h>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/platform/UserDefault.h>
#include <engine/scene/Sprite.h>

#include "HandFixture.h"

using namespace engine;

namespace {

// Plays runs that own chosen props and checks each prop from the moment it is taken to the moment
// it is gone. updateProp() grants fire, shield and black hole in that order, and it has to come
// before the run starts, because the start is when props are taken and their nodes made. The tests
// then place orcs or bombs by hand, or let a short stage spawn them, and step frame by frame. A
// finished prop is recognised by its null pointer in play->props and, for the fireball and the
// black hole, by its scheduled update being gone.
class RunProps : public HandFixture {
protected:
    /// Fires a fireball now, with the spirit's timer run out.
    void fireNow() {
        // Setting the timer directly makes the next step fire, so a test can place its target
        // first and knows the frame on which the ball appears.
        play->props.fireSpitTimer = 10.0f;
        step();
    }
};

}  // namespace

TEST_F(RunProps, ARunTakesOneOfEachPropOwnedSavesTheCountsAtOnceAndShowsThemWhenPlayBegins) {
    // Two fires and nothing else: the run takes one, so 1 must remain in the controller, in the
    // saved key and on the label, while the other two props stay null.
    game->updateProp(2, 0, 0);
    useStages({plainStage(50)});
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    EXPECT_TRUE(play->ui.checkMarks[0]->isVisible());
    EXPECT_FALSE(play->ui.checkMarks[1]->isVisible());
    tap(play->ui.startButton);
    EXPECT_EQ(game->getFire(), 1);
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("fire"), 1) << "saved the moment it is taken";
    EXPECT_EQ(play->ui.propCountLabels[0]->getString(), "1");
    ASSERT_NE(play->props.fireSpirit, nullptr);
    EXPECT_EQ(play->props.fireSpirit->getParent(), play->scenery.princess);
    EXPECT_FALSE(play->props.fireSpirit->isVisible()) << "hidden until play begins";
    EXPECT_EQ(play->props.shield, nullptr) << "none owned, none made";
    EXPECT_EQ(play->props.blackHole, nullptr);
    EXPECT_EQ(game->getShield(), 0);
    // Waits out the opening, at most 600 frames or about ten seconds. Stroke input being enabled
    // is the sign that play has begun.
    ASSERT_TRUE(stepUntil([&] { return play->touch.strokeInputEnabled; }, 600));
    EXPECT_TRUE(play->props.fireSpirit->isVisible());
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
}

TEST_F(RunProps, AFireballBurstsItsBalloonOnTheFrameItComesWithinTenAndAnOrcOnItsLastBalloonFalls) {
    game->updateProp(1, 0, 0);
    ASSERT_NE(runOn(), nullptr);
    GameSprite* orc = orcAt(Vec2(360, 500));
    fireNow();
    ASSERT_NE(play->props.fireBall, nullptr);
    EXPECT_EQ(play->props.fireTarget, orc);
    // The ball aims at one balloon, the first in the orc's list, and not just at the orc. That
    // lets the game notice when this balloon is burst by other means.
    EXPECT_EQ(play->effects.fireTargetBalloon, orc->balloons.at(0));
    EXPECT_EQ(soundsPlayed("fireattack.mp3"), 1);
    ASSERT_TRUE(stepUntil([&] { return play->props.fireBall == nullptr; }, 120)) << "it reaches its target";
    EXPECT_TRUE(orc->balloons.empty());
    EXPECT_TRUE(orc->dropping);
    // The ball's per-frame chase has to end together with the ball, as it would otherwise go on
    // running with no ball to move.
    EXPECT_FALSE(play->isScheduled("adjustFireBallNormal"));
}

TEST_F(RunProps, AFireballWhoseTargetWentAnotherWayGoesAtItsNextStep) {
    game->updateProp(1, 0, 0);
    ASSERT_NE(runOn(), nullptr);
    GameSprite* orc = orcAt(Vec2(360, 900));
    fireNow();
    ASSERT_NE(play->props.fireBall, nullptr);
    play->applySymbol(orc->balloons.at(0)->getSymbolType());  // the player was quicker
    // Bursting the balloon clears the ball's target at once, but the ball itself is removed only
    // when its next step finds the target gone.
    EXPECT_EQ(play->effects.fireTargetBalloon, nullptr);
    step();
    EXPECT_EQ(play->props.fireBall, nullptr);
    EXPECT_FALSE(play->isScheduled("adjustFireBallNormal"));

    NoneBalloonSprite* bomb = bombAt(Vec2(360, 900), GestureRecognizer::V);
    // The list the spirit aims from is replaced by the bomb alone, which forces the next ball onto
    // it. A bomb is chased by its own scheduled update, so this path needs its own check.
    play->targetableOrcs.clear();
    play->targetableOrcs.pushBack(bomb);
    fireNow();
    ASSERT_TRUE(play->isScheduled("adjustFireBallBomb"));
    play->bombExplode(bomb);
    step();
    EXPECT_EQ(play->props.fireBall, nullptr);
}

TEST_F(RunProps, TheShieldTakesTheFirstOrcThatTouchesItAndIsGone) {
    game->updateProp(0, 1, 0);
    ASSERT_NE(runOn(), nullptr);
    Armature* shield = play->props.shield;
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->isVisible());
    EXPECT_EQ(shield->getPosition(), Vec2(360, 320));
    // Placed exactly on the shield, the orc touches it on the very next step.
    GameSprite* first = orcAt(shield->getPosition());
    step();
    EXPECT_TRUE(first->dropping);
    EXPECT_TRUE(first->balloons.empty());
    EXPECT_EQ(play->props.shield, nullptr);
    // The second orc stands where the shield was, so only the missing shield can explain why it
    // keeps hanging.
    GameSprite* second = orcAt(Vec2(360, 320));
    step();
    EXPECT_FALSE(second->dropping) << "one contact only";
}

TEST_F(RunProps, TheBlackHolePullsInTheFirstOrcsCountsThemAndClosesAfterTheTenth) {
    game->updateProp(0, 0, 1);
    StageData* stage = plainStage(20);
    stage->setRefreshInterval("0.5");
    useStages({stage});
    ASSERT_NE(startRun(), nullptr);
    ASSERT_NE(play->props.blackHole, nullptr);
    EXPECT_EQ(play->playPhase, PHASE_BLACK_HOLE);
    EXPECT_TRUE(play->isScheduled("adjustAnggle"));
    // An orc must have been caught before the list is read below; at(0) needs a non-empty list.
    ASSERT_TRUE(stepUntil([&] { return !play->blackHoleSprites.empty(); }, 120));
    GameSprite* orc = play->blackHoleSprites.at(0);
    EXPECT_TRUE(orc->suckedIn);
    EXPECT_TRUE(orc->balloons.empty());
    EXPECT_EQ(soundsPlayed("ballon.mp3"), 0) << "the hole's own sound covers its bursts";
    step(30);
    EXPECT_NE(orc->getRotation(), 0.0f) << "it turns on its way in";

    // The hole closes on the tenth removal, so the count read on that same frame is exactly 10,
    // and so are the kills.
    ASSERT_TRUE(stepUntil([&] { return play->props.blackHole == nullptr; }, 60 * 20));
    EXPECT_EQ(play->stage.removedCount, 10);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    EXPECT_EQ(play->phaseBeforePause, PHASE_BLACK_HOLE);
    // The hole's scheduled update stops when it closes.
    EXPECT_FALSE(play->isScheduled("adjustAnggle"));
    EXPECT_EQ(play->results.killsByKind[0], 10);
    EXPECT_EQ(play->results.shownScore, 10 * game->enemyScore[0]);
    // All twenty came while it was open; those still on their way in arrive, and the last ends the stage.
    ASSERT_TRUE(stepUntil([&] { return play->blackHoleSprites.empty(); }, 120));
    // The ten caught orcs that were still on their way count as kills as well: 10 + 10 = 20, the
    // whole stage, which is why the counter moves on to 2.
    EXPECT_EQ(play->results.killsByKind[0], 20);
    EXPECT_EQ(play->stage.stageCounter, 2);
}

TEST_F(RunProps, OnAStageShorterThanTenOrcsTheBlackHoleClosesWithItsLastAndTheNextStageBegins) {
    game->updateProp(0, 0, 1);
    // With eight orcs the removed count can never reach ten, so the hole has to close when the
    // stage runs out.
    StageData* first = plainStage(8);  // as the shipped first stage
    first->setRefreshInterval("0.5");
    useStages({first, plainStage(20)});
    ASSERT_NE(startRun(), nullptr);
    // Twenty seconds of frames is ample for eight orcs half a second apart, so running into this
    // limit means the stage never ended.
    ASSERT_TRUE(stepUntil([&] { return play->stage.stageCounter == 2; }, 60 * 20)) << "not stuck in the black hole";
    EXPECT_EQ(play->props.blackHole, nullptr);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    EXPECT_EQ(play->results.killsByKind[0], 8);
}
