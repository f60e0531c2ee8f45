// Whole runs of the real game through the remote-control interface, as a client sees them: the JSON
// state after each command.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "HarnessSteps.h"
#include "TableTestSupport.h"
#include "app/GameController.h"
#include "gameplay/MainInterface.h"
#include "platform/TempDirectory.h"
#include "support/GameHarness.h"

using nlohmann::json;

namespace {

bool showsPanel(const json& state, const std::string& panel) {
    const json& panels = state["panels"];
    return std::find(panels.begin(), panels.end(), panel) != panels.end();
}

// Valid only while the play layer is the one showing, since the cast is not checked. The layer is
// looked up anew on each call.
MainInterface& playLayer(GameHarness& game) { return *dynamic_cast<MainInterface*>(game.controller().getCurrentShowLayer()); }

}  // namespace

TEST(PlayScenario, WithoutStrokesTheFirstOrcDownDefeatsThePlayerAndTheRunEndsBackOnThePropPanel) {
    // A fixed seed keeps the random draws, and so the frame counts waited for below, the same from
    // run to run.
    GameHarness game(GameHarnessOptions().inPlay().withSeed(42));
    ASSERT_TRUE(game.launched()) << game.launchError();
    json state = game.command("step 40");
    EXPECT_EQ(state["scene"], "MainInterface");
    EXPECT_EQ(state["phase"], PHASE_OPENING);
    EXPECT_TRUE(showsPanel(state, "daojuxuanze"));

    state = game.command("tap daojuxuanze/Panel_1/Button_1");
    // The phase already reads as spawning right after the tap, before the countdown banner; a test
    // that needs orcs must wait for objects, not for the phase.
    EXPECT_EQ(state["phase"], PHASE_SPAWNING);
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return showsPanel(s, "warning"); }, 300)) << "the countdown";
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return !s["objects"].empty(); }, 600)) << "orcs falling";
    // Stored as a plain number, because the state it is read from is a temporary.
    const double startY = game.state()["objects"][0]["y"];
    game.command("step 60");
    EXPECT_LT(game.state()["objects"][0]["y"].get<double>(), startY);

    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["phase"] == PHASE_DEFEATED; }, 60 * 40));
    state = game.state();
    const auto& objects = state["objects"];
    // Both conditions matter: landing with balloons left is what loses the run, while a landed orc
    // with none would not show that.
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [](const json& o) { return o["landed"] == true && !o["balloons"].empty(); }))
        << "an orc on the ground still hanging from its balloon";
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return showsPanel(s, "youxishibai"); }, 120));
    const std::vector<std::string> buttons = game.state()["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "mainUI/youxishibai/ProjectNode_4/Button_1"), buttons.end());

    // The revive countdown runs out (this player could afford a revival: the full ten seconds).
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return showsPanel(s, "zhanjitongji"); }, 60 * 13));
    // The flag is read from the layer itself, and the money check has to come after it, since
    // showing the results panel does not yet mean that anything was banked.
    ASSERT_TRUE(stepUntil(game, [&](const json&) { return playLayer(game).results.resultsBanked; }, 600));
    EXPECT_EQ(game.state()["money"], 200000) << "a run without kills banks nothing";
    EXPECT_EQ(game.controller().getHighestScore(), 0);

    state = game.command("tap zhanjitongji/Button_4");
    game.command("step 31");
    state = game.state();
    EXPECT_EQ(state["phase"], PHASE_OPENING);
    EXPECT_EQ(state["stage"], 1);
    EXPECT_TRUE(state["objects"].empty());
    EXPECT_TRUE(showsPanel(state, "daojuxuanze"));
}

// Drives one short airship stage through its phases, in order, and on into the next stage. The
// test supplies its own tables, so the number of orcs and bombs is known in advance.
TEST(PlayScenario, AnAirshipStageGoesThroughArrivalBombRainBattleAndDepartureToTheNextStage) {
    engine::testing::TempDirectory folder;
    StageRecord airship = tabletest::validStage(1);
    // One orc is the whole quota, so the airship comes as soon as that orc is gone.
    airship.orcNumber = 1;
    // The two empty intervals keep extras off the field; they would upset the count of two objects
    // and the kill totals below.
    airship.magicBallInterval = "";
    airship.helicopterInterval = "";
    airship.airshipAttackableDuration = 2;
    airship.bombBatchNumber = 1;
    airship.bombNumberPerBatch = 2;
    airship.bombInterval = "0.5";
    // The order must match `names`: the stage table goes into the first file, enemies into the
    // second and items into the third.
    const tabletest::Bytes files[3] = {tabletest::stageFile({airship, tabletest::validStage(2)}), tabletest::enemyFile(),
                                       tabletest::itemFile()};
    const char* names[3] = {"stage1.ybd", "stage2.ybd", "stage3.ybd"};
    for (int i = 0; i < 3; ++i) {
        // The stream is a temporary that closes at the end of the statement, so each file is
        // complete on disk before the harness launches. Binary mode keeps the bytes unaltered.
        std::ofstream(folder.path() / names[i], std::ios::binary)
            .write(reinterpret_cast<const char*>(files[i].data()), static_cast<std::streamsize>(files[i].size()));
    }
    GameHarness game(GameHarnessOptions().inPlay().withData(folder.path().string()));
    ASSERT_TRUE(game.launched()) << game.launchError();
    game.command("step 40");
    game.command("tap daojuxuanze/Panel_1/Button_1");
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["spawned"] == 1; }, 900));

    // Until strokes burst balloons, the test finishes what the player would have burst.
    MainInterface& play = playLayer(game);
    // Stands in for a burst balloon and a finished death animation; the layer then books the orc
    // as a kill and moves on within the ten frames allowed below.
    play.activeSprites.at(0)->deathFinished = true;
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["phase"] == PHASE_AIRSHIP_ARRIVING; }, 10));
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return !s["airship"].is_null(); }, 10));
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["phase"] == PHASE_BOMB_RAIN; }, 300));
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["objects"].size() == 2; }, 120)) << "a batch of two bombs";
    EXPECT_EQ(game.state()["objects"][0]["kind"], Bomb);
    // Loops over a copy, because an explosion may take its bomb out of `activeSprites` and upset a
    // loop over the live list. The cast relies on the two bombs being the only active sprites at
    // this point.
    for (GameSprite* bomb : std::vector<GameSprite*>(play.activeSprites.begin(), play.activeSprites.end()))
        play.bombExplode(static_cast<NoneBalloonSprite*>(bomb));

    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["phase"] == PHASE_AIRSHIP_BATTLE; }, 300));
    // No stroke is made, so four symbols are waiting with none drawn, and the battle ends by
    // running out of time.
    const json battle = game.command("step 2")["airship"];
    EXPECT_EQ(battle["symbols"].size(), 4u);
    EXPECT_EQ(battle["drawn"], 0);
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["phase"] == PHASE_AIRSHIP_LEAVING; }, 180));
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["airship"].is_null(); }, 60 * 8));
    json state = game.state();
    EXPECT_EQ(state["stage"], 2);
    // In row order: one thin orc, no fat orc, no warlock, two bombs, one airship. The airship
    // counts although it left with none of its symbols drawn.
    EXPECT_EQ(state["killsByKind"], json::array({1, 0, 0, 2, 1}));
    // The new stage brings its own countdown, so objects are awaited only after the banner has
    // been seen.
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return showsPanel(s, "warning"); }, 300)) << "the next stage's countdown";
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return !s["objects"].empty(); }, 900)) << "the next stage plays";
    EXPECT_EQ(game.state()["phase"], PHASE_SPAWNING);
}
