// The play field's arithmetic, apart from any node: orc choice, balloon counts and layout, fall speeds,
// what kills are worth and what is banked, stage records and periods, the background's fade, the
// princess's walk, and the results counting.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/PlayRules.h"
#include "gameplay/ResultCounter.h"

using namespace playrules;

// A spacing matches when it divides the orc's number: 6 is divisible by both 3 and 2, 4 only by 2,
// 5 by neither. An empty result hands the choice to the odds.
TEST(OrcChoiceTest, TheFatOrcSpacingIsTestedFirstThenTheWarlocksThenTheOdds) {
    const struct { int n, fat, warlock; std::optional<SpriteType> kind; } cases[] = {
        {6, 3, 2, FatOrc},         // both match: the fat orc wins
        {4, 3, 2, Warlock},
        {5, 3, 2, std::nullopt},   // neither: the odds decide
        {99, 99, 99, FatOrc},
        {7, 0, -1, std::nullopt},  // a spacing below 1 never applies (and divides nothing)
    };
    for (const auto& c : cases) EXPECT_EQ(orcKindBySpacing(c.n, c.fat, c.warlock), c.kind) << c.n;
}

TEST(OrcChoiceTest, TheOddsRuleAddsOnlyThePreviousEntryToEachThreshold) {
    // Odds 50, 30, 20 give thresholds 50, 80 and 50: the third can never be drawn and 85 matches none.
    const std::vector<int> odds = {50, 30, 20};
    EXPECT_EQ(pickByOdds(odds, 0), 0);
    EXPECT_EQ(pickByOdds(odds, 49), 0);
    EXPECT_EQ(pickByOdds(odds, 50), 1);
    EXPECT_EQ(pickByOdds(odds, 79), 1);
    EXPECT_EQ(pickByOdds(odds, 85), -1);
    // A draw that matches no threshold still yields an orc, the thin one, so -1 never reaches the
    // spawning side through this function.
    EXPECT_EQ(orcKindByOdds(odds, 85), ThinOrc);
    EXPECT_EQ(orcKindByOdds(odds, 60), Warlock);
    // The thresholds are 0, 0 and 100. A draw must be strictly below its threshold, so zero odds
    // are never picked and 30 goes to the third entry.
    EXPECT_EQ(orcKindByOdds({0, 0, 100}, 30), FatOrc);
    EXPECT_EQ(orcKindByOdds({}, 0), ThinOrc);
    // The empty field is dropped, not read as zero, so the entries after it move up one place.
    EXPECT_EQ(parseNumbers("50,30,,20"), (std::vector<int>{50, 30, 20}));
}

TEST(BalloonCountTest, AFatOrcsBalloonsFollowTheStagePairsAndDefaultToOne) {
    const std::vector<int> counts = {2, 3, 4};
    const std::vector<int> odds = {40, 40, 60};  // thresholds 40, 80, 100
    EXPECT_EQ(fatOrcBalloonCount(counts, odds, 0), 2);
    EXPECT_EQ(fatOrcBalloonCount(counts, odds, 39), 2);
    EXPECT_EQ(fatOrcBalloonCount(counts, odds, 40), 3);
    EXPECT_EQ(fatOrcBalloonCount(counts, odds, 99), 4);
    // 50 is not below the only threshold, 50, so no pair matches and the default applies.
    EXPECT_EQ(fatOrcBalloonCount({5}, {50}, 50), 1);
    EXPECT_EQ(fatOrcBalloonCount({}, {100}, 0), 1);  // odds without a count to go with them
}

// Slots 0 to 2 fill the first row and 3 to 5 the second, each row centred by its own number of
// balloons. A fourth balloon therefore hangs alone at 0. A first row of two uses a spacing of 70,
// a second row of two 75.
TEST(BalloonLayoutTest, UpToThreeBalloonsHangInACentredRowAndTheRestInASecondOne) {
    const std::vector<std::vector<int>> offsets = {
        {0},
        {-35, 35},
        {-75, 0, 75},
        {-75, 0, 75, 0},
        {-75, 0, 75, -37, 38},  // -75 / 2 truncates toward zero
        {-75, 0, 75, -75, 0, 75},
    };
    for (size_t n = 0; n < offsets.size(); ++n) {
        const int count = int(n) + 1;
        for (int i = 0; i < count; ++i) EXPECT_EQ(balloonOffsetX(i, count), offsets[n][size_t(i)]) << count << " balloons, #" << i;
    }
    EXPECT_EQ(ropeLength(150, 2), 150);
    // The third balloon shortens the rope by 55.
    EXPECT_EQ(ropeLength(150, 3), 95);
}

// Rope and offset form a right triangle with the rope as its long side: the square root of 150² -
// 75² is about 129.9, and 75 across that rise is a lean of 30 degrees. The sign of the lean
// follows the offset.
TEST(BalloonLayoutTest, ARopeLeansTowardItsBallAndAStringTooShortLiesFlat) {
    EXPECT_FLOAT_EQ(ropeRise(150, 0), 150.0f);
    EXPECT_FLOAT_EQ(ropeRotation(150.0f, 0.0f), 0.0f);
    const float rise = ropeRise(150, 75);
    EXPECT_NEAR(rise, 129.904f, 0.001f);
    EXPECT_NEAR(ropeRotation(rise, 75.0f), 30.0f, 0.001f);    // turned clockwise, to the right
    EXPECT_NEAR(ropeRotation(rise, -75.0f), -30.0f, 0.001f);
    EXPECT_EQ(ropeRise(40, 75), 0.0f);  // not a NaN that would poison the ball's place
}

// The shift depends on the place within the row and how full that row is. Slot 3 of 4 is alone in
// the second row and gets 0; slot 3 of 5 is the left one of two and gets -10; slot 5 of 6 is the
// right one of three and gets 20.
TEST(BalloonLayoutTest, BurstOnEntryOffsetsFollowTheSlotAndTheBalloonCount) {
    const struct { int digit, count, offset; } cases[] = {
        {0, 1, 0}, {0, 2, -10}, {1, 2, 10}, {0, 3, -20}, {1, 3, 0}, {2, 3, 20},
        {3, 4, 0}, {3, 5, -10}, {4, 5, 10}, {5, 6, 20},
    };
    for (const auto& c : cases) EXPECT_EQ(burstOnEntryOffset(c.digit, c.count), c.offset) << c.digit << " of " << c.count;
}

// The base speed of -4 is cut by the buff's percentage, then each balloon takes off 0.4, then the
// stage's scale multiplies the result. Three balloons at scale 0.3 give (-4 + 1.2) x 0.3 = -0.84.
TEST(FallSpeedTest, MoreBalloonsFallSlowerAndTheSlowFallBuffSlowsEveryFall) {
    EXPECT_FLOAT_EQ(carrierDropSpeed(1, 0, 1.0f), -3.6f);
    EXPECT_FLOAT_EQ(carrierDropSpeed(3, 0, 0.3f), -0.84f);
    // The order shows here: -4 halved is -2, plus 0.4 is -1.6. Halving after the balloon's share
    // would give -1.8.
    EXPECT_FLOAT_EQ(carrierDropSpeed(1, 50, 1.0f), -1.6f);
    EXPECT_FLOAT_EQ(carrierDropSpeed(1, 0, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(fallSpeed(0), -4.0f);
    EXPECT_FLOAT_EQ(fallSpeed(25), -3.0f);
}

TEST(KillValueTest, EachKindCountsInItsRowAndTheScoreBuffRaisesItsScore) {
    EXPECT_EQ(killIndex(ThinOrc), 0);
    EXPECT_EQ(killIndex(FatOrc), 1);
    EXPECT_EQ(killIndex(Warlock), 2);
    EXPECT_EQ(killIndex(Bomb), 3);
    EXPECT_EQ(killIndex(Airship), 4);
    // Kinds without a row give -1, which a caller must test before using it as an array index.
    EXPECT_EQ(killIndex(MagicBottle), -1);
    EXPECT_EQ(killIndex(Frog), -1);
    EXPECT_EQ(killScore(10, 0), 10);
    EXPECT_EQ(killScore(10, 15), 11);  // 11.5 truncated
    EXPECT_EQ(killScore(30, 10), 33);
}

// A kill sits in either `kills` or `doubled`, not in both. The thin orc row has 3 plain and 1
// doubled: coins are 3 x 2 + 1 x 4, while the score counts 4 x 10.
TEST(RunResultTest, AKillUnderTheCoinSpellPaysDoubleCoinsAndSingleScore) {
    const int gold[6] = {2, 6, 4, 1, 40, 0};
    const int score[6] = {10, 30, 20, 5, 200, 0};
    const int kills[5] = {3, 1, 0, 2, 1};
    const int doubled[5] = {1, 0, 0, 0, 0};
    const RunTotals totals = runTotals(kills, doubled, gold, score);
    EXPECT_EQ(totals.coins, 3 * 2 + 6 + 2 * 1 + 40 + 2 * 2);
    EXPECT_EQ(totals.score, 4 * 10 + 30 + 2 * 5 + 200);
    EXPECT_EQ(bankedAmount(55, 10), 60);  // int(55 + 0.55 x 10)
    EXPECT_EQ(bankedAmount(0, 50), 0);
    EXPECT_EQ(bankedAmount(100, 0), 100);
}

// Input indices start at 0 and reported ones at 1. From index 10 on the report stays at 8, whereas
// the record stays at the last in the list; an empty list gives -1, meaning there is no record to
// read.
TEST(StageRecordTest, StagesReportTheirNumberUpToTheTenthAndPlayTheLastRecordOnceTheListRunsOut) {
    EXPECT_EQ(reportedStageIndex(0), 1);
    EXPECT_EQ(reportedStageIndex(9), 10);
    EXPECT_EQ(reportedStageIndex(10), 8);
    EXPECT_EQ(reportedStageIndex(40), 8);
    EXPECT_EQ(stageRecordIndex(0, 15), 0);
    EXPECT_EQ(stageRecordIndex(14, 15), 14);
    EXPECT_EQ(stageRecordIndex(20, 15), 14);
    EXPECT_EQ(stageRecordIndex(0, 0), -1);
    const Period periods[] = {Period::Day, Period::Dusk, Period::Night, Period::Day, Period::Dusk};
    for (int stage = 1; stage <= 5; ++stage) EXPECT_EQ(periodOf(stage), periods[stage - 1]) << stage;
}

TEST(BackgroundProgressTest, TheNextPeriodFadesInAndTheDuskCloudsFadeOutStepByStep) {
    EXPECT_EQ(progressOpacity(0, 10), 0);
    // 5 x 255 / 10 is 127.5, cut to 127.
    EXPECT_EQ(progressOpacity(5, 10), 127);
    EXPECT_EQ(progressOpacity(10, 10), 255);
    EXPECT_EQ(progressOpacity(3, 0), 255);  // no quota: nothing to divide by
    // N = 10: 24 a removal from 225 down to 33, then 0 at the step that would leave 9.
    int opacity = 225;
    std::vector<int> seen;
    // The function keeps no state, so the caller must feed each result back in as the next
    // starting opacity.
    for (int i = 0; i < 9; ++i) seen.push_back(opacity = fadedDuskCloudOpacity(opacity, 10));
    EXPECT_EQ(seen, (std::vector<int>{201, 177, 153, 129, 105, 81, 57, 33, 0}));
}

// Only the edges change her direction; between them she keeps the one passed in. With a margin of
// 20 on a field 720 wide, walking right from 300 leaves 400, up to 700, and walking left leaves
// 280, down to 20.
TEST(PrincessWalkTest, SheTurnsAtTheEdgesAndKeepsAQuarterOfHerWidthFromThem) {
    EXPECT_TRUE(princessWalksRight(100.0f, false));
    EXPECT_FALSE(princessWalksRight(620.0f, true));
    EXPECT_TRUE(princessWalksRight(300.0f, true));
    EXPECT_FALSE(princessWalksRight(300.0f, false));
    EXPECT_EQ(princessWalkRange(300.0f, 20.0f, true), 400);
    EXPECT_EQ(princessWalkRange(300.0f, 20.0f, false), 280);
}

// There are seven rows: five kinds of kill, then score, then coins. An empty row costs one tick to
// leave, and leaving the last one reports Bank in place of Advanced.
TEST(ResultCounterTest, ARunWithoutKillsTakesOneTickARowAndBanksOnTheSeventh) {
    ResultCounter counter;
    counter.start({0, 0, 0, 0, 0}, 0, 0);
    for (int row = 0; row < 6; ++row) EXPECT_EQ(counter.tick(), ResultCounter::Tick::Advanced) << row;
    EXPECT_EQ(counter.tick(), ResultCounter::Tick::Bank);
    EXPECT_EQ(counter.shown(), (std::array<int, 7>{}));
}

TEST(ResultCounterTest, KillsCountByOneAndScoreAndCoinsTogetherMayPassTheirTotalsForOneTick) {
    ResultCounter counter;
    counter.start({2, 0, 0, 0, 0}, 250, 25);
    using T = ResultCounter::Tick;
    // Two ticks count the two kills and a third leaves that row. Four more pass the empty kinds,
    // then score and coins step side by side before the last two rows are left.
    const std::vector<T> expected = {T::Counted, T::Counted, T::Advanced, T::Advanced, T::Advanced, T::Advanced,
                                     T::Advanced, T::Stepped, T::Stepped, T::Advanced, T::Bank};
    std::vector<T> ticks;
    for (size_t i = 0; i < expected.size(); ++i) ticks.push_back(counter.tick());
    // The ticks are gathered first so that a failure prints the whole sequence, not just the first
    // wrong one.
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(counter.shown()[0], 2);
    EXPECT_EQ(counter.shown()[ResultCounter::SCORE_ROW], 300);  // passed by less than a step
    EXPECT_EQ(counter.shown()[ResultCounter::COIN_ROW], 30);
    // Banked figures can exceed the counted totals: 250 with a bonus of 5 per cent banks 262. They
    // replace the overshot 300 and 30.
    counter.showBanked(262, 27);
    EXPECT_EQ(counter.shown()[ResultCounter::SCORE_ROW], 262);
    EXPECT_EQ(counter.shown()[ResultCounter::COIN_ROW], 27);
}
