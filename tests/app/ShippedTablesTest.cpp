// The tables the build packages: the game's loader accepts them through the search paths, the data
// check prints them, and they keep the promises of the tuning (docs/tuning.md).

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <engine/platform/FileUtils.h>

#include "TableTestSupport.h"
#include "app/DataCheck.h"
#include "common/StringUtils.h"

namespace {

using namespace tabletest;

// The folder is passed directly to the data check; the loader test reaches the same tables through
// the search paths set in the fixture.
const std::string SHIPPED_DATA = std::string(BRAKKMARCH_ASSETS_DIR) + "/res/data";

// Turns "0,1,2" into {0, 1, 2}, with duplicates collapsed. std::stoi throws on an entry that does
// not start with a number, so call it only on sets the loader has accepted.
std::set<int> symbols(const std::string& set) {
    std::set<int> out;
    for (const std::string& entry : split_string(set, ',')) out.insert(std::stoi(entry));
    return out;
}

class ShippedTablesTest : public ::testing::Test {
protected:
    // FileUtils is shared by the whole process. The old root is noted before anything changes, and
    // purge() comes before the new root and paths so that it does not undo them.
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedRoot = files.getDefaultResourceRootPath();
        files.purge();
        files.setDefaultResourceRootPath(BRAKKMARCH_ASSETS_DIR);
        files.addSearchPath("res");
        files.addSearchPath("res/data");
    }
    // Purges first and then sets the old root, so later tests do not find the shipped tables by
    // accident.
    void TearDown() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.purge();
        files.setDefaultResourceRootPath(savedRoot);
    }
    std::string savedRoot;
    // As a member it is destroyed after the test body, when the local controllers are gone, and
    // then drains the records the loader autoreleased.
    PoolDrain drain;
};

TEST_F(ShippedTablesTest, TheGamesLoaderAcceptsThemThroughTheSearchPaths) {
    LogLines quiet;
    TablesController game;
    game.readData();
    ASSERT_TRUE(game.dataLoaded()) << game.getDataError();
    EXPECT_TRUE(game.getDataError().empty());
    EXPECT_GE(game.stageList.size(), 12u);
    // Asserted and not merely expected, because the next line reaches for the item at index 5.
    ASSERT_EQ(game.itemList.size(), 12u);
    // Every buff starts at the price of that one item, so the prices have a single source in the
    // item table.
    for (int price : game.buffBasePrice) EXPECT_EQ(price, game.itemList.at(5)->getPrice());
    for (int j = 0; j < 5; ++j) EXPECT_GT(game.enemyScore[j], 0) << j;
}

TEST_F(ShippedTablesTest, TheCurveStartsGentleBringsWarlocksThenFatOrcsAndEndsEveryThirdStageWithAnAirship) {
    LogLines quiet;
    TablesController game;
    game.readData();
    ASSERT_TRUE(game.dataLoaded()) << game.getDataError();
    // The three symbols the thin orcs of the first three stages may ask for; a subset is fine, a
    // fourth symbol is not.
    const std::set<int> easiest{0, 1, 2};
    for (size_t i = 0; i < game.stageList.size(); ++i) {
        const StageData& s = *game.stageList.at(i);
        const int stage = static_cast<int>(i) + 1;
        // Compares two truth values, so it works both ways: stages 3, 6 and 9 must have an
        // airship, and stages 1, 2 and 4 must not. A duration of 0 means no airship.
        EXPECT_EQ(s.getAirshipAttackableDuration() > 0, stage % 3 == 0) << "stage " << stage;
        if (stage <= 3) {
            for (int symbol : symbols(s.getThinOrcGestureSet())) EXPECT_TRUE(easiest.count(symbol)) << "stage " << stage;
            // The interval counts orcs, so one larger than the number of orcs never comes due:
            // with 10 orcs an interval of 11 brings no warlock, while 10 still brings one.
            EXPECT_GT(s.getWarlockInterval(), s.getOrcNumber()) << "no warlock yet on stage " << stage;
            EXPECT_GT(s.getFatOrcInterval(), s.getOrcNumber()) << "no fat orc yet on stage " << stage;
        }
        // The characters of the later stages stay when the numbers are tuned: warlocks from stage 4,
        // fat orcs from stage 6.
        if (stage >= 4) {
            EXPECT_LE(s.getWarlockInterval(), s.getOrcNumber()) << "warlocks on stage " << stage;
        }
        // Stages 4 and 5 are left open for fat orcs: neither this check nor the one for the first
        // three stages covers them.
        if (stage >= 6) {
            EXPECT_LE(s.getFatOrcInterval(), s.getOrcNumber()) << "fat orcs on stage " << stage;
        }
        // An empty text means that the thing never appears. One of the three is enough, so a stage
        // may leave out two of them.
        const bool somethingToCatch = !s.getHelicopterInterval().empty() || !s.getMagicBallInterval().empty() ||
                                      !s.getMagicBottleInterval().empty();
        EXPECT_TRUE(somethingToCatch) << "stage " << stage;
    }
}

TEST_F(ShippedTablesTest, TheDataCheckPrintsTheTablesAsJson) {
    testing::internal::CaptureStdout();
    const int status = runDataCheck(SHIPPED_DATA);
    const std::string out = testing::internal::GetCapturedStdout();
    // Checked before parsing, because parse() throws on text that is not JSON. For the same reason
    // a stray line on stdout would fail this test.
    ASSERT_EQ(status, 0);
    const nlohmann::json tables = nlohmann::json::parse(out);
    EXPECT_GE(tables["stages"].size(), 12u);
    EXPECT_EQ(tables["stages"][0]["stageID"], 1);
    // Compared as a double. A float 0.3 widened to double is about 0.30000001 and would not be
    // equal, so the number must be printed in its short form.
    EXPECT_EQ(tables["stages"][0]["dropSpeedScale"], 0.3);
    EXPECT_TRUE(tables["stages"][0]["balloonCounts"].is_array());
    EXPECT_EQ(tables["items"].size(), 12u);
    EXPECT_EQ(tables["enemyScore"].size(), 6u);
    EXPECT_EQ(tables["buffBasePrice"][0], tables["items"][5]["price"]);
}

// Needs no search paths, since runDataCheck() gets the folder as an argument.
class DataCheckFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brakkmarch_check_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Runs the check on the folder, returns its status and hands the error output back through
    // err. Both captures are ended before returning, because GoogleTest allows only one capture
    // per stream at a time and a later call would clash with it.
    int check(std::string& err) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int status = runDataCheck(dir.string());
        const std::string out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(status == 0 || out.empty()) << "nothing is printed on stdout for bad data";
        return status;
    }
    std::filesystem::path dir;
    PoolDrain drain;
};

TEST_F(DataCheckFolderTest, AnEmptyFolderFailsNamingTheFirstFile) {
    std::string err;
    // This call also fills err, so it has to come before the search in the text.
    EXPECT_EQ(check(err), 1);
    EXPECT_NE(err.find("brakkmarch: stage1.ybd: record count: the file is missing"), std::string::npos) << err;
}

TEST_F(DataCheckFolderTest, ABrokenRecordFailsNamingItsField) {
    StageRecord bad = validStage(1);
    // Two symbols are too few for an airship, which needs at least 4. Everything else in the three
    // files is valid, so the error can only come from this field.
    bad.airshipGestureSet = "1,2";
    const Bytes files[3] = {stageFile({bad}), enemyFile(), itemFile()};
    // Same order as the array above: stage1 holds the stages, stage2 the enemies and stage3 the
    // items.
    const char* names[3] = {"stage1.ybd", "stage2.ybd", "stage3.ybd"};
    for (int i = 0; i < 3; ++i) {
        // The stream is a temporary and closes at the end of the statement, so the bytes are on
        // disk before the check runs.
        std::ofstream(dir / names[i], std::ios::binary)
            .write(reinterpret_cast<const char*>(files[i].data()), static_cast<std::streamsize>(files[i].size()));
    }
    std::string err;
    EXPECT_EQ(check(err), 1);
    EXPECT_NE(err.find("stage1.ybd: record 1 of 1, field airshipGestureSet: holds 2 symbols"), std::string::npos) << err;
}

}  // namespace
