// Spawning: the orc by spacing and odds, its balloons laid out in rows with symbols drawn without
// replacement, its drop speed, the extras by schedule, the black-hole mode, and the re-hanging after a
// balloon burst.

#include <gtest/gtest.h>

#include <set>

#include <engine/armature/Armature.h>
#include <engine/scene/Sprite.h>

#include "PlayFixture.h"
#include "gameplay/PlayRules.h"

using namespace engine;

namespace {

// Spawns orcs one at a time on stages set up for a single rule and reads the result back from the
// play layer's sprite lists. Each test edits a plainStage() record first and then hands it to
// openOn(), so the layer opens on the finished schedule. spawnOrc() advances the spawn number that
// intervals and schedules are matched against, so the order of calls decides what appears. The
// spell and black-hole tests also set the layer's phase or effect state by hand between spawns.
class Spawning : public PlayFixture {
protected:
    MainInterface* openOn(StageData* data) {
        useStages({data});
        return openPlay();
    }
    // These are the balls' places inside their balloons, listed in the order of the balloon list,
    // so a row layout can be compared as a whole.
    static std::vector<float> ballXs(const GameSprite* sprite) {
        std::vector<float> xs;
        for (const Balloon* balloon : sprite->balloons) xs.push_back(balloon->findBall()->getPositionX());
        return xs;
    }
};

}  // namespace

TEST_F(Spawning, TheSpawnNumberPicksAFatOrcBeforeAWarlockAndTheRestByOdds) {
    StageData* data = plainStage(20);
    data->setFatOrcInterval(3);
    data->setWarlockInterval(2);
    ASSERT_NE(openOn(data), nullptr);
    // Spawn 2 and 4 fit the warlock's interval and 3 the fat orc's. Spawn 6 fits both, and the fat
    // orc wins; 1 and 5 fit neither and fall to the odds.
    const SpriteType expected[] = {ThinOrc, Warlock, FatOrc, Warlock, ThinOrc, FatOrc};  // odds: all thin
    for (SpriteType kind : expected) {
        GameSprite* orc = spawnOrc();
        ASSERT_NE(orc, nullptr);
        EXPECT_EQ(orc->getSpriteType(), kind) << "spawn " << play->stage.spawnedCount;
    }
    // Index 5 is the sixth spawn, the fat orc that took precedence over a warlock.
    GameSprite* fat = play->targetableOrcs.at(5);
    EXPECT_EQ(fat->getArmature()->getArmatureName(), "shouren3");
    EXPECT_FLOAT_EQ(fat->getArmature()->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(fat->getArmatureScale(), 1.2f);
    EXPECT_EQ(fat->getLocalZOrder(), 3);
    EXPECT_EQ(fat->getPositionY(), 1280.0f);
    EXPECT_GE(fat->getPositionX(), 80.0f);
    EXPECT_LE(fat->getPositionX(), 640.0f);
    GameSprite* thin = play->targetableOrcs.at(0);
    EXPECT_FLOAT_EQ(thin->getArmatureScale(), 1.0f);
    EXPECT_EQ(play->activeSprites.size(), 6u);
}

TEST_F(Spawning, AFatOrcsBalloonsHangInTwoCentredRowsWithDifferentSymbols) {
    StageData* data = plainStage(5);
    data->setFatOrcInterval(1);
    // A single count with all the odds makes the number of balloons certain.
    data->balloonCounts = {5};
    data->balloonCountOdds = {100};
    data->setDropSpeedScale(0.5f);
    ASSERT_NE(openOn(data), nullptr);
    GameSprite* fat = spawnOrc();
    ASSERT_EQ(fat->balloons.size(), 5u);
    // Three balls 75 apart fill the first row and two the second. Centred exactly, the pair would
    // stand at -37.5 and 37.5; whole numbers make that -37 and 38.
    EXPECT_EQ(ballXs(fat), (std::vector<float>{-75, 0, 75, -37, 38}));
    std::set<int> symbols;
    for (size_t i = 0; i < fat->balloons.size(); ++i) {
        const Balloon* balloon = fat->balloons.at(i);
        EXPECT_EQ(balloon->getName(), "Balloon" + std::to_string(i));
        EXPECT_EQ(balloon->getParent(), fat);
        // The knot's height follows the armature at the fat orc's scale of 1.2, so the unscaled
        // height would put it too low.
        EXPECT_EQ(balloon->getPosition().y, fat->getArmature()->getContentSize().height * 1.2f - 90.0f);
        symbols.insert(balloon->getSymbolType());
    }
    // A set drops repeats, so five entries for five balloons means no symbol came twice.
    EXPECT_EQ(symbols.size(), 5u) << "drawn without replacement from 0-5";
    EXPECT_EQ(fat->gestureSet.size(), 1u);
    // The second row hangs on strings 55 shorter; the middle ball of each row straight above the knot.
    EXPECT_FLOAT_EQ(fat->balloons.at(1)->findBall()->getPositionY(), 150 - 5);
    const Sprite* secondRowRope = fat->balloons.at(3)->getChildByName<Sprite>("rope");
    // The string length of 95 is the first row's 150 less 55, and -37 is the sideways offset of
    // the row's left ball.
    const float rise = playrules::ropeRise(95, -37);
    EXPECT_FLOAT_EQ(fat->balloons.at(3)->findBall()->getPositionY(), rise - 5);
    EXPECT_FLOAT_EQ(secondRowRope->getRotation(), playrules::ropeRotation(rise, -37.0f));
    EXPECT_FLOAT_EQ(fat->getDropSpeed(), playrules::carrierDropSpeed(5, 0, 0.5f));
}

TEST_F(Spawning, TheExtrasComeWithTheSpawnNumberTheirSchedulesName) {
    StageData* data = plainStage(10);
    data->setHelicopterInterval("3");
    data->setMagicBallInterval("3");
    data->setMagicBottleInterval("3,4");
    ASSERT_NE(openOn(data), nullptr);
    spawnOrc();
    spawnOrc();
    EXPECT_EQ(play->activeSprites.size(), 2u);
    GameSprite* third = spawnOrc();
    // Two orcs from before, the third orc and its three extras make six. The orc goes in first,
    // which puts the extras at indexes 3 to 5.
    ASSERT_EQ(play->activeSprites.size(), 6u);
    EXPECT_EQ(play->activeSprites.at(2), third);
    const SpriteType extras[] = {Helicopter, MagicBall, MagicBottle};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(play->activeSprites.at(size_t(3 + i))->getSpriteType(), extras[i]);
    EXPECT_TRUE(play->stage.helicopterSchedule.empty());
    EXPECT_TRUE(play->stage.magicBallSchedule.empty());
    // A schedule gives up an entry when it is used: "3,4" keeps its "4" for the next spawn.
    EXPECT_EQ(play->stage.magicBottleSchedule, std::vector<std::string>{"4"});
    EXPECT_EQ(play->targetableOrcs.size(), 3u) << "only the orcs are the fire spirit's targets";

    auto* helicopter = static_cast<NoneBalloonSprite*>(play->activeSprites.at(3));
    EXPECT_FLOAT_EQ(helicopter->getFlySpeed(), -0.8f);
    EXPECT_FLOAT_EQ(helicopter->getArmature()->getScale(), 0.8f);
    // It starts beyond x = 720, and its negative fly speed carries it back towards the field.
    EXPECT_GT(helicopter->getPositionX(), 720.0f);
    EXPECT_EQ(helicopter->getPositionY(), 1080.0f);
    EXPECT_NE(helicopter->getSymbolType(), GestureRecognizer::Unknown);
    EXPECT_EQ(helicopter->getGoldSymbolChangeCount(), 1);
    auto* ball = static_cast<NoneBalloonSprite*>(play->activeSprites.at(4));
    EXPECT_FLOAT_EQ(ball->getScale(), 0.6f);
    EXPECT_EQ(ball->getSymbolType(), GestureRecognizer::Spiral) << "the library holds only the built-in spiral";
    EXPECT_GT(ball->getNumberOfRunningActions(), 0u);
    GameSprite* bottle = play->activeSprites.at(5);
    EXPECT_EQ(bottle->balloons.size(), 1u);
    EXPECT_FLOAT_EQ(bottle->getArmatureScale(), 0.8f);
    // The bottle's recorded scale is 0.8 while its armature stays at 1, unlike the fat orc, where
    // both are 1.2.
    EXPECT_FLOAT_EQ(bottle->getArmature()->getScale(), 1.0f);

    spawnOrc();
    // The fourth orc is added before its extra, so the bottle is the last entry.
    EXPECT_EQ(play->activeSprites.at(play->activeSprites.size() - 1)->getSpriteType(), MagicBottle);
}

TEST_F(Spawning, InTheBlackHoleOrcsGoToTheHoleAndNoExtraIsSpawnedOrUsedUp) {
    StageData* data = plainStage(10);
    data->setHelicopterInterval("1");
    ASSERT_NE(openOn(data), nullptr);
    play->playPhase = PHASE_BLACK_HOLE;
    // With a burst count waiting, an ordinary spawn would use one up and mark its orc; the checks
    // below show that a black-hole spawn does neither.
    play->effects.autoBurstCount = 3;
    play->createGameSprite(true);
    EXPECT_TRUE(play->activeSprites.empty());
    EXPECT_TRUE(play->targetableOrcs.empty());
    ASSERT_EQ(play->blackHoleSprites.size(), 1u);
    // The helicopter was due on this very first spawn, yet its entry stays in the schedule.
    EXPECT_EQ(play->stage.helicopterSchedule, std::vector<std::string>{"1"});
    EXPECT_EQ(play->effects.autoBurstCount, 3);
    EXPECT_FALSE(play->blackHoleSprites.at(0)->burstOnEntry);
}

TEST_F(Spawning, TheDropSpellMakesNewOrcsFallFourTimesFasterAndTheTimeSpellSlowsThemToHalf) {
    ASSERT_NE(openOn(plainStage(10)), nullptr);
    // The plain stage gives the same kind of thin orc each time, so this speed can serve as the
    // measure for the next two.
    const float normal = spawnOrc()->getDropSpeed();
    play->effects.autoBurstCount = 2;
    GameSprite* bursting = spawnOrc();
    EXPECT_FLOAT_EQ(bursting->getDropSpeed(), 4 * normal);
    EXPECT_TRUE(bursting->burstOnEntry);
    EXPECT_EQ(play->effects.autoBurstCount, 1);
    // Clears the burst still left, or the next orc would fall four times faster as well.
    play->effects.autoBurstCount = 0;
    play->effects.slowActive = true;
    GameSprite* slowed = spawnOrc();
    EXPECT_FLOAT_EQ(slowed->getDropSpeed(), normal) << "its own speed, as in unslowed time";
    // The spell leaves the stored speed alone and acts through fieldPace(), so halving the stored
    // speed too would slow the orc twice.
    EXPECT_FLOAT_EQ(slowed->getDropSpeed() * slowed->fieldPace(), normal / 2) << "the speed it moves at";
}

TEST_F(Spawning, AfterABalloonBurstsTheOthersAreRenumberedAndSwingIntoTheirNewPlaces) {
    StageData* data = plainStage(5);
    data->setFatOrcInterval(1);
    data->balloonCounts = {3};
    data->balloonCountOdds = {100};
    ASSERT_NE(openOn(data), nullptr);
    GameSprite* fat = spawnOrc();
    Balloon* middle = fat->balloons.at(1);
    Balloon* last = fat->balloons.at(2);
    play->balloonCrack(middle, false, 0.0f);
    EXPECT_EQ(middle->getParent(), nullptr);
    EXPECT_EQ(effectsNamed("qiqiubaozha"), 1) << "the burst balloon's pop";
    // The burst balloon is still in the list here and is named so that the others can close up
    // around it; it is erased only afterwards.
    play->arrangeBalloon(fat, "Balloon1");
    fat->balloons.eraseObject(middle);
    EXPECT_EQ(last->getName(), "Balloon1");
    EXPECT_EQ(fat->balloons.at(0)->getName(), "Balloon0");
    // The speed is already that of a carrier with two balloons, before the swing has begun.
    EXPECT_FLOAT_EQ(fat->getDropSpeed(), playrules::carrierDropSpeed(2, 0, 1.0f));
    // Half a second is 30 frames, and one more lets the swing finish before the places are
    // compared exactly.
    step(31);  // the swing takes 0.5 s
    EXPECT_EQ(ballXs(fat), (std::vector<float>{-35, 35}));
}
