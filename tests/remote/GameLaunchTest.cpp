// The launch options of a scripted run: tables from a folder of the tester's (`--data DIR`), checked
// before the game starts, and a bad folder refused with the loader's own words.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TableTestSupport.h"
#include "app/DataCheck.h"
#include "app/GameController.h"
#include "support/GameHarness.h"
#include "platform/TempDirectory.h"

namespace {

using namespace tabletest;

// Writes a set of table files to a temporary folder, launches the game through GameHarness with
// that folder, and reads the effect from the controller's lists or from the launch error. Only the
// stage table differs between tests; the enemy and item tables are the same valid ones each time,
// so a refusal can be put down to the stage record or to the path.
class GameLaunchTest : public ::testing::Test {
protected:

    void writeTables(const Bytes& stage1) const {
        // The order has to match the names below: stages go to stage1.ybd, enemies to stage2.ybd
        // and items to stage3.ybd.
        const Bytes files[3] = {stage1, enemyFile(), itemFile()};
        const char* names[3] = {"stage1.ybd", "stage2.ybd", "stage3.ybd"};
        for (int i = 0; i < 3; ++i) {
            std::ofstream(dir / names[i], std::ios::binary)
                .write(reinterpret_cast<const char*>(files[i].data()), static_cast<std::streamsize>(files[i].size()));
        }
    }

    engine::testing::TempDirectory folder;
    // Initialised from folder, so it must stay declared after it.
    const std::filesystem::path dir = folder.path();
};

TEST_F(GameLaunchTest, TheGamePlaysWithTheTablesOfTheFolderGiven) {
    writeTables(stageFile({validStage(41), validStage(42)}));
    GameHarness game(GameHarnessOptions().inPlay().withData(dir.string()));
    ASSERT_TRUE(game.launched()) << game.launchError();
    ASSERT_EQ(game.controller().stageList.size(), 2u);
    EXPECT_EQ(game.controller().stageList.at(0)->getStageID(), 41);
    EXPECT_EQ(game.controller().itemList.size(), 12u);
    EXPECT_EQ(game.command("step 1")["scene"], "MainInterface");
}

TEST_F(GameLaunchTest, ABadFolderIsRefusedBeforeTheGameStartsSayingWhatIsWrong) {
    StageRecord bad = validStage(1);
    // The one fault in an otherwise valid record: two symbols in the airship's set.
    bad.airshipGestureSet = "1,2";
    writeTables(stageFile({bad}));
    const struct { std::filesystem::path folder; std::string says; } table[] = {
        {dir, "stage1.ybd: record 1 of 1, field airshipGestureSet: holds 2 symbols"},
        {dir / "missing", "--data: " + (dir / "missing").string() + ": not a folder"},
        {dir / "stage1.ybd", "not a folder"},
    };
    for (const auto& row : table) {
        std::string error;
        EXPECT_FALSE(checkDataFolder(row.folder.string(), error));
        // Looks for a part of the message, so the checker and the launch may each put their own
        // words around the same text.
        EXPECT_NE(error.find(row.says), std::string::npos) << error;

        GameHarness game(GameHarnessOptions().withData(row.folder.string()));
        EXPECT_FALSE(game.launched());
        EXPECT_NE(game.launchError().find(row.says), std::string::npos) << game.launchError();
        EXPECT_EQ(GameController::controller, nullptr) << "nothing of the game ran";
    }
}

TEST_F(GameLaunchTest, TheNextLaunchReadsThePackagedTablesAgain) {
    writeTables(stageFile({validStage(41)}));
    { GameHarness game(GameHarnessOptions().withData(dir.string())); }
    // The folder still exists at this point, so a remembered option would load its single stage;
    // 12 or more can only come from the packaged tables.
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    EXPECT_GE(game.controller().stageList.size(), 12u);
}

}  // namespace
