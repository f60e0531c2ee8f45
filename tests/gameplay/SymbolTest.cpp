// What a recognized symbol hits: balloons with the top-edge rule and the combo, the magic bottle and its
// pending spell, the magic ball, the helicopter's bag, bombs, and the airship's windows in the battle.

#include <gtest/gtest.h>

#include <algorithm>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/scene/Label.h>
#include <engine/scene/Sprite.h>

#include "HandFixture.h"
#include "remote/SceneWalk.h"

using namespace engine;
using GestureRecognizer::GestureSymbolType;

namespace {

// Strokes are given as finished symbols through applySymbol(), so these tests do not depend on the
// recognizer. Positions are set by hand to bring a target within reach or keep it out.
class Symbols : public HandFixture {
protected:
    /// The combo animation on the field, or null.
    Armature* combo() const {
        // Looks only at direct children of the play layer and returns the first match. The cast
        // gives null for other nodes, so the name is read from armatures alone.
        for (Node* child : play->getChildren()) {
            if (auto* armature = dynamic_cast<Armature*>(child); armature && armature->getArmatureName() == "combo") return armature;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(Symbols, ACarrierLosesEveryBalloonThatShowsTheSymbolInOneStrokeFallsAndTheComboCountsThem) {
    ASSERT_NE(runOn(), nullptr);
    // Both balloons show the same symbol, so one stroke should take both and make a combo of two.
    GameSprite* orc = fatOrcAt(Vec2(360, 400), 2, "3,3");
    GameSprite* other = orcAt(Vec2(200, 400));
    ASSERT_EQ(orc->balloons.size(), 2u);
    play->applySymbol(GestureRecognizer::Z);
    EXPECT_TRUE(orc->balloons.empty());
    EXPECT_TRUE(orc->dropping);
    EXPECT_EQ(other->balloons.size(), 1u) << "a line is no Z";
    Armature* shown = combo();
    ASSERT_NE(shown, nullptr);
    const Label* count = nullptr;
    // Keeps the first label among the animation's children, which is the one that shows the count.
    for (Node* child : shown->getChildren()) count = count ? count : dynamic_cast<Label*>(child);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "2");
    // The count returns to zero once the combo has shown it. A single hit, as with the other orc
    // below, shows no combo and stays at 1.
    EXPECT_EQ(play->touch.strokeHitCount, 0) << "the combo takes the count";
    EXPECT_EQ(effectsNamed("qiqiubaozha"), 2);

    play->applySymbol(other->balloons.at(0)->getSymbolType());
    EXPECT_TRUE(other->dropping);
    EXPECT_EQ(play->touch.strokeHitCount, 1) << "one hit is no combo";
}

TEST_F(Symbols, ACarrierWhoseFirstBallStillReachesTheTopEdgeCannotBeHit) {
    ASSERT_NE(runOn(), nullptr);
    GameSprite* orc = orcAt(Vec2(360, 400));
    const Balloon* balloon = orc->balloons.at(0);
    const Sprite* ball = balloon->findBall();
    // Place the orc so that the ball's top is exactly 15 below the edge: still out of reach.
    const float ballOffset = balloon->convertToWorldSpace(ball->getPosition()).y - orc->getPositionY();
    // Solved for the orc's height: its y plus ballOffset is the ball's y, and adding the ball's
    // height gives 1280 + 15 = 1295. The limit itself is out of reach, so the stroke at 1295
    // misses and the one at 1294.5, after the orc is lowered by half a unit, hits.
    orc->setPositionY(1280.0f + 15.0f - ball->getContentSize().height - ballOffset);
    const GestureSymbolType symbol = balloon->getSymbolType();
    play->applySymbol(symbol);
    EXPECT_EQ(orc->balloons.size(), 1u);
    orc->setPositionY(orc->getPositionY() - 0.5f);
    play->applySymbol(symbol);
    EXPECT_TRUE(orc->balloons.empty());
}

TEST_F(Symbols, ABrokenBottleGivesASpellOfTheLibraryWhoseIconComesAfterItsFlightAndItsSymbolCastsIt) {
    ASSERT_NE(runOn(), nullptr);
    // The pointer to member names the schedule that is to bring the extra sprite, so the same
    // helper also serves the magic ball and the helicopter.
    GameSprite* bottle = spawnWithExtra(&StageState::magicBottleSchedule);
    ASSERT_EQ(bottle->getSpriteType(), MagicBottle);
    bottle->setPosition(300, 400);
    // The stroke takes the bottle off the field at once. This reference keeps it alive so that its
    // parent can still be checked.
    const RefPtr<GameSprite> held(bottle);
    play->applySymbol(bottle->balloons.at(0)->getSymbolType());
    EXPECT_EQ(bottle->getParent(), nullptr);
    EXPECT_FALSE(play->activeSprites.contains(bottle)) << "the broken bottle leaves the field at once";
    // The spell is pending from the moment of the hit, while its icon is created only after the
    // flight. Code that uses the icon must expect it to be null in between.
    EXPECT_EQ(play->effects.pendingSpell, GestureRecognizer::Spiral) << "the only spell of a new player's library";
    EXPECT_EQ(play->effects.spellIcon, nullptr) << "not before its flight to the corner";
    EXPECT_EQ(effectsNamed("mofapinxiaoshi"), 1);
    // Just over a second, by which time the flight has ended and the icon stands in the corner.
    step(61);
    ASSERT_NE(play->effects.spellIcon, nullptr);
    EXPECT_EQ(play->effects.spellIcon->getAnimation()->getCurrentMovementIndex(), 0);
    EXPECT_EQ(state()["pendingSpell"], GestureRecognizer::Spiral);
    step(30);
    EXPECT_EQ(effectsNamed("mofapinxiaoshi"), 0) << "the flying spell goes once it has played";

    // Drawing the pending spell's own symbol casts it and uses it up: the icon pointer is cleared
    // and the reported value returns to 0, which stands for no spell.
    play->applySymbol(GestureRecognizer::Spiral);
    EXPECT_TRUE(play->effects.slowActive);
    EXPECT_EQ(play->effects.spellIcon, nullptr);
    EXPECT_EQ(state()["pendingSpell"], 0);
}

TEST_F(Symbols, ThePendingSpellsIconShowsWholeOnATallPhoneClearOfTheBarAndOfThePrincessWhereverSheWalks) {
    // The prop is given before the run opens, so that the fire spirit is there from the start.
    game->updateProp(1, 0, 0);  // the fire spirit hovers over her head
    ASSERT_NE(runOn(), nullptr);
    GameSprite* bottle = spawnWithExtra(&StageState::magicBottleSchedule);
    bottle->setPosition(300, 400);
    play->applySymbol(bottle->balloons.at(0)->getSymbolType());
    step(61);
    ASSERT_NE(play->effects.spellIcon, nullptr);
    const Rect icon = worldBoundingBox(*play->effects.spellIcon);
    // A box without size would pass the four limits below without showing anything, so the width
    // is checked first.
    ASSERT_GT(icon.size.width, 100.0f) << "the icon's picture is measured, not a point";

    // She walks the whole ground, so only her height counts: her body's and the spirit's highest hover.
    float princessTop = worldBoundingBox(*play->scenery.princess).getMaxY();
    ASSERT_NE(play->props.fireSpirit, nullptr);
    // The spirit moves up and down, so one reading could catch it low. Four seconds are sampled
    // and the highest top is kept.
    for (int frame = 0; frame < 240; ++frame) {
        princessTop = std::max(princessTop, worldBoundingBox(*play->props.fireSpirit).getMaxY());
        step();
    }
    EXPECT_GT(icon.getMinY(), princessTop);
    EXPECT_LT(icon.getMaxY(), play->ceiling()) << "below the in-play bar";
    // A 20:9 phone shows 1280 * 1080 / 2400 = 576 of the 720 units across.
    EXPECT_GE(icon.getMinX(), 72.0f);
    // The phone cuts (720 - 576) / 2 = 72 units off each side, which leaves 72 to 720 - 72 = 648
    // in view.
    EXPECT_LE(icon.getMaxX(), 648.0f);
}

TEST_F(Symbols, AMagicBallHitCastsItsOwnSpellAndLeavesThePendingOneForAnotherStroke) {
    ASSERT_NE(runOn(), nullptr);
    auto* ball = dynamic_cast<NoneBalloonSprite*>(spawnWithExtra(&StageState::magicBallSchedule));
    ASSERT_NE(ball, nullptr);
    // The ball and the pending spell share this symbol, so one stroke could match both. That is
    // the case in which the order of the two matters.
    ASSERT_EQ(ball->getSymbolType(), GestureRecognizer::Spiral);
    ball->setPositionX(300);  // on the screen, where it can be hit
    // Sets up by hand what a broken bottle leaves behind: the pending spell together with its icon
    // on the layer.
    play->effects.pendingSpell = GestureRecognizer::Spiral;
    play->effects.spellIcon = Armature::create("shandianmofashu");
    play->addChild(play->effects.spellIcon);
    // The ball leaves the field while the frames below run. The reference keeps it valid for the
    // checks after that.
    const RefPtr<NoneBalloonSprite> held(ball);
    play->applySymbol(GestureRecognizer::Spiral);
    EXPECT_FALSE(play->effects.slowActive) << "the ball casts when its movement has played";
    EXPECT_NE(play->effects.spellIcon, nullptr) << "the pending spell is not cast by the same stroke";
    // The spell is cast at the end of the ball's movement, so the test waits for the ball to leave
    // its parent, for at most two seconds.
    stepUntil([&] { return !ball->getParent(); }, 120);
    EXPECT_EQ(ball->getParent(), nullptr);
    EXPECT_FALSE(play->activeSprites.contains(ball));
    EXPECT_TRUE(play->effects.slowActive);
}

TEST_F(Symbols, TheHelicoptersBagDropsAtAnyStrokeOnceItsLastSymbolIsOnAndThenItFliesOffFaster) {
    ASSERT_NE(runOn(), nullptr);  // the plain stage changes the helicopter's symbol once: at its spawn
    auto* helicopter = dynamic_cast<NoneBalloonSprite*>(spawnWithExtra(&StageState::helicopterSchedule));
    ASSERT_NE(helicopter, nullptr);
    // The plain stage allows one symbol, and the spawn has already counted it. The helicopter is
    // therefore on its last symbol from the start.
    ASSERT_EQ(helicopter->getGoldSymbolChangeCount(), 1);
    helicopter->setPositionX(500);  // on the screen, where it can be hit
    const float speed = helicopter->getFlySpeed();
    const long money = game->getMoney();
    // With the last symbol on, the stroke need not match the one shown. It drops the bag but is
    // not counted as a hit, as the next check shows.
    play->applySymbol(GestureRecognizer::V);
    EXPECT_EQ(play->touch.strokeHitCount, 0);
    EXPECT_EQ(helicopter->getArmature()->getBone("fuhao"), nullptr) << "the bag with its symbol is gone";
    EXPECT_EQ(helicopter->getSymbolType(), GestureRecognizer::Unknown);
    // The speed does not change with the stroke itself but some frames later, so the test waits
    // for a value other than the one it noted.
    ASSERT_TRUE(stepUntil([&] { return helicopter->getFlySpeed() != speed; }, 120));
    EXPECT_FLOAT_EQ(helicopter->getFlySpeed(), 4 * speed);
    EXPECT_EQ(helicopter->getArmature()->getAnimation()->getCurrentMovementIndex(), 3);
    // Dropping the bag alone pays nothing: money and score stand where they did before the stroke.
    EXPECT_EQ(game->getMoney(), money);
    EXPECT_EQ(play->results.shownScore, 0);
}

TEST_F(Symbols, AHelicopterHitBeforeItsLastSymbolShowsTheNextBehindASmokePuff) {
    ASSERT_NE(runOn(), nullptr);
    // Set before the spawn. The helicopter then appears with 1 of 3 symbols counted, so it is not
    // yet on its last one.
    play->stage.stageData->setGoldSymbolChangeAmount(3);
    auto* helicopter = dynamic_cast<NoneBalloonSprite*>(spawnWithExtra(&StageState::helicopterSchedule));
    ASSERT_NE(helicopter, nullptr);
    helicopter->setPositionX(500);
    // Before the last symbol the stroke has to match the one shown, and it counts as a hit.
    play->applySymbol(helicopter->getSymbolType());
    EXPECT_EQ(play->touch.strokeHitCount, 1);
    // The count goes from 1 to 2 only when the new symbol is put on behind the smoke, not at the
    // stroke.
    ASSERT_TRUE(stepUntil([&] { return helicopter->getGoldSymbolChangeCount() == 2; }, 120));
    EXPECT_EQ(soundsPlayed("change.mp3"), 1);
}

TEST_F(Symbols, AHelicopterBehindItsSmokeIsNotHitAgainSoItsLastSymbolStillComesAndDropsTheBag) {
    ASSERT_NE(runOn(), nullptr);
    // With two symbols allowed, the single repaint in this test also brings the last one.
    play->stage.stageData->setGoldSymbolChangeAmount(2);
    auto* helicopter = dynamic_cast<NoneBalloonSprite*>(spawnWithExtra(&StageState::helicopterSchedule));
    ASSERT_NE(helicopter, nullptr);
    helicopter->setPositionX(500);
    const GestureSymbolType first = helicopter->getSymbolType();
    // Finds the helicopter in the remote state by its serial number and returns its "repainting"
    // flag, or false if it is not listed. The snapshot is kept in a local variable because the
    // loop walks a part of it, which must stay alive meanwhile.
    auto reportedRepainting = [&] {
        const nlohmann::json now = state();
        for (const auto& object : now["objects"])
            if (object["id"] == helicopter->getSerialNumber()) return object["repainting"].get<bool>();
        return false;
    };
    EXPECT_FALSE(reportedRepainting());
    play->applySymbol(first);
    step(2);
    EXPECT_TRUE(reportedRepainting()) << "a player of the remote state sees it cannot be hit now";
    play->applySymbol(first);  // the same symbol again while the smoke still hides the repaint
    EXPECT_EQ(play->touch.strokeHitCount, 1) << "the second stroke hits nothing";
    ASSERT_TRUE(stepUntil([&] { return helicopter->getGoldSymbolChangeCount() == 2; }, 120));
    EXPECT_FALSE(reportedRepainting());
    // Two more seconds, so that a second repaint started by the second stroke would have time to
    // show up as a count of 3.
    step(120);
    EXPECT_EQ(helicopter->getGoldSymbolChangeCount(), 2) << "one repaint for one hit";
    EXPECT_EQ(soundsPlayed("change.mp3"), 1);
    // Any symbol will do now, because the count has reached the amount of 2.
    play->applySymbol(GestureRecognizer::V);
    EXPECT_EQ(helicopter->getArmature()->getBone("fuhao"), nullptr) << "its last symbol is on: the bag drops";
}

TEST_F(Symbols, ABombShowingTheSymbolExplodesAndASpentOneIsNotHitAgain) {
    ASSERT_NE(runOn(), nullptr);
    NoneBalloonSprite* bomb = bombAt(Vec2(300, 500), GestureRecognizer::W);
    play->applySymbol(GestureRecognizer::W);
    EXPECT_EQ(bomb->getSymbolType(), GestureRecognizer::Unknown);
    EXPECT_EQ(soundsPlayed("bomedispear.mp3"), 1);
    // A spent bomb holds this very symbol, so comparing symbols alone would match it again. The
    // sound and the hit count must both stay at 1.
    play->applySymbol(GestureRecognizer::Unknown);  // what a stroke of coinciding points is taken for
    EXPECT_EQ(soundsPlayed("bomedispear.mp3"), 1);
    EXPECT_EQ(play->touch.strokeHitCount, 1);
}

TEST_F(Symbols, InTheBattleOnlyTheNextWindowsSymbolCountsAndNothingElseOnTheFieldIsHit) {
    ASSERT_NE(runOn(), nullptr);
    GameSprite* orc = orcAt(Vec2(360, 400));
    // The ship is made and the phase set by hand, so the battle begins at once without the ship's
    // approach.
    play->createAirship();
    AirShip* ship = play->battle.airship;
    // The first and last windows share a symbol. One stroke of V must therefore move the count
    // from 0 to 1 and leave the fourth window for its own turn.
    ship->symbols = {int(GestureRecognizer::V), int(GestureRecognizer::Z), int(GestureRecognizer::W), int(GestureRecognizer::V)};
    play->playPhase = PHASE_AIRSHIP_BATTLE;
    play->applySymbol(GestureRecognizer::Z);
    EXPECT_EQ(play->battle.airshipSymbolCount, 0) << "the second window's symbol, out of turn";
    play->applySymbol(orc->balloons.at(0)->getSymbolType());
    EXPECT_EQ(orc->balloons.size(), 1u) << "balloons are not hit in the battle";
    play->applySymbol(GestureRecognizer::V);
    EXPECT_EQ(play->battle.airshipSymbolCount, 1);
    // The mark on a solved window is a child named with the window's index, counted from zero.
    EXPECT_NE(ship->getChildByName("trueSymbol0"), nullptr);
    EXPECT_EQ(soundsPlayed("change.mp3"), 1);
    int coins = 0;
    for (Node* child : ship->getChildren())
        if (auto* a = dynamic_cast<Armature*>(child); a && a->getArmatureName() == "jinbizhua_xiao") ++coins;
    // One solved window throws six coins, added to the ship as children within the same call.
    EXPECT_EQ(coins, 6);
    step(61);
    coins = 0;
    for (Node* child : ship->getChildren())
        if (auto* a = dynamic_cast<Armature*>(child); a && a->getArmatureName() == "jinbizhua_xiao") ++coins;
    EXPECT_EQ(coins, 0) << "the coins go after their second-long flight";
    // The first three strokes solve windows two to four. The extra V comes when none is left, and
    // the count must stay at 4 because it is also the index of the next symbol.
    for (GestureSymbolType next : {GestureRecognizer::Z, GestureRecognizer::W, GestureRecognizer::V, GestureRecognizer::V})
        play->applySymbol(next);
    EXPECT_EQ(play->battle.airshipSymbolCount, 4) << "four windows, and no fifth";
}
