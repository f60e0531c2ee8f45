// The seven spells conjure casts: what each does to the field, and how the timed ones stack and end.

#include <gtest/gtest.h>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/scene/Sprite.h>

#include "HandFixture.h"
#include "gameplay/PlayRules.h"

using namespace engine;
using GestureRecognizer::GestureSymbolType;

namespace {

// Each test opens its run with runOn() before it places sprites or casts, because conjure() acts
// on the field of the open play layer.
class Spells : public HandFixture {};

}  // namespace

TEST_F(Spells, TheTimeSpellHalvesThePaceOfTheFieldCastAgainItOnlyStartsItsTimeOverAndThenItEnds) {
    // The buff goes in before the run opens. With it at 50, the spell is expected to start at 15.
    game->setBuff(BUFF_SPELL_TIME, 50);
    ASSERT_NE(runOn(), nullptr);
    GameSprite* orc = orcAt(Vec2(360, 700));
    orc->setDropSpeed(-0.25f);  // a quarter of a unit a frame: exact at these heights
    // Steps the game one frame and returns the change in height, negative when the orc sinks.
    // Every call therefore also uses up one frame of the spell's time.
    auto moves = [&] {
        const float before = orc->getPositionY();
        step();
        return orc->getPositionY() - before;
    };
    play->conjure(GestureRecognizer::Spiral);
    EXPECT_TRUE(play->effects.slowActive);
    // Read before moves() is called, since a frame would already have taken something off the 15.
    EXPECT_FLOAT_EQ(play->effects.slowTimeLeft, 15.0f);
    // Half of the orc's own speed: -0.25 * 0.5 = -0.125. The slowing is applied to the movement
    // and not written into the orc, which is why the drop speed still reads -0.25 afterwards.
    EXPECT_FLOAT_EQ(moves(), -0.125f);
    EXPECT_FLOAT_EQ(orc->getDropSpeed(), -0.25f) << "the orc's own speed is untouched";
    Node* clock = play->effects.slowEffectNodes[0];
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(play->effects.slowEffectNodes[1], nullptr);
    EXPECT_EQ(soundsPlayed("cutspeed.mp3"), 1);

    // A second of play, so that the timer has visibly run down. A recast that added its time would
    // then show about 14 + 15 = 29, and one that did nothing about 14; only a fresh start shows
    // 15.
    step(60);
    play->conjure(GestureRecognizer::Spiral);
    EXPECT_FLOAT_EQ(play->effects.slowTimeLeft, 15.0f);
    EXPECT_FLOAT_EQ(moves(), -0.125f) << "halved once, not twice";
    EXPECT_EQ(play->effects.slowEffectNodes[0], clock) << "no second clock or overlay";
    EXPECT_EQ(effectsNamed("jishiqi"), 1);

    // The limit is one second more than the 15 the timer was set to, at 60 frames a second. The
    // orc sinks about 120 units in the whole test, from 700 to about 580, so it can still be
    // measured afterwards.
    ASSERT_TRUE(stepUntil([&] { return !play->effects.slowActive; }, 60 * 16));
    EXPECT_FLOAT_EQ(moves(), -0.25f);
    EXPECT_EQ(effectsNamed("jishiqi"), 0);
}

TEST_F(Spells, TheCoinSpellRunsItsTimeWithOneCoinAnimationAndOneOverlay) {
    ASSERT_NE(runOn(), nullptr);
    play->conjure(GestureRecognizer::Phi);
    // Cast twice with no frame between. The second cast must leave the timer at 10, not 20, and
    // must add no second animation.
    play->conjure(GestureRecognizer::Phi);
    EXPECT_TRUE(play->effects.doubleCoinActive);
    EXPECT_FLOAT_EQ(play->effects.doubleCoinTimeLeft, 10.0f);
    EXPECT_EQ(effectsNamed("jinbizhuan"), 1);
    ASSERT_TRUE(stepUntil([&] { return !play->effects.doubleCoinActive; }, 60 * 11));
    EXPECT_EQ(effectsNamed("jinbizhuan"), 0);
    EXPECT_EQ(play->effects.doubleCoinEffectNodes[1], nullptr);
}

TEST_F(Spells, TheStarBlowsUpEveryBombAndLightningStrikesEveryOrcStillHangingByItsBalloons) {
    ASSERT_NE(runOn(), nullptr);
    NoneBalloonSprite* bomb = bombAt(Vec2(200, 600), GestureRecognizer::V);
    play->conjure(GestureRecognizer::Star);
    // Checked without a single step: the bomb loses its symbol inside conjure() itself, so no
    // later stroke can match it.
    EXPECT_EQ(bomb->getSymbolType(), GestureRecognizer::Unknown) << "exploding";
    EXPECT_EQ(bomb->getArmature()->getAnimation()->getCurrentMovementIndex(), 2);
    EXPECT_EQ(effectsNamed("mofazhenbaozha"), 1);

    GameSprite* hanging = orcAt(Vec2(360, 400));
    GameSprite* falling = orcAt(Vec2(500, 400));
    // This orc is already dropping when the lightning comes. The two movement indexes below tell
    // the cases apart: 5 for the orc that is struck, 4 for the one left alone in the fall it had
    // begun.
    play->orcDrop(falling, MainInterface::DROP_POPPED);
    play->conjure(GestureRecognizer::Thunder);
    EXPECT_TRUE(hanging->balloons.empty());
    EXPECT_TRUE(hanging->dropping);
    EXPECT_EQ(hanging->getArmature()->getAnimation()->getCurrentMovementIndex(), 5) << "struck: it shakes, then falls";
    EXPECT_EQ(falling->getArmature()->getAnimation()->getCurrentMovementIndex(), 4) << "already falling: untouched";
    EXPECT_EQ(effectsNamed("shandian"), 1);
    EXPECT_EQ(soundsPlayed("thunder.mp3"), 1);
}

TEST_F(Spells, TheHeartSpellMakesEveryBalloonAHeartLineAndStopsTheWarlocksCasting) {
    ASSERT_NE(runOn(), nullptr);
    // Three different symbols, so a single stroke could not take all three balloons unless the
    // spell had first made them alike.
    GameSprite* orc = fatOrcAt(Vec2(300, 400), 3, "2,3,4");
    GameSprite* warlock = orcAt(Vec2(500, 400));
    // An ordinary orc becomes a warlock by its type alone, which is what the spell goes by when it
    // stops the symbol changes.
    warlock->setSpriteType(Warlock);
    play->conjure(GestureRecognizer::Heart);
    for (GameSprite* carrier : {orc, warlock}) {
        for (Balloon* balloon : carrier->balloons) EXPECT_EQ(balloon->getSymbolType(), GestureRecognizer::HorizontalLine);
    }
    EXPECT_TRUE(warlock->symbolChangeStopped);
    EXPECT_FALSE(orc->symbolChangeStopped);
    // The balloons go and the orc starts to drop within this one call, so no step is needed before
    // the checks.
    play->applySymbol(GestureRecognizer::HorizontalLine);
    EXPECT_TRUE(orc->dropping) << "one stroke takes all three hearts";
    EXPECT_TRUE(warlock->dropping);
}

TEST_F(Spells, OmegaTurnsAWarlockOnOneBalloonIntoARisingFrogThatTheFireSpiritNoLongerAimsAt) {
    game->setBuff(BUFF_SLOW_FALL, 25);
    ASSERT_NE(runOn(), nullptr);
    GameSprite* warlock = orcAt(Vec2(360, 400));
    warlock->setSpriteType(Warlock);
    // Makes sure the warlock starts out as a target. Without this, its absence from the list after
    // the spell would prove nothing.
    ASSERT_TRUE(play->targetableOrcs.contains(warlock));
    play->conjure(GestureRecognizer::Omega);
    EXPECT_EQ(warlock->getSpriteType(), Frog);
    // The earlier type is kept beside the new one, so that the frog can turn back into what it was
    // when its balloon bursts.
    EXPECT_EQ(warlock->getPreSpriteType(), Warlock);
    EXPECT_EQ(warlock->getArmature()->getArmatureName(), "qingwadong");
    // A positive speed rises. The slow-fall buff takes its share off the rise as well: 4 - 0.04 *
    // 25 = 3 units.
    EXPECT_FLOAT_EQ(warlock->getDropSpeed(), 4.0f - 0.04f * 25);
    EXPECT_FALSE(play->targetableOrcs.contains(warlock));
    const float y = warlock->getPositionY();
    step(10);
    EXPECT_GT(warlock->getPositionY(), y) << "a frog rises";

    // Its balloon burst, the frog turns back into the warlock and falls.
    play->applySymbol(warlock->balloons.at(0)->getSymbolType());
    EXPECT_EQ(warlock->getSpriteType(), Warlock);
    EXPECT_TRUE(warlock->dropping);
}

TEST_F(Spells, TheDropSpellCutsEveryOrcLooseOnItsStringsAndTheNextTenOrcsBurstAsTheyEnter) {
    ASSERT_NE(runOn(), nullptr);
    GameSprite* orc = fatOrcAt(Vec2(360, 400), 4, "0,1,2,3");
    // Slots 1 to 4, as the drop spell's offsets name them.
    for (size_t i = 0; i < orc->balloons.size(); ++i) orc->balloons.at(i)->setName("Balloon" + std::to_string(i + 1));
    // The spell empties the orc's own list and the balloons later leave their parent. These
    // references keep them alive for the checks that follow.
    std::vector<RefPtr<Balloon>> balloons;
    // Noted before the cast, because findBall() returns null once the ball has popped.
    std::vector<float> startX;
    for (Balloon* balloon : orc->balloons) {
        balloons.emplace_back(balloon);
        startX.push_back(balloon->findBall()->getPositionX());
    }
    play->conjure(GestureRecognizer::Beta);
    EXPECT_TRUE(orc->balloons.empty());
    EXPECT_TRUE(orc->dropping);
    EXPECT_EQ(play->effects.autoBurstCount, 10);
    EXPECT_EQ(effectsNamed("xialuoxian"), 1);
    // The loose strings swing out over half a second to offsets 0, 20, 0, 20; seen just before the end.
    step(29);
    const float expected[] = {0, 20, 0, 20};
    for (size_t i = 0; i < balloons.size(); ++i) {
        EXPECT_EQ(balloons[i]->findBall(), nullptr) << "its ball popped";
        const Armature* loose = nullptr;
        // Keeps the first armature among the children, which is the loose string.
        for (Node* child : balloons[i]->getChildren()) loose = loose ? loose : dynamic_cast<Armature*>(child);
        ASSERT_NE(loose, nullptr) << i;
        // The swing is linear over 30 frames, so after 29 of them 29/30 of the way is done. A slot
        // that starts at 80 and heads for 20 should stand at 80 - 60 * 29 / 30 = 22. The tolerance
        // of 4 allows for small differences in timing.
        const float nearlyThere = startX[i] + (expected[i] - startX[i]) * 29.0f / 30.0f;
        EXPECT_NEAR(loose->getPositionX(), nearlyThere, 4.0f) << "slot " << i + 1;
    }
    // Now 39 frames after the cast, past the 30 of the swing, so the balloons should have been
    // removed along with their strings.
    step(10);
    for (const RefPtr<Balloon>& balloon : balloons) EXPECT_EQ(balloon->getParent(), nullptr) << "gone with its string";
    // One spawn uses up one of the ten: the count falls to 9 as the orc is marked, before it has
    // entered.
    GameSprite* next = spawnOrc();
    EXPECT_TRUE(next->burstOnEntry);
    EXPECT_EQ(play->effects.autoBurstCount, 9);
}

TEST_F(Spells, ASymbolThatIsNoSpellCastsNothing) {
    ASSERT_NE(runOn(), nullptr);
    // No frame runs between the two counts, so a difference could only come from conjure() itself,
    // such as a stray effect node.
    const size_t children = play->getChildrenCount();
    // The values include one below zero and one far above the others, so conjure() has to ignore
    // numbers outside its spells and not just the unused ones among them.
    for (int symbol : {-1, 0, 9, 17, 99}) play->conjure(GestureSymbolType(symbol));
    EXPECT_EQ(play->getChildrenCount(), children);
    EXPECT_FALSE(play->effects.slowActive);
    EXPECT_EQ(play->effects.autoBurstCount, 0);
}
