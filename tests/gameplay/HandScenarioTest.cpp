// The player's hand in whole runs of the real game, driven through the remote-control interface as a
// player would drive it: strokes drawn from the templates with noise, the prop panel's buttons, the
// settings panel and the back key, read back through the state.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <engine/scene/MotionStreak.h>

#include "HarnessSteps.h"
#include "StrokePlayer.h"
#include "app/GameController.h"
#include "gameplay/MainInterface.h"
#include "platform/TempDirectory.h"
#include "remote/StrokeMaker.h"
#include "support/GameHarness.h"

using nlohmann::json;

namespace {

const engine::Rect HAND_BOX(210, 420, 300, 300);

/// The play phase, or -1 before the play layer runs.
int phaseOf(const json& state) { return state.value("phase", -1); }

// The cast result is dereferenced unchecked, so this may be called only while the play layer is
// the current one; the callers first wait for one of its phases. The layer is looked up anew on
// each call, so the reference should not be kept across a change of screen.
MainInterface& playLayer(GameHarness& game) { return *dynamic_cast<MainInterface*>(game.controller().getCurrentShowLayer()); }

/// The prop panel is up and play has begun after its countdown.
bool startRun(GameHarness& game) {
    // Returns at once when the prop panel is already up, so a test may wait for the panel, buy
    // something and then call startRun().
    if (!stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_OPENING; }, 60)) return false;
    // The phase is reached before the panel has finished dropping in; 40 frames let it settle, so
    // that the tap on the next line finds the button in place.
    game.command("step 40");
    game.command("tap daojuxuanze/Panel_1/Button_1");
    // The phase is no sign of this moment, since it already says PHASE_SPAWNING during the
    // countdown; the stroke flag is set only once the countdown has run.
    return stepUntil(game, [&](const json&) { return playLayer(game).touch.strokeInputEnabled; }, 600);
}

/// The first carrier whose balloons can be hit: low enough, still hanging.
const json* orcInReach(const json& state) {
    // The pointer returned leads into `state`, so that json must outlive it; callers who pass a
    // fresh game.state() copy the object within the same expression.
    for (const json& object : state["objects"]) {
        if (object["kind"] == ThinOrc && !object["balloons"].empty() && !object["dropping"].get<bool>() &&
            object["y"].get<double>() < StrokePlayer::CARRIER_IN_REACH)
            return &object;
    }
    return nullptr;
}

// Returns nullptr once the object has left the field, which the tests use as the sign that an orc
// has died. The pointer leads into `state` and goes stale when that json is reassigned.
const json* objectWithId(const json& state, const json& id) {
    for (const json& object : state["objects"]) {
        if (object["id"] == id) return &object;
    }
    return nullptr;
}

std::string stroke(GestureRecognizer::GestureSymbolType symbol, uint32_t seed = 1) {
    strokemaker::StrokeStyle style;
    style.seed = seed;
    return strokemaker::strokeCommand(strokemaker::makeStroke(symbol, HAND_BOX, style));
}

}  // namespace

// Follows one kill from the stroke to the bank. The money is compared only at the end, because a
// kill raises the score and the kill count during the run, but its gold is added when the results
// are banked.
TEST(HandScenario, AStrokeFromATemplateBurstsTheMatchingBalloonAndTheOrcPaysItsGoldOnceTheRunIsBanked) {
    GameHarness game(GameHarnessOptions().inPlay().withSeed(42));
    ASSERT_TRUE(game.launched()) << game.launchError();
    ASSERT_TRUE(startRun(game));
    const long coinsBefore = game.state()["money"];
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return orcInReach(s) != nullptr; }, 60 * 30));
    // stepUntil() takes no further step once its condition holds, so the state read here still
    // contains the orc and the dereference is valid.
    const json orc = *orcInReach(game.state());

    // The first balloon's number is the symbol that bursts it, so casting it to the gesture type
    // gives the stroke to draw.
    json state = game.command(stroke(GestureRecognizer::GestureSymbolType(orc["balloons"][0].get<int>())));
    const json* after = objectWithId(state, orc["id"]);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE((*after)["balloons"].empty()) << "the stroke burst its balloon";
    EXPECT_TRUE((*after)["dropping"].get<bool>());
    ASSERT_TRUE(stepUntil(game, [&](const json& s) { return objectWithId(s, orc["id"]) == nullptr; }, 60 * 30))
        << "it falls, lands and dies";
    state = game.state();
    EXPECT_EQ(state["killsByKind"][0], 1);
    EXPECT_EQ(state["score"], game.controller().enemyScore[0]);

    // The run's coins are banked at its end: the player lets the next orc land, skips the revive and
    // closes the results.
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_DEFEATED; }, 60 * 60));
    ASSERT_TRUE(stepUntil(game, [&](const json&) { return playLayer(game).animationStep == MainInterface::STEP_DEFEAT; }, 10));
    game.command("step 70");
    game.command("tap Image_82");
    ASSERT_TRUE(stepUntil(game, [&](const json&) { return playLayer(game).results.resultsBanked; }, 600));
    // Only the orc that was shot pays: the one that landed ends the run without adding to the
    // kills, so the difference is exactly one enemyGold[0].
    EXPECT_EQ(game.state()["money"].get<long>(), coinsBefore + game.controller().enemyGold[0]);
}

TEST(HandScenario, AWeakScribbleFadesRedAndChangesNothingOnTheField) {
    GameHarness game(GameHarnessOptions().inPlay().withSeed(42));
    ASSERT_TRUE(game.launched()) << game.launchError();
    ASSERT_TRUE(startRun(game));
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return orcInReach(s) != nullptr; }, 60 * 30));
    const json before = game.state()["objects"];

    std::string scribble = "stroke";
    for (int i = 0; i < 40; ++i) {
        // The points jump between x 240 and 480 while y cycles through three levels and sinks by 3
        // a point: i = 0 gives 240,540, i = 1 gives 480,637, i = 2 gives 240,734 and i = 39 gives
        // 480,423.
        scribble += " " + std::to_string(360 + (i % 2 ? 120 : -120)) + "," + std::to_string(640 + (i % 3 - 1) * 100 - i * 3);
    }
    const json state = game.command(scribble);
    // The sizes must agree before the loop indexes both arrays. Positions are not compared,
    // because the orcs may go on sinking while the stroke is drawn.
    ASSERT_EQ(state["objects"].size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(state["objects"][i]["balloons"], before[i]["balloons"]);
        EXPECT_EQ(state["objects"][i]["dropping"], before[i]["dropping"]);
    }
    EXPECT_EQ(state["killsByKind"], json::array({0, 0, 0, 0, 0}));
    const engine::MotionStreak* trail = playLayer(game).touch.strokeTrail;
    ASSERT_NE(trail, nullptr);
    // The red trail shows that the scribble was judged and turned down; without this check, a
    // stroke that got lost on the way would pass too.
    EXPECT_EQ(trail->getColor(), engine::Color3B::RED);
}

TEST(HandScenario, AScriptedPlayerClearsTheFirstStageCastsTheBottlesSpellAndAShieldBoughtFirstTakesOneOrc) {
    GameHarness game(GameHarnessOptions().inPlay().withSeed(7));
    ASSERT_TRUE(game.launched()) << game.launchError();
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_OPENING; }, 60));
    game.command("step 40");
    json state = game.command("tap daojuxuanze/Panel_1/daoju2/Button_3_5");
    EXPECT_EQ(state["props"], json::array({0, 1, 0}));
    ASSERT_TRUE(startRun(game));
    EXPECT_EQ(game.state()["props"], json::array({0, 0, 0})) << "the shield was taken along";

    // The player leaves the first orc to the shield, then plays every symbol it sees.
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return !s["objects"].empty(); }, 60 * 10));
    const json spared = game.state()["objects"][0]["id"];
    StrokePlayer player;
    player.spared.insert(spared.get<long>());
    bool spellCast = false;
    bool sparedStruck = false;
    // The budget is 14400 frames, four minutes at 60 a second, so a stage that cannot be cleared
    // ends the loop instead of hanging the test; the stage check after the loop then fails.
    for (int frames = 0; frames < 60 * 240 && game.state()["stage"] == 1;) {
        state = game.state();
        ASSERT_NE(state["phase"], PHASE_DEFEATED) << "after " << frames << " frames";
        // Noted in passing, since a struck orc soon leaves the list and the end state would no
        // longer show it.
        if (const json* orc = objectWithId(state, spared); orc && (*orc)["dropping"].get<bool>()) sparedStruck = true;
        const std::string command = player.nextCommand(state);
        state = game.command(command);
        if (player.lastSymbol() == GestureRecognizer::Spiral) spellCast = spellCast || state["effects"]["slow"].get<bool>();
        // rfind at position 0 tests the beginning of the command: a "step" counts WAIT frames, and
        // a "stroke" counts as one.
        frames += command.rfind("step", 0) == 0 ? StrokePlayer::WAIT : 1;
    }
    state = game.state();
    EXPECT_EQ(state["stage"], 2) << "stage 1 cleared";
    EXPECT_TRUE(sparedStruck) << "the shield struck the orc the player left alone";
    EXPECT_TRUE(spellCast) << "the magic bottle's spell was cast by its symbol";
    EXPECT_EQ(state["killsByKind"][0], 8) << "every orc of stage 1, the one the shield took included";
}

TEST(HandScenario, APropBoughtWithExactlyItsPriceLeavesNoCoinsAndIsStillOwnedAfterARestart) {
    engine::testing::TempDirectory saves;
    {
        // The inner block ends this game before another opens on the same directory; what the
        // second one knows of the purchase can then only come from the saves.
        GameHarness game(GameHarnessOptions().inPlay().withSaveDir(saves.path()));
        ASSERT_TRUE(game.launched()) << game.launchError();
        const int price = game.controller().itemList.at(1)->getPrice();
        // updateMoney() adds its argument, so this difference sets the total: with 1000 coins and
        // a price of 300 it adds -700 and leaves 300.
        game.controller().updateMoney(price - game.controller().getMoney());
        ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_OPENING; }, 60));
        game.command("step 40");
        const json state = game.command("tap daojuxuanze/Panel_1/daoju2/Button_3_5");
        EXPECT_EQ(state["money"], 0);
        EXPECT_EQ(state["props"], json::array({0, 1, 0}));
    }
    GameHarness again(GameHarnessOptions().inPlay().withSaveDir(saves.path()));
    ASSERT_TRUE(again.launched()) << again.launchError();
    const json state = again.command("step 2");
    EXPECT_EQ(state["money"], 0);
    EXPECT_EQ(state["props"], json::array({0, 1, 0}));
}

TEST(HandScenario, AfterARunIsLostAndItsResultsClosedThePropPanelAndTheFieldWorkForTheNextRun) {
    GameHarness game(GameHarnessOptions().inPlay().withSeed(11));
    ASSERT_TRUE(game.launched()) << game.launchError();
    ASSERT_TRUE(startRun(game));
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_DEFEATED; }, 60 * 60));
    game.command("step 70");
    game.command("tap Image_82");
    ASSERT_TRUE(stepUntil(game, [&](const json&) { return playLayer(game).results.resultsBanked; }, 600));
    game.command("tap zhanjitongji/Button_4");
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_OPENING; }, 60));
    game.command("step 31");  // the prop panel drops in

    json state = game.command("tap daojuxuanze/Panel_1/daoju1/Button_3");
    EXPECT_EQ(state["props"][0], 1) << "the prop panel's buttons answer: " << state.dump();
    ASSERT_TRUE(startRun(game));
    EXPECT_EQ(game.state()["props"][0], 0);
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return orcInReach(s) != nullptr; }, 60 * 30));
    const json orc = *orcInReach(game.state());
    state = game.command(stroke(GestureRecognizer::GestureSymbolType(orc["balloons"][0].get<int>())));
    EXPECT_TRUE((*objectWithId(state, orc["id"]))["dropping"].get<bool>()) << "and the field takes strokes again";
}

TEST(HandScenario, TheBackKeyDoesWhatThePhaseItArrivesInSays) {
    struct Row {
        const char* name;
        std::function<bool(GameHarness&)> reach;  ///< brings the game into the phase
        int phaseAfter;
        bool asksToLeave;  ///< the play layer's own "exitGame", besides the controller's "exitGame1"
    };
    // Each row's phase is checked 60 frames after the key: the shop and the settings panel go back
    // to the phase beneath them, the others stay as they are.
    const Row rows[] = {
        {"the prop panel", [](GameHarness& g) { return stepUntil(g, [](const json& s) { return phaseOf(s) == PHASE_OPENING; }, 60); },
         PHASE_OPENING, false},
        {"the shop",
         [](GameHarness& g) {
             if (!stepUntil(g, [](const json& s) { return phaseOf(s) == PHASE_OPENING; }, 60)) return false;
             g.command("step 40");
             return g.command("tap daojuxuanze/Panel_1/Button_2")["phase"] == PHASE_SHOP;
         },
         PHASE_OPENING, false},
        {"play", [](GameHarness& g) { return startRun(g); }, PHASE_SPAWNING, true},
        {"the settings panel",
         [](GameHarness& g) { return startRun(g) && g.command("tap maingame/Button_1")["phase"] == PHASE_PAUSED; }, PHASE_SPAWNING,
         false},
        {"the bomb rain",
         [](GameHarness& g) {
             if (!startRun(g)) return false;
             playLayer(g).playPhase = PHASE_BOMB_RAIN;  // as the airship drops its bombs
             return true;
         },
         PHASE_BOMB_RAIN, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameHarness game(GameHarnessOptions().inPlay().withSeed(5));
        ASSERT_TRUE(game.launched()) << game.launchError();
        ASSERT_TRUE(row.reach(game));
        // Host calls pile up in one list from launch; the count marks where those made after the
        // key begin.
        const size_t calls = game.hostCalls().size();
        game.command("key back");
        game.command("step 60");  // the shop takes 0.8 s to slide out
        EXPECT_EQ(game.state()["phase"], row.phaseAfter);
        const std::vector<std::string> asked(game.hostCalls().begin() + long(calls), game.hostCalls().end());
        EXPECT_NE(std::find(asked.begin(), asked.end(), "AppActivity.exitGame1"), asked.end()) << "the controller asks on every screen";
        EXPECT_EQ(std::find(asked.begin(), asked.end(), "CppCallJava.exitGame") != asked.end(), row.asksToLeave);
    }
}

TEST(HandScenario, TheSettingsPanelsReturnButtonConfirmedLeavesForTheTitleWithoutBankingTheRun) {
    GameHarness game(GameHarnessOptions().inPlay().withSeed(42));
    ASSERT_TRUE(game.launched()) << game.launchError();
    ASSERT_TRUE(startRun(game));
    const long coins = game.state()["money"];
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return orcInReach(s) != nullptr; }, 60 * 30));
    const json orc = *orcInReach(game.state());
    game.command(stroke(GestureRecognizer::GestureSymbolType(orc["balloons"][0].get<int>())));
    // Waits until the kill is counted, not just until the balloon bursts, so that there really are
    // coins to lose when the run is left.
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["killsByKind"][0] == 1; }, 60 * 30));

    EXPECT_EQ(game.command("tap maingame/Button_1")["phase"], PHASE_PAUSED);
    game.command("step 31");  // the panel opens and shows its return button
    const json asked = game.command("tap shezhi/Image_62/return");
    EXPECT_EQ(asked["status"], 3) << "it asks first";
    // The confirm changes the status at once, from 3 to 4; the Cover scene is read only after two
    // more frames.
    const json state = game.command("tap tipsLayer/confirm");
    EXPECT_EQ(state["status"], 4) << state.dump();
    game.command("step 2");
    EXPECT_EQ(game.state()["scene"], "Cover");
    EXPECT_EQ(game.controller().getMoney(), coins) << "the kill was never banked";
}
