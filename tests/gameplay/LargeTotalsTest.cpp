// The running totals of a run that passes the largest int: the score shown, the results and what is
// saved stop there instead of wrapping (and, under the sanitizers, without an overflow on the way).

#include <gtest/gtest.h>

#include <climits>

#include <engine/platform/UserDefault.h>

#include "HandFixture.h"
#include "app/TableRules.h"
#include "gameplay/PlayRules.h"
#include "gameplay/ResultCounter.h"

using namespace engine;

namespace {

class LargeTotals : public HandFixture {
protected:
    /// Kills an orc of the stage with a stroke and waits until it is counted.
    bool killAnOrc() {
        GameSprite* orc = orcAt(Vec2(360, 300));
        if (!orc) return false;
        const RefPtr<GameSprite> held(orc);
        play->applySymbol(orc->balloons.at(0)->getSymbolType());
        return stepUntil([&] { return orc->killCounted; }, 600);
    }
};

}  // namespace

TEST(RunTotalsTest, TotalsKillValuesAndBankedAmountsStopAtTheLargestIntInsteadOfWrapping) {
    using namespace playrules;
    EXPECT_EQ(addToTotal(100, 5), 105);
    EXPECT_EQ(addToTotal(INT_MAX - 5, 10), INT_MAX);
    EXPECT_EQ(addToTotal(INT_MAX, LLONG_MAX / 2), INT_MAX);
    EXPECT_EQ(addToTotal(INT_MIN + 1, -5), INT_MIN);

    EXPECT_EQ(killScore(20, 50), 30);
    EXPECT_EQ(killScore(889192468, 200), INT_MAX) << "three times the table's score";
    EXPECT_EQ(killScore(TableRules::MAX_KILL_VALUE, INT_MAX), INT_MAX) << "a damaged save's buff";

    const int kills[5] = {30000, 0, 0, 0, 0};
    const int doubleKills[5] = {0, 0, 0, 0, 30000};
    const int gold[5] = {TableRules::MAX_KILL_VALUE, 0, 0, 0, TableRules::MAX_KILL_VALUE};
    const int score[5] = {1, 0, 0, 0, TableRules::MAX_KILL_VALUE};
    const RunTotals totals = runTotals(kills, doubleKills, gold, score);
    EXPECT_EQ(totals.coins, INT_MAX);
    EXPECT_EQ(totals.score, INT_MAX);
    const int few[5] = {3, 1, 0, 0, 0};
    const int none[5] = {};
    const int tableGold[5] = {2, 6, 4, 1, 40};
    EXPECT_EQ(runTotals(few, none, tableGold, tableGold).coins, 12) << "an ordinary run is unchanged";

    EXPECT_EQ(bankedAmount(1000, 10), 1100);
    EXPECT_EQ(bankedAmount(INT_MAX, 50), INT_MAX);
    EXPECT_EQ(bankedAmount(1000, INT_MAX), INT_MAX);
}

TEST(RunTotalsTest, TheResultsCountUpToAScoreAtTheLargestIntWithoutPassingIt) {
    ResultCounter counter;
    counter.start({}, INT_MAX - 30, 7);
    long ticks = 0;
    while (counter.tick() != ResultCounter::Tick::Bank && ++ticks < 30'000'000) {
        ASSERT_GE(counter.shown()[ResultCounter::SCORE_ROW], 0) << "wrapped at tick " << ticks;
    }
    EXPECT_LT(ticks, 30'000'000) << "it banks";
    // The last step may pass the total by less than a step, as every run's may: here it stops at the top.
    EXPECT_EQ(counter.shown()[ResultCounter::SCORE_ROW], INT_MAX);
    EXPECT_GE(counter.shown()[ResultCounter::COIN_ROW], 7);
}

TEST_F(LargeTotals, ARunWhoseKillsPassTheLargestIntShowsBanksAndSavesItWithoutWrapping) {
    ASSERT_NE(runOn(), nullptr);
    // The richest tables the checker takes, and buffs as only a damaged save can hold them.
    for (int kind = 0; kind < 5; ++kind) {
        game->enemyScore[kind] = TableRules::MAX_KILL_VALUE;
        game->enemyGold[kind] = TableRules::MAX_KILL_VALUE;
    }
    game->buff[BUFF_SCORE] = INT_MAX;
    game->buff[BUFF_GOLD] = INT_MAX;
    for (int kill = 0; kill < 3; ++kill) ASSERT_TRUE(killAnOrc()) << kill;
    EXPECT_EQ(play->results.shownScore, INT_MAX);
    EXPECT_EQ(state()["score"], INT_MAX);

    // Lost, then the results closed at once: the run is banked in full.
    GameSprite* landing = orcAt(Vec2(200, 21));
    landing->setDropSpeed(-3.0f);
    ASSERT_TRUE(stepUntil([&] { return play->playPhase == PHASE_DEFEATED; }, 10));
    play->onSkipToResult(nullptr);
    play->closeResults();
    EXPECT_EQ(game->getMoney(), INT_MAX);
    EXPECT_EQ(game->getHighestScore(), INT_MAX);
    UserDefault& store = UserDefault::getInstance();
    EXPECT_EQ(store.getIntegerForKey("Money"), INT_MAX) << "the saved coins never wrap";
    EXPECT_EQ(store.getIntegerForKey("Highest"), INT_MAX) << "nor the saved best";
}
