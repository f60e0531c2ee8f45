// The airship stage's end: arrival, bomb batches, the battle with its bar and ring, departure, and the
// transition to the next stage.

#include <gtest/gtest.h>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/armature/Bone.h>
#include <engine/scene/ProgressTimer.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/Button.h>

#include "PlayFixture.h"

using namespace engine;

namespace {

// Plays the end of an airship stage through the real frame update, from the last orc's removal to
// the next stage's first spawn. The fixture builds a stage with a quota of one orc, finishes that
// orc and steps once, which leaves the play in the arriving phase. From there the tests step
// frames until a phase is reached, and sometimes set a timer or counter directly to skip input.
// The phases run in the order arriving, bomb rain, battle, leaving, then spawning on the next
// stage.
class AirshipStage : public PlayFixture {
protected:
    static StageData* airshipStage(int batches, int bombsPerBatch) {
        StageData* data = plainStage(1);
        data->setAirshipAttackableDuration(2);
        data->setBombBatchNumber(batches);
        data->setBombNumberPerBatch(bombsPerBatch);
        data->setBombInterval(0.5f);
        data->setAirshipGestureSet("3,4,5,6");
        return data;
    }
    /// Play on an airship stage whose one orc has just finished: the quota is met.
    MainInterface* quotaMet(StageData* data) {
        // The second stage is needed for the departure to lead somewhere.
        useStages({data, plainStage(5)});
        if (!startRun()) return nullptr;
        // A timer this far below zero keeps the wave from spawning, so the orc made here is the
        // only one.
        play->stage.spawnTimer = -1000.0f;
        GameSprite* orc = spawnOrc();
        orc->deathFinished = true;
        step();
        play->stage.spawnTimer = 0.0f;  // held back for the wave; the bomb timer starts afresh
        return play;
    }
};

}  // namespace

TEST_F(AirshipStage, TheAirshipFliesInDropsItsBombsFightsForItsTimeAndLeavesForTheNextStage) {
    ASSERT_NE(quotaMet(airshipStage(1, 2)), nullptr);
    EXPECT_EQ(play->playPhase, PHASE_AIRSHIP_ARRIVING);
    step();
    AirShip* ship = play->battle.airship;
    ASSERT_NE(ship, nullptr);
    // The ship lives in the battle state, not among the active sprites, so the sprite counts below
    // are counts of bombs.
    EXPECT_FALSE(play->activeSprites.contains(ship));
    EXPECT_GT(ship->getPositionX(), 720.0f);
    // The hover height depends on the armature's size, so it is computed here and not written as a
    // number.
    const float hover = 1280.0f - ship->getArmature()->getContentSize().height;
    ASSERT_TRUE(stepUntil([&] { return play->playPhase == PHASE_BOMB_RAIN; }, 200));
    EXPECT_EQ(ship->getPosition(), Vec2(360, hover));

    // Two bombs half a second apart; each hops off, then falls as a target.
    ASSERT_TRUE(stepUntil([&] { return play->stage.bombsInBatch == 2; }, 120));
    ASSERT_EQ(play->activeSprites.size(), 2u);
    auto* bomb = static_cast<NoneBalloonSprite*>(play->activeSprites.at(0));
    EXPECT_EQ(bomb->getSpriteType(), Bomb);
    EXPECT_NE(bomb->getSymbolType(), GestureRecognizer::Unknown);
    ASSERT_TRUE(stepUntil([&] { return bomb->getDropSpeed() < 0.0f; }, 120));
    EXPECT_TRUE(play->targetableOrcs.contains(bomb));
    EXPECT_GE(soundsPlayed("bomedrop.mp3"), 1);
    step(60);
    EXPECT_EQ(play->playPhase, PHASE_BOMB_RAIN) << "the battle waits for a clear sky";
    // The loop runs over a copy, so the active list may change while bombs explode.
    for (GameSprite* falling : std::vector<GameSprite*>(play->activeSprites.begin(), play->activeSprites.end()))
        play->bombExplode(static_cast<NoneBalloonSprite*>(falling));

    ASSERT_TRUE(stepUntil([&] { return play->playPhase == PHASE_AIRSHIP_BATTLE; }, 300));
    EXPECT_EQ(play->results.killsByKind[3], 2);
    // One symbol for each entry of the gesture set "3,4,5,6", matched by the four windows checked
    // next.
    ASSERT_EQ(ship->symbols.size(), 4u);
    for (int w = 1; w <= 4; ++w) {
        Bone* window = ship->getArmature()->getBone("窗户底" + std::to_string(w));
        EXPECT_EQ(window->getDisplayIndex(), 1) << w;
    }
    step();
    ASSERT_NE(play->battle.airshipBarBack, nullptr);
    ASSERT_NE(play->battle.airshipProgress, nullptr);
    ASSERT_NE(play->battle.airshipTargetRing, nullptr);
    EXPECT_TRUE(play->battle.airshipBarBack->isVisible());
    EXPECT_EQ(play->battle.airshipBarBack->getPosition(), ship->getPosition() + Vec2(0, 62));
    // With the step above this makes 60 frames, one second of the two-second battle, hence about
    // 50 percent.
    step(59);
    EXPECT_NEAR(play->battle.airshipProgress->getPercentage(), 50.0f, 2.0f);
    // The ring is placed in the ship's own space, so the bone's world position has to be converted
    // before the two can be compared.
    const Vec2 firstWindow = ship->convertToNodeSpace(ship->getArmature()->getBone("窗户底1")->getWorldPosition());
    EXPECT_EQ(play->battle.airshipTargetRing->getPosition(), firstWindow);
    // The count of drawn symbols picks the ring's window: 2 done means window 3 is next.
    play->battle.airshipSymbolCount = 2;  // two windows drawn: the ring moves on to the third
    step();
    const Vec2 thirdWindow = ship->convertToNodeSpace(ship->getArmature()->getBone("窗户底3")->getWorldPosition());
    EXPECT_EQ(play->battle.airshipTargetRing->getPosition(), thirdWindow);

    ASSERT_TRUE(stepUntil([&] { return play->playPhase == PHASE_AIRSHIP_LEAVING; }, 120));
    EXPECT_EQ(play->battle.airshipSymbolCount, 0);
    EXPECT_EQ(play->battle.airshipTargetRing, nullptr);
    step();
    EXPECT_FALSE(play->battle.airshipBarBack->isVisible());

    // Leaving takes many frames, so the wait allows 480. The kill and the stage change are checked
    // only once the ship pointer is null.
    ASSERT_TRUE(stepUntil([&] { return play->battle.airship == nullptr; }, 60 * 8));
    EXPECT_EQ(play->results.killsByKind[4], 1) << "the airship counts when it has flown away";
    EXPECT_EQ(play->stage.stageCounter, 2);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_STAGE_CLEAR);
    EXPECT_FALSE(play->ui.settingsButton->isTouchEnabled());
    EXPECT_EQ(play->battle.airshipBarBack, nullptr);
    EXPECT_FALSE(ableToTouch);

    // The stage clear, a pause of a second (scheduled, not slept), the next stage's countdown, play.
    ASSERT_TRUE(stepUntil([&] { return play->animationStep == MainInterface::STEP_NEXT_STAGE; }, 120));
    ASSERT_TRUE(stepUntil([&] { return play->animationStep == MainInterface::STEP_COUNTDOWN; }, 120));
    ASSERT_TRUE(stepUntil([&] { return ableToTouch && play->ui.settingsButton->isTouchEnabled(); }, 600));
    ASSERT_TRUE(stepUntil([&] { return !play->activeSprites.empty(); }, 300)) << "the next stage spawns";
}

TEST_F(AirshipStage, WithoutBombBatchesTheBattleBeginsAsSoonAsTheSkyIsClear) {
    ASSERT_NE(quotaMet(airshipStage(0, 0)), nullptr);
    ASSERT_TRUE(stepUntil([&] { return play->playPhase == PHASE_BOMB_RAIN; }, 300));
    // Carried into the two-second battle, 1.5 would leave only half a second of it, so the phase
    // change must reset the timer.
    play->stage.spawnTimer = 1.5f;  // what the wave's spawn timer may have left
    step();
    EXPECT_EQ(play->playPhase, PHASE_AIRSHIP_BATTLE);
    EXPECT_EQ(play->stage.spawnTimer, 0.0f) << "the battle's clock starts from zero";
}

TEST_F(AirshipStage, AtTheAirshipsArrivalAPendingSpellBecomesTheStarAndTheTimedSpellsEnd) {
    StageData* data = airshipStage(1, 1);
    useStages({data, plainStage(5)});
    ASSERT_NE(startRun(), nullptr);
    play->stage.spawnTimer = -1000.0f;
    // The icon, the pending spell and the slow effect are set by hand, which spares the test from
    // casting spells first.
    play->effects.spellIcon = Armature::create("shandianmofashu");
    play->addChild(play->effects.spellIcon, 7);
    play->effects.pendingSpell = GestureRecognizer::Thunder;
    play->effects.slowActive = true;
    // The reference makes the loop fill the array's own entries; a copied pointer would leave them
    // unchanged.
    for (Node*& node : play->effects.slowEffectNodes) {
        node = Node::create();
        play->addChild(node);
    }
    play->effects.autoBurstCount = 4;
    spawnOrc()->deathFinished = true;
    // The first step removes the finished orc and meets the quota; the second runs the arriving
    // phase, in which the ship appears.
    step(2);
    EXPECT_EQ(play->effects.pendingSpell, GestureRecognizer::Star);
    EXPECT_EQ(play->effects.spellIcon->getAnimation()->getCurrentMovementIndex(), 1);
    EXPECT_FALSE(play->effects.slowActive);
    EXPECT_EQ(play->effects.slowEffectNodes[0], nullptr);
    EXPECT_EQ(play->effects.autoBurstCount, 0);
}
