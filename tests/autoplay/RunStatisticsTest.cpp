// The run statistics the game keeps for `--summary`, counted in a scripted run through the remote
// interface exactly where things happen (a person's run counts the same way), and the summary's JSON.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HarnessSteps.h"
#include "StrokePlayer.h"
#include "app/GameController.h"
#include "app/RunStatistics.h"
#include "gameplay/MainInterface.h"
#include "remote/RunSummary.h"
#include "support/GameHarness.h"

namespace {

using nlohmann::json;

// A state without a phase gives -1 instead of an exception, so the waiting conditions can also be
// asked before the play screen exists.
int phaseOf(const json& state) { return state.value("phase", -1); }

// To be called only while the play screen is the layer shown: for another layer the cast gives
// null, which is dereferenced here. The layer is looked up anew on each call, so no reference is
// kept across steps.
MainInterface& playLayer(GameHarness& game) { return *dynamic_cast<MainInterface*>(game.controller().getCurrentShowLayer()); }

// Looks for one object that still has balloons, does not fall yet and is below the player's reach
// line.
bool orcInReach(const json& state) {
    for (const json& object : state["objects"]) {
        if (!object["balloons"].empty() && !object["dropping"].get<bool>() && object["y"].get<double>() < StrokePlayer::CARRIER_IN_REACH)
            return true;
    }
    return false;
}

/// Taps the path once the state lists it (a panel's buttons come in with its animation).
json tapWhenShown(GameHarness& game, const std::string& path) {
    auto listed = [&path](const json& s) {
        for (const json& button : s["buttons"]) {
            const std::string whole = button;
            // Compares the end of the path. The length is checked first because the subtraction is
            // unsigned and would wrap around for a shorter name.
            if (whole.size() >= path.size() && whole.compare(whole.size() - path.size(), path.size(), path) == 0) return true;
        }
        return false;
    };
    // An assertion that returns from the function cannot stand in one with a return value, so a
    // timeout is only recorded here and the tap is still sent.
    EXPECT_TRUE(stepUntil(game, listed, 600)) << path;
    return game.command("tap " + path);
}

TEST(RunStatisticsTest, AScriptedRunCountsItsStrokesKillsDefeatsRevivalAndBankedResults) {
    GameHarness game(GameHarnessOptions().inPlay().withSeed(42));
    ASSERT_TRUE(game.launched()) << game.launchError();
    // A reference to the controller's own counters, so each check below sees what the commands up
    // to that point have counted.
    const RunStatistics& counted = game.controller().runStatistics;
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_OPENING; }, 60));
    game.command("step 40");
    game.command("tap daojuxuanze/Panel_1/daoju2/Button_3_5");
    game.command("tap daojuxuanze/Panel_1/Button_1");
    EXPECT_EQ(counted.runsStarted, 1);
    EXPECT_EQ(counted.stageReached, 1);
    EXPECT_EQ(counted.propsUsed, (std::array<int, 3>{0, 1, 0})) << "the shield bought was taken along";
    // Strokes are not accepted right after the start, so the test waits for the input to open and
    // then for an orc to draw for.
    ASSERT_TRUE(stepUntil(game, [&](const json&) { return playLayer(game).touch.strokeInputEnabled; }, 600));
    ASSERT_TRUE(stepUntil(game, orcInReach, 60 * 30));

    game.command("down 360 640");
    game.command("up 360 640");
    game.command("step 1");
    EXPECT_EQ(counted.strokesDrawn, 0) << "a tap is no stroke";
    std::string scribble = "stroke";
    // A zigzag that switches between x 240 and 480 while y jumps in steps of about 100 and drifts
    // down by 3 a point: 240,540 then 480,637 then 240,734. It has to resemble no symbol, as it
    // must be counted as drawn but refused.
    for (int i = 0; i < 40; ++i) scribble += " " + std::to_string(360 + (i % 2 ? 120 : -120)) + "," + std::to_string(640 + (i % 3 - 1) * 100 - i * 3);
    game.command(scribble);
    EXPECT_EQ(counted.strokesDrawn, 1);
    EXPECT_EQ(counted.strokesRecognized, 0) << "the scribble was refused";

    // A player that draws until its first kill is counted, then stops.
    StrokePlayer player;
    // The condition also plays: until a kill is counted, each call sends the player's next
    // command. It stops at the first kill, so no further strokes are sent.
    ASSERT_TRUE(stepUntil(game, [&](const json& s) {
        if (s["killsByKind"][0].get<int>() > 0) return true;
        game.command(player.nextCommand(s));
        return false;
    }, 60 * 60));
    // The extra one is the scribble, which is counted as drawn but not as recognized.
    EXPECT_EQ(counted.strokesDrawn, 1 + player.strokesDrawn());
    EXPECT_EQ(counted.strokesRecognized, player.strokesDrawn());
    EXPECT_EQ(counted.killsByKind[0], game.state()["killsByKind"][0].get<int>());
    EXPECT_EQ(counted.scoreInPlay, game.state()["score"].get<long>());

    // Nobody draws any more, so an orc reaches the ground and the run is lost on stage 1.
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_DEFEATED; }, 60 * 60));
    ASSERT_EQ(counted.defeats.size(), 1u);
    EXPECT_EQ(counted.defeats[0], (DefeatSite{1, ThinOrc}));
    tapWhenShown(game, "ProjectNode_4/Button_1");
    tapWhenShown(game, "tipsLayer/confirm");
    EXPECT_EQ(counted.revives, 1);
    // The shield cost 200 and the revival 10000. The coins for the kills are not in the purse yet;
    // they come with the results.
    EXPECT_EQ(game.controller().getMoney(), 200000 - 200 - 10000);

    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_DEFEATED; }, 60 * 60));
    ASSERT_EQ(counted.defeats.size(), 2u);
    tapWhenShown(game, "Image_82");
    // Read before the results are banked, so that the difference below is exactly what they paid.
    const long before = game.controller().getMoney();
    ASSERT_TRUE(stepUntil(game, [&](const json&) { return playLayer(game).results.resultsBanked; }, 600));
    EXPECT_EQ(counted.runsBanked, 1);
    EXPECT_EQ(counted.coinsBanked, game.controller().getMoney() - before);
    EXPECT_GT(counted.coinsBanked, 0);
    // Only one run has been banked, so its score, the best score and the stored highest score must
    // agree.
    EXPECT_EQ(counted.scoreBanked, game.controller().getHighestScore());
    EXPECT_EQ(counted.scoreBest, counted.scoreBanked);
    EXPECT_EQ(counted.scoreInPlay, 0) << "banked, no longer in play";
    const json kills = game.state()["killsByKind"];
    for (size_t row = 0; row < 5; ++row) EXPECT_EQ(counted.killsByKind[row], kills[row].get<int>()) << row;
    // Every stage this run left behind was cleared, and it was lost on the one it reached.
    EXPECT_EQ(counted.stagesCleared, counted.stageReached - 1);
    EXPECT_EQ(counted.defeats[1].stage, counted.stageReached);
    EXPECT_EQ(counted.stageReached, game.state()["stage"].get<int>());
    // The stage log splits the run by stage, and its coins add up to what the results paid (no gold buff yet).
    ASSERT_EQ(counted.stageLog.size(), size_t(counted.stageReached));
    // The braces set all five rows to zero before the sums are built up.
    std::array<int, 5> logged{};
    long loggedCoins = 0;
    for (size_t i = 0; i < counted.stageLog.size(); ++i) {
        EXPECT_EQ(counted.stageLog[i].stage, int(i) + 1);
        for (size_t row = 0; row < 5; ++row) logged[row] += counted.stageLog[i].kills[row];
        loggedCoins += counted.stageLog[i].coins;
    }
    EXPECT_EQ(logged, counted.killsByKind);
    EXPECT_EQ(loggedCoins, counted.coinsBanked);
}

TEST(RunStatisticsTest, TheSummaryIsSortedJsonOfWholeNumbersWithTheKillsAndPropsByName) {
    RunStatistics statistics;
    statistics.startRun();
    statistics.beginStage(3);
    statistics.countKill(0, 10, 2);
    statistics.countKill(4, 500, 30);
    // Row -1 belongs to no kind: none of the named counts includes this kill, and the stage's
    // coins stay at 2 + 30 = 32.
    statistics.countKill(-1, 10);
    statistics.defeats.push_back({3, Bomb});
    statistics.countStroke(true);
    statistics.countStroke(false);
    statistics.propsUsed = {1, 0, 2};
    statistics.stagesCleared = 2;
    statistics.revives = 1;
    statistics.spellsCast = 4;
    // The banked coins are passed in and not taken from the stage log, which is why 77 and 32 can
    // stand side by side. The score 520 is the sum of the three kills' points.
    statistics.bankRun(77, 520);
    // The json library keeps object keys sorted by default, so the text is the same every time and
    // can be compared whole.
    EXPECT_EQ(describeRunSummary(statistics, 1234).dump(),
              "{\"coinsBanked\":77,\"defeats\":1,\"defeatsAt\":[{\"kind\":6,\"stage\":3}],\"frames\":1234,"
              "\"killsByKind\":{\"airship\":1,\"bomb\":0,\"fatOrc\":0,\"thinOrc\":1,\"warlock\":0},"
              "\"propsUsed\":{\"blackHole\":2,\"fire\":1,\"shield\":0},\"revives\":1,\"runsBanked\":1,\"runsStarted\":1,"
              "\"scoreBanked\":520,\"scoreBest\":520,\"scoreInPlay\":0,\"spellsCast\":4,\"stageReached\":3,"
              "\"stages\":[{\"coins\":32,\"kills\":{\"airship\":1,\"bomb\":0,\"fatOrc\":0,\"thinOrc\":1,\"warlock\":0},"
              "\"stage\":3}],\"stagesCleared\":2,"
              "\"strokesDrawn\":2,\"strokesRecognized\":1}");
}

TEST(RunStatisticsTest, EachStageBegunKeepsItsOwnKillsAndCoinsAndANewRunBeginsANewEntry) {
    RunStatistics statistics;
    statistics.countKill(0, 10, 2);  // before any stage: counted for the run only
    statistics.startRun();
    statistics.beginStage(1);
    statistics.countKill(0, 10, 2);
    statistics.beginStage(2);
    statistics.countKill(2, 30, 6);
    statistics.countKill(2, 30, 12);  // under the double-coin spell
    // A new run does not clear the log: its stage 1 becomes a third entry beside the first run's.
    // The second entry holds 6 + 12 = 18 coins, as the log takes the coins as they were paid.
    statistics.startRun();
    statistics.beginStage(1);
    statistics.countKill(1, 20, 4);
    ASSERT_EQ(statistics.stageLog.size(), 3u);
    const int stages[3] = {1, 2, 1};
    const long coins[3] = {2, 18, 4};
    const std::array<int, 5> kills[3] = {{1, 0, 0, 0, 0}, {0, 0, 2, 0, 0}, {0, 1, 0, 0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(statistics.stageLog[i].stage, stages[i]) << i;
        EXPECT_EQ(statistics.stageLog[i].coins, coins[i]) << i;
        EXPECT_EQ(statistics.stageLog[i].kills, kills[i]) << i;
    }
    // The furthest stage of both runs remains, although the second got no further than stage 1.
    EXPECT_EQ(statistics.stageReached, 2);
    // Row 0 shows 2 while the log holds only 1, the difference being the kill before the first
    // stage.
    EXPECT_EQ(statistics.killsByKind, (std::array<int, 5>{2, 1, 2, 0, 0}));
}

TEST(RunStatisticsTest, TheBestScoreIsTheBestRunAndAnAbandonedRunLeavesNoScoreInPlay) {
    RunStatistics statistics;
    statistics.startRun();
    statistics.countKill(0, 300);
    statistics.bankRun(10, 300);
    statistics.startRun();
    statistics.countKill(0, 100);
    statistics.bankRun(5, 100);
    // Banked scores add up, 300 + 100, while the best keeps the larger one, so the weaker second
    // run leaves it at 300.
    EXPECT_EQ(statistics.scoreBanked, 400);
    EXPECT_EQ(statistics.scoreBest, 300);
    statistics.startRun();
    statistics.countKill(1, 40);
    // Just the 40 of the third run, so banking has cleared what the first two left in play.
    EXPECT_EQ(statistics.scoreInPlay, 40);
    statistics.abandonRun();
    EXPECT_EQ(statistics.scoreInPlay, 0);
    // The abandoned run still counts as started, but it is not among the banked ones.
    EXPECT_EQ(statistics.runsStarted, 3);
    EXPECT_EQ(statistics.runsBanked, 2);
}

}  // namespace
