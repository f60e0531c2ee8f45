// The music and sound settings: the statement each slider issues, the first launch at 50/50, the
// settings surviving a restart, and databases that cannot be used.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <engine/platform/FileUtils.h>

#include "TableTestSupport.h"
#include "common/DataUtil.h"

namespace {

// As in the save tests, only a public constructor is added; loading and updating the volumes is
// the code of GameController.
class SettingsController : public GameController {
public:
    SettingsController() = default;
};

// Lets unique_ptr end the controller with release() in place of delete.
struct Release {
    void operator()(GameController* game) const { game->release(); }
};
using Launch = std::unique_ptr<GameController, Release>;

// The database handle DataUtil::pDB is static and outlives a controller. Releasing a Launch
// therefore does not stand for the end of the process; restart() does.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brakkmarch_settings_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::FileUtils::getInstance().setWritablePath(dir.string() + "/");
    }
    // The database is closed while its file still exists; left open, the static handle would carry
    // over into the next test.
    void TearDown() override {
        DataUtil::closeDB();
        engine::FileUtils::getInstance().setWritablePath("");
        std::filesystem::remove_all(dir);
    }
    static Launch launch() {
        Launch game(new SettingsController());
        game->loadSettings();
        return game;
    }
    /// The process ends: the database is closed and opened again by the next launch.
    static void restart() { DataUtil::closeDB(); }
    std::filesystem::path settingsFile() const { return dir / "settings.sqlite"; }

    // Callback for sqlite3_trace_v2, static because SQLite takes a plain function pointer. For a
    // statement event the last argument is the SQL text before parameters are filled in, so the
    // numbers expected in the test must be part of the text itself. The text is copied into the
    // vector because the pointer belongs to SQLite.
    static int trace(unsigned, void* context, void*, void* sql) {
        static_cast<std::vector<std::string>*>(context)->push_back(static_cast<const char*>(sql));
        return 0;
    }

    std::filesystem::path dir;
    tabletest::LogLines log;
};

TEST_F(SettingsTest, EachSliderIssuesItsUpdateForThePlayerRow) {
    Launch game = launch();
    // Stops here without a connection, since the trace below has to be attached to one.
    ASSERT_NE(DataUtil::pDB, nullptr);
    std::vector<std::string> statements;
    // Attached after launch(), so the statements that load the settings are not recorded. SQLite
    // keeps the address of the vector, which must live as long as statements run on this
    // connection.
    sqlite3_trace_v2(DataUtil::pDB, SQLITE_TRACE_STMT, &SettingsTest::trace, &statements);
    game->updateMusicVolume(30);
    game->updateSoundVolume(0);
    // Comparing the whole list also checks that each slider issues exactly one statement, in the
    // order of the calls.
    EXPECT_EQ(statements, (std::vector<std::string>{
                              "update UserData set MusicVolume=30 where user = 'player'",
                              "update UserData set SoundVolume=0 where user = 'player'",
                          }));
    EXPECT_EQ(game->getMusicVolume(), 30);
    EXPECT_EQ(game->getSoundVolume(), 0);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SettingsTest, TheFirstLaunchStartsAtFiftyAndStoresThePlayerRow) {
    Launch game = launch();
    EXPECT_EQ(game->getMusicVolume(), 50);
    EXPECT_EQ(game->getSoundVolume(), 50);
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
    // The volumes alone could be defaults in memory; the row count shows that the first launch
    // also stored them.
    EXPECT_EQ(DataUtil::getDataCount("UserData"), 1);
}

TEST_F(SettingsTest, TheSlidersSurviveARestart) {
    {
        Launch game = launch();
        game->updateMusicVolume(30);
        game->updateSoundVolume(75);
    }
    // The controller of the block is already released, so the values below can only come from the
    // file.
    restart();
    Launch game = launch();
    EXPECT_EQ(game->getMusicVolume(), 30);
    EXPECT_EQ(game->getSoundVolume(), 75);
    EXPECT_EQ(DataUtil::getDataCount("UserData"), 1) << "a later launch adds no second row";
}

TEST_F(SettingsTest, AStoredValueOutsideTheSliderRangeFallsBackToFifty) {
    launch();
    // Breaks the two columns in different ways: one holds a number that is too large, the other a
    // text. Each falls back to 50 on its own reading.
    DataUtil::executeSQLOrder("update UserData set MusicVolume=250, SoundVolume='loud' where user = 'player'");
    restart();
    Launch game = launch();
    EXPECT_EQ(game->getMusicVolume(), 50);
    EXPECT_EQ(game->getSoundVolume(), 50);
}

TEST_F(SettingsTest, ADatabaseThatCannotBeOpenedLeavesFiftyAndFiftyAndNothingCrashes) {
    std::filesystem::create_directories(settingsFile());  // a folder where the file should be
    Launch game = launch();
    // A failed open leaves the handle null, and the updates below have to cope with that.
    EXPECT_EQ(DataUtil::pDB, nullptr);
    EXPECT_EQ(game->getMusicVolume(), 50);
    EXPECT_EQ(game->getSoundVolume(), 50);
    EXPECT_FALSE(log.errors.empty());
    game->updateMusicVolume(10);  // logged as a failed statement, kept in memory
    EXPECT_EQ(game->getMusicVolume(), 10);
}

TEST_F(SettingsTest, ADamagedDatabaseIsMovedAsideAndAFreshOneKeepsTheNextSettings) {
    // The stream is a temporary, so the file is written and closed before the launch. It is long
    // enough to be a database page but lacks the header SQLite looks for, so it exists and can be
    // opened as a file, yet is refused as a database.
    std::ofstream(settingsFile(), std::ios::binary) << std::string(4096, 'x');
    {
        Launch game = launch();
        EXPECT_EQ(game->getMusicVolume(), 50);
        game->updateMusicVolume(20);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.sqlite.corrupt"));
    restart();
    // The 20 was set after the damaged file had been moved away, so reading it back shows that the
    // new database took the old place and is found by the next launch.
    EXPECT_EQ(launch()->getMusicVolume(), 20);
}

}  // namespace
