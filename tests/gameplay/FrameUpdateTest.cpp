// The frame update: removal on the outcome flags, kills by kind, stage progress and the next stage,
// the shield, defeat, the burst on entry, the sorting by height, the falls, the start countdown and the
// princess.

#include <gtest/gtest.h>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/scene/Label.h>
#include <engine/scene/Sprite.h>

#include "PlayFixture.h"
#include "gameplay/PlayRules.h"

using namespace engine;

namespace {

// Drives the play's frame update one step at a time and checks what a single frame, or a bounded
// run of them, does to the objects. The helpers start a run with the wave's spawning held back,
// then put orcs or a shield exactly where a test needs them. Outcomes are mostly forced by setting
// flags, positions or speeds before a step, and read back from the counters, phase and animations
// afterwards. Order matters: an object has to be placed before the step that should act on it.
class FrameUpdate : public PlayFixture {
protected:
    /// Play running on these stages, with the wave's own spawning held back.
    MainInterface* runOn(std::initializer_list<StageData*> stages) {
        // The stages must be in place before the run starts, and the timer is set after it, on the
        // running play.
        useStages(stages);
        if (!startRun()) return nullptr;
        play->stage.spawnTimer = -1000.0f;
        return play;
    }
    /// An orc of the stage placed where the test wants it.
    GameSprite* orcAt(Vec2 at, float dropSpeed = -0.01f) {
        // The default speed is almost nothing, so an orc is still practically at its spot when the
        // next step looks at it.
        GameSprite* orc = spawnOrc();
        orc->setPosition(at);
        orc->setDropSpeed(dropSpeed);
        return orc;
    }
    Armature* shieldAt(Vec2 at) {
        Armature* shield = Armature::create("fanghuzhao");
        shield->setPosition(at);
        play->addChild(shield, 3);
        // The shield is both a child of the play, for drawing, and held in the props, where the
        // frame update finds it.
        play->props.shield = shield;
        return shield;
    }
};

}  // namespace

TEST_F(FrameUpdate, TheLastOrcOfAStageWithoutAirshipStartsTheNextStageInTheSameFrame) {
    // With a quota of 2, one removal is half: 255 / 2 cut to a whole number gives the opacity 127
    // checked below.
    StageData* first = plainStage(2);
    ASSERT_NE(runOn({first, plainStage(4)}), nullptr);
    GameSprite* a = orcAt(Vec2(200, 600));
    GameSprite* b = orcAt(Vec2(400, 600));
    a->deathFinished = true;
    step();
    EXPECT_EQ(play->stage.removedCount, 1);
    EXPECT_EQ(play->scenery.nextBaseSprite->getOpacity(), 127);  // half the quota: half faded in
    EXPECT_EQ(play->scenery.duskClouds[0]->getOpacity(), 127);
    EXPECT_EQ(play->activeSprites.size(), 1u);

    b->deathFinished = true;
    step();
    EXPECT_EQ(play->stage.stageCounter, 2);
    // The stage data is compared by pointer: the play must now refer to the second object.
    EXPECT_NE(play->stage.stageData, first);
    EXPECT_EQ(play->stage.removedCount, 0);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    // The dusk stage's clouds stand as it made them: the last removal ran no progress step over them.
    EXPECT_EQ(play->scenery.duskClouds[0]->getOpacity(), 225);
    EXPECT_EQ(play->results.killsByKind[0], 2);
}

TEST_F(FrameUpdate, AFinishedObjectCountsByItsKindScoresAndGivesCoinsUnlessItIsABomb) {
    ASSERT_NE(runOn({plainStage(50)}), nullptr);
    game->buff[BUFF_SCORE] = 10;
    // The row is the index shared by the kill counters and the enemy score table.
    const struct { SpriteType kind; int row; } finished[] = {{ThinOrc, 0}, {FatOrc, 1}, {Warlock, 2}, {Bomb, 3}};
    int expectedScore = 0;
    for (const auto& f : finished) {
        GameSprite* object = f.kind == Bomb ? bombAt(Vec2(360, 600), 0) : orcAt(Vec2(360, 600));
        object->setSpriteType(f.kind);
        object->deathFinished = true;
        // Bursts from earlier rounds may still be on screen, so only the difference over this step
        // is compared.
        const int bursts = effectsNamed("jinbizhua_xiao");
        step();
        EXPECT_EQ(play->results.killsByKind[f.row], 1) << f.kind;
        EXPECT_EQ(effectsNamed("jinbizhua_xiao"), bursts + (f.kind == Bomb ? 0 : 1)) << f.kind;
        // The score is built up with the same rule the game uses, so the test checks which row and
        // buff go in, not the formula.
        expectedScore += playrules::killScore(game->enemyScore[f.row], 10);
    }
    EXPECT_EQ(play->results.shownScore, expectedScore);
    EXPECT_EQ(play->ui.scoreLabel->getString(), std::to_string(expectedScore));

    play->effects.doubleCoinActive = true;
    play->effects.doubleCoinTimeLeft = 5.0f;
    orcAt(Vec2(360, 600))->deathFinished = true;
    step();
    // The loop already counted one thin orc here. It must stay at 1, because a kill during the
    // spell goes to the separate counter.
    EXPECT_EQ(play->results.killsByKind[0], 1);
    EXPECT_EQ(play->results.doubleKillsByKind[0], 1) << "counted apart while the coin spell runs";
}

TEST_F(FrameUpdate, TheShieldStopsExactlyOneOrcOrBombAndIgnoresOrcsWithoutBalloons) {
    ASSERT_NE(runOn({plainStage(50)}), nullptr);
    Armature* shield = shieldAt(Vec2(360, 320));
    shield->retain();  // to see it go without reading freed memory
    GameSprite* loose = orcAt(Vec2(360, 320));
    loose->balloons.clear();  // an orc without balloons passes the shield
    step();
    EXPECT_EQ(play->props.shield, shield);

    // Both orcs are within the shield's reach in the same frame; the first takes the hit and the
    // second must keep its balloon.
    GameSprite* first = orcAt(Vec2(360, 330));
    GameSprite* second = orcAt(Vec2(370, 330));
    step();
    EXPECT_EQ(play->props.shield, nullptr);
    EXPECT_EQ(play->props.shieldHitAnimation, shield);
    EXPECT_EQ(shield->getAnimation()->getCurrentMovementIndex(), 2);
    EXPECT_TRUE(first->balloons.empty());
    EXPECT_TRUE(first->dropping);
    EXPECT_EQ(first->getArmature()->getAnimation()->getCurrentMovementIndex(), 5) << "struck";
    EXPECT_FALSE(play->targetableOrcs.contains(first));
    EXPECT_EQ(second->balloons.size(), 1u) << "the shield is used up";
    // The result is stored so that the reference can be released before the assertion, which would
    // otherwise return early and leak the shield.
    const bool removed = stepUntil([&] { return shield->getParent() == nullptr; }, 300);
    shield->release();
    ASSERT_TRUE(removed);
    EXPECT_EQ(play->props.shieldHitAnimation, nullptr);

    // The surviving orc is moved far up so that the new shield meets the bomb and not it.
    second->setPositionY(900);
    Armature* another = shieldAt(Vec2(360, 320));
    NoneBalloonSprite* bomb = bombAt(Vec2(360, 330), -0.01f);
    step();
    EXPECT_EQ(play->props.shield, nullptr);
    EXPECT_EQ(play->props.shieldHitAnimation, another);
    EXPECT_EQ(bomb->getDropSpeed(), 0.0f);
    EXPECT_EQ(bomb->getArmature()->getAnimation()->getCurrentMovementIndex(), 2) << "exploding";
    ASSERT_TRUE(stepUntil([&] { return play->results.killsByKind[3] == 1; }, 300)) << "a bomb burst by the shield scores";
}

TEST_F(FrameUpdate, AMagicBottleOnTheGroundGoesAwayWhileABombOnTheGroundDefeatsThePlayer) {
    ASSERT_NE(runOn({plainStage(50)}), nullptr);
    // The schedule names the first spawn, so the bottle comes along with the orc made next and
    // sits behind it at index 1.
    play->stage.magicBottleSchedule = {"1"};
    // The orc is kept high up so that it cannot reach the ground and cause the defeat itself.
    spawnOrc()->setPositionY(1000);
    GameSprite* bottle = play->activeSprites.at(1);
    ASSERT_EQ(bottle->getSpriteType(), MagicBottle);
    bottle->setPositionY(22);
    bottle->setDropSpeed(-3);
    step();
    EXPECT_TRUE(bottle->landed);
    EXPECT_TRUE(bottle->reachedGround);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    // Landing sets the flags in one frame and the removal follows in the next.
    step();
    EXPECT_FALSE(play->activeSprites.contains(bottle));

    bombAt(Vec2(360, 22), -3);
    step();
    EXPECT_EQ(play->playPhase, PHASE_DEFEATED);
    // The phase held before the defeat is remembered apart from the current one.
    EXPECT_EQ(play->phaseBeforePause, PHASE_SPAWNING);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_DEFEAT);
    EXPECT_FALSE(play->touch.strokeInputEnabled);
    EXPECT_FALSE(ableToTouch);
    EXPECT_EQ(soundsPlayed("gamelose.mp3"), 1);
    // The orc at index 0 would still sink if frames were processed, so an unchanged position shows
    // that the update has stopped.
    const Vec2 frozen = play->activeSprites.at(0)->getPosition();
    step(30);
    EXPECT_EQ(play->activeSprites.at(0)->getPosition(), frozen) << "the frame update stopped";
}

TEST_F(FrameUpdate, TheDropSpellsOrcsLoseTheirBalloonsOnceTheyAreWhollyOnScreen) {
    ASSERT_NE(runOn({plainStage(50)}), nullptr);
    // One burst is left to give out, and the orc spawned next takes it, as its flag shows.
    play->effects.autoBurstCount = 1;
    GameSprite* orc = spawnOrc();
    ASSERT_TRUE(orc->burstOnEntry);
    Balloon* balloon = orc->balloons.at(0);
    balloon->retain();  // to see it go without reading freed memory
    ASSERT_TRUE(stepUntil([&] { return orc->balloons.empty(); }, 600));
    const Sprite* ball = nullptr;  // gone with the burst; the balloon swings on its rope a while
    EXPECT_EQ(balloon->findBall(), ball);
    EXPECT_FALSE(orc->burstOnEntry);
    EXPECT_TRUE(orc->dropping);
    EXPECT_FALSE(play->targetableOrcs.contains(orc));
    EXPECT_FLOAT_EQ(orc->getDropSpeed(), playrules::fallSpeed(0)) << "falling at once";
    EXPECT_EQ(orc->getArmature()->getAnimation()->getCurrentMovementID(), "diaoluozhong");
    // Either state will do: the effect has been told to end, or its node is already gone.
    EXPECT_TRUE(play->effects.autoBurstEnded || play->effects.autoBurstEffectNode == nullptr);
    const bool gone = stepUntil([&] { return balloon->getParent() == nullptr; }, 120);
    balloon->release();
    EXPECT_TRUE(gone) << "the loose balloon goes";
}

TEST_F(FrameUpdate, ObjectsAreDrawnHigherOnesFirstSoLowerOnesStandInFront) {
    ASSERT_NE(runOn({plainStage(50)}), nullptr);
    // The orcs are made in the order low, high, middle, so creation order alone cannot give the
    // expected result.
    GameSprite* low = orcAt(Vec2(100, 300));
    GameSprite* high = orcAt(Vec2(200, 900));
    GameSprite* middle = orcAt(Vec2(300, 600));
    step();
    std::vector<GameSprite*> order;
    // Children are kept in drawing order, later ones on top; the cast skips nodes that are not
    // game sprites.
    for (Node* child : play->getChildren()) {
        if (auto* sprite = dynamic_cast<GameSprite*>(child)) order.push_back(sprite);
    }
    EXPECT_EQ(order, (std::vector<GameSprite*>{high, middle, low}));
}

TEST_F(FrameUpdate, APoppedOrcStartsToFallThenFallsAndAStruckOneShakesFirst) {
    ASSERT_NE(runOn({plainStage(50)}), nullptr);
    GameSprite* popped = orcAt(Vec2(200, 900));
    // orcDrop is called directly here, so the balloons are taken away by hand first.
    popped->balloons.clear();
    play->orcDrop(popped, MainInterface::DROP_POPPED);
    EXPECT_EQ(popped->getDropSpeed(), 0.0f);
    EXPECT_EQ(popped->getArmature()->getAnimation()->getCurrentMovementID(), "kaishidiaoluo");
    GameSprite* struck = orcAt(Vec2(400, 900));
    struck->balloons.clear();
    play->orcDrop(struck, MainInterface::DROP_STRUCK);
    EXPECT_EQ(struck->getArmature()->getAnimation()->getCurrentMovementID(), "shandian");
    // Half speed doubles the length of the shaking, which is why the popped orc falls while this
    // one still hangs.
    EXPECT_FLOAT_EQ(struck->getArmature()->getAnimation()->getSpeedScale(), 0.5f);
    EXPECT_FALSE(play->targetableOrcs.contains(popped));

    ASSERT_TRUE(stepUntil([&] { return popped->getDropSpeed() != 0.0f; }, 120));
    EXPECT_EQ(popped->getArmature()->getAnimation()->getCurrentMovementID(), "diaoluozhong");
    EXPECT_EQ(struck->getDropSpeed(), 0.0f) << "still shaking at half speed";
    ASSERT_TRUE(stepUntil([&] { return popped->deathFinished || !play->activeSprites.contains(popped); }, 600));
    ASSERT_TRUE(stepUntil([&] { return !play->activeSprites.contains(struck); }, 600));
    EXPECT_EQ(play->results.killsByKind[0], 2);
}

TEST_F(FrameUpdate, TheStartCountdownShowsThreeTwoOneAndThenPlayBegins) {
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    tap(play->ui.startButton);
    ASSERT_TRUE(stepUntil([&] { return play->isScheduled("timer"); }, 300));
    Label* label = play->ui.startCountdownLabel;
    EXPECT_EQ(label->getString(), "3");
    EXPECT_TRUE(play->isScheduled("inComingScrolls"));
    EXPECT_TRUE(play->ui.scoreLabel->isVisible());
    std::vector<std::pair<int, std::string>> changes;
    std::string shown = label->getString();
    // The loop stops when the countdown step ends, or after 200 frames if it never does. The
    // assignment inside the call updates the text last seen, so each change is recorded once.
    for (int frame = 1; frame <= 200 && play->animationStep == MainInterface::STEP_COUNTDOWN; ++frame) {
        step();
        if (label->getString() != shown) changes.emplace_back(frame, shown = label->getString());
    }
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].second, "2");
    EXPECT_EQ(changes[1].second, "1");
    EXPECT_EQ(changes[2].second, "0");
    // Each number stays for about 61 frames, so the changes fall near 61, 122 and 183. The
    // tolerance widens because small differences add up.
    EXPECT_NEAR(changes[0].first, 61, 1);
    EXPECT_NEAR(changes[1].first, 122, 2);
    EXPECT_NEAR(changes[2].first, 183, 3);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_PLAY);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(play->isScheduled("timer"));

    // Stroke input opens a little after the play step begins, so it is waited for and not checked
    // at once.
    ASSERT_TRUE(stepUntil([&] { return play->touch.strokeInputEnabled; }, 60));
    EXPECT_TRUE(ableToTouch);
    EXPECT_TRUE(play->ui.settingsButton->isTouchEnabled());
    EXPECT_EQ(label->getString(), "3") << "ready for the next stage's banner";
    EXPECT_FALSE(play->isScheduled("inComingScrolls"));
}

TEST_F(FrameUpdate, ThePrincessTurnsAtTheEdgesOfTheGround) {
    ASSERT_NE(runOn({plainStage(50)}), nullptr);
    Armature* princess = play->scenery.princess;
    // Near the left edge she can only turn right; a negative horizontal scale is the mirrored
    // figure.
    princess->setPosition(100, 20);
    play->princessMove();
    EXPECT_FLOAT_EQ(princess->getScaleX(), -0.6f) << "walks right";
    step(600);
    // A walk still running would move her away from the position set next.
    princess->stopAllActions();
    princess->setPosition(620, 20);
    play->princessMove();
    EXPECT_FLOAT_EQ(princess->getScaleX(), 0.6f) << "walks left";
    EXPECT_GE(play->scenery.princessMoveInterval, 3.0f);
}
