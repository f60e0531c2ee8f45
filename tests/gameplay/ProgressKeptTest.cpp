// What the player keeps: coins a revive or a prop costs are taken from the saved game too, not only
// from what the screen shows, a prop one coin too dear is not sold, and the results never show more
// coins than the run earned. Played on the real game through the remote-control interface, with a
// restart on the same save where the store is what counts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <engine/scene/Label.h>

#include "HarnessSteps.h"
#include "app/GameController.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayRules.h"
#include "platform/TempDirectory.h"
#include "support/GameHarness.h"

using nlohmann::json;

namespace {

int phaseOf(const json& state) { return state.value("phase", -1); }

MainInterface& playLayer(GameHarness& game) { return *dynamic_cast<MainInterface*>(game.controller().getCurrentShowLayer()); }

/// Gives the player exactly `coins`, through the controller, so the store holds them too.
void holdCoins(GameHarness& game, long coins) { game.controller().updateMoney(coins - game.controller().getMoney()); }

/// The prop panel has dropped in and takes taps.
bool atThePropPanel(GameHarness& game) {
    if (!stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_OPENING; }, 60)) return false;
    game.command("step 40");
    return true;
}

/// From the prop panel: start, and play without a stroke until an orc reaches the ground.
bool defeated(GameHarness& game) {
    if (!atThePropPanel(game)) return false;
    game.command("tap daojuxuanze/Panel_1/Button_1");
    return stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_DEFEATED; }, 60 * 90);
}

/// The store as the next launch finds it: the coins and props of a new harness on the same save.
json afterARestart(const engine::testing::TempDirectory& saves) {
    GameHarness again(GameHarnessOptions().inPlay().withSaveDir(saves.path()));
    EXPECT_TRUE(again.launched()) << again.launchError();
    const json state = again.command("step 2");
    return {{"money", state["money"]}, {"props", state["props"]}};
}

int shownNumber(const engine::Label* label) { return std::atoi(label->getString().c_str()); }

}  // namespace

TEST(ProgressKept, ARevivePaysItsTenThousandCoinsFromTheSavedGame) {
    engine::testing::TempDirectory saves;
    {
        GameHarness game(GameHarnessOptions().inPlay().withSeed(11).withSaveDir(saves.path()));
        ASSERT_TRUE(game.launched()) << game.launchError();
        holdCoins(game, 12345);
        ASSERT_TRUE(defeated(game));
        game.command("step 70");  // the defeat panel is up
        game.command("tap ProjectNode_4/Button_1");
        const json answered = game.command("tap tipsLayer/confirm");
        ASSERT_NE(phaseOf(answered), PHASE_DEFEATED) << "the revive went through: " << answered.dump();
        EXPECT_EQ(answered["money"], 2345);
    }
    EXPECT_EQ(afterARestart(saves)["money"], 2345) << "a restart does not give the revive's coins back";
}

TEST(ProgressKept, APropOneCoinTooDearIsNotSoldAndOneAtItsPriceIsSoldForGood) {
    const struct {
        const char* button;
        int item;
    } props[] = {
        {"daojuxuanze/Panel_1/daoju1/Button_3", 0},
        {"daojuxuanze/Panel_1/daoju2/Button_3_5", 1},
        {"daojuxuanze/Panel_1/daoju3/Button_3_7", 2},
    };
    for (const auto& prop : props) {
        SCOPED_TRACE(prop.button);
        engine::testing::TempDirectory saves;
        json bought = json::array({0, 0, 0});
        bought[size_t(prop.item)] = 1;
        {
            GameHarness game(GameHarnessOptions().inPlay().withSaveDir(saves.path()));
            ASSERT_TRUE(game.launched()) << game.launchError();
            const long price = game.controller().itemList.at(size_t(prop.item))->getPrice();
            holdCoins(game, price - 1);
            ASSERT_TRUE(atThePropPanel(game));
            json state = game.command(std::string("tap ") + prop.button);
            EXPECT_EQ(state["money"], price - 1) << "one coin short buys nothing";
            EXPECT_EQ(state["props"], json::array({0, 0, 0}));
            EXPECT_NE(std::string(state["buttons"].dump()).find("tipsLayer/confirm"), std::string::npos)
                << "the player is told the coins are too few";
            game.command("tap tipsLayer/confirm");

            holdCoins(game, price);
            state = game.command(std::string("tap ") + prop.button);
            EXPECT_EQ(state["money"], 0);
            EXPECT_EQ(state["props"], bought);
        }
        const json kept = afterARestart(saves);
        EXPECT_EQ(kept["money"], 0) << "never fewer than none";
        EXPECT_EQ(kept["props"], bought);
    }
}

TEST(ProgressKept, TheResultsCoinRowNeverCountsPastTheRunsCoins) {
    // Thin orcs worth whole steps of 10 coins and worth less than a step more: the row must land on its
    // total, or pass it by less than a step for one tick, and end on what is banked.
    for (const int orcs : {5, 7, 15, 36}) {
        SCOPED_TRACE("thin orcs killed: " + std::to_string(orcs));
        GameHarness game(GameHarnessOptions().inPlay().withSeed(11));
        ASSERT_TRUE(game.launched()) << game.launchError();
        ASSERT_TRUE(defeated(game));
        MainInterface& play = playLayer(game);
        GameController& controller = game.controller();
        controller.buff[BUFF_GOLD] = 20;
        play.results.killsByKind[0] = orcs;  // the orc on the ground is no kill; nothing else died
        const long before = controller.getMoney();
        game.command("step 70");
        game.command("tap Image_82");  // to the results
        ASSERT_TRUE(stepUntil(game, [&](const json&) { return play.results.resultsCounting; }, 300));
        const int total = play.results.runCoins;
        ASSERT_EQ(total, orcs * controller.enemyGold[0]);

        std::vector<int> shown;  // the coin row, frame by frame, while it counts
        while (!play.results.resultsBanked && shown.size() < 60 * 60) {
            shown.push_back(shownNumber(play.ui.statLabels.at(6)));
            game.command("step 1");
        }
        ASSERT_TRUE(play.results.resultsBanked);
        int framesPast = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_LT(shown[i], total + 10) << "frame " << i << ": past the total by a whole step";
            if (shown[i] > total) ++framesPast;
            if (total % 10 == 0) {
                EXPECT_LE(shown[i], total) << "frame " << i << ": the steps land on the total";
            }
            if (i > 0) {
                EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i << ": the row counts up, never down";
            }
        }
        // The counting ticks once its 0.02 s have passed at the start of a frame: every third frame.
        EXPECT_LE(framesPast, 3) << "a count that passes its total shows so for one tick at most";
        const int banked = playrules::bankedAmount(total, 20);
        EXPECT_EQ(shownNumber(play.ui.statLabels.at(6)), banked) << "the row ends on the banked coins";
        EXPECT_EQ(controller.getMoney(), before + banked);
        game.command("step 120");
        EXPECT_EQ(shownNumber(play.ui.statLabels.at(6)), banked) << "and stays there";
    }
}
