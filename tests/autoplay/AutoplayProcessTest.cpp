// The built program with --autoplay: the same seed gives the same summary file byte for byte, a
// headless run without --frames plays one play-through and stops, the memory log, and the options it
// refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "support/ProgramInFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::ProgramRun;
using testsupport::readWholeFile;

using AutoplayProcessTest = testsupport::ProgramInFolderTest;

/// Sets the coins of the saved game in `folder` as a player's spending would have left them.
void setStoredCoins(const fs::path& folder, int coins) {
    // Call it between two runs of the program, once a first run has created the save. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "UserDefault.sqlite").c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE data SET value = " + std::to_string(coins) + " WHERE key = 'Money'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // An UPDATE that matches no row still returns SQLITE_OK, so only the count of changed rows
    // shows that the coins were really set.
    EXPECT_EQ(sqlite3_changes(db), 1) << "the save holds its coins";
    sqlite3_close(db);
}

TEST_F(AutoplayProcessTest, TwoRunsWithTheSameSeedWriteTheSameSummaryByteForByte) {
    for (const char* name : {"first", "second"}) {
        // Each run has its own save folder. With a shared one the second would start from what the
        // first had saved, and the summaries could differ despite the same seed.
        const ProgramRun run = brakkmarch(std::string("--headless --autoplay --skill good --seed 8 --frames 15000 --save-dir ") +
                                          file(std::string(name) + "-save") + " --summary " + file(std::string(name) + ".json"));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
    }
    // Compares the text, not the parsed values, so the order of the keys and the way numbers are
    // written count too.
    EXPECT_EQ(read("first.json"), read("second.json"));
    const json summary = json::parse(read("first.json"));
    EXPECT_EQ(summary["frames"], 15000);
    // Two runs in which nothing happened would also match, so these checks make sure that the
    // compared run really played.
    EXPECT_GE(summary["stagesCleared"].get<int>(), 2);
    EXPECT_EQ(summary["runsStarted"], 1);
    EXPECT_GT(summary["strokesRecognized"].get<int>(), 0);
    EXPECT_LE(summary["strokesRecognized"], summary["strokesDrawn"]);
    for (const auto& [key, value] : summary.items()) {
        // Floating-point numbers, strings, booleans and nulls fail here. The loop looks at the
        // top-level values; objects and arrays pass as they are.
        EXPECT_TRUE(value.is_number_integer() || value.is_object() || value.is_array()) << key << " holds whole numbers only";
    }
}

TEST_F(AutoplayProcessTest, WithoutFramesAHeadlessAutoplayRunEndsWithItsPlayThrough) {
    // A save down to 500 coins: no props, no revival, one defeat ends the run.
    ASSERT_EQ(brakkmarch("--headless --frames 5 --save-dir " + file("save")).exitCode, 0);
    setStoredCoins(dir / "save", 500);
    // There is no --frames here, so exit code 0 and a written summary show that the program
    // stopped by itself.
    const ProgramRun run = brakkmarch("--headless --autoplay --skill novice --seed 3 --start play --save-dir " + file("save") +
                                      " --summary " + file("summary.json"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const json summary = json::parse(read("summary.json"));
    EXPECT_EQ(summary["runsBanked"], 1);
    EXPECT_EQ(summary["defeats"], 1);
    EXPECT_EQ(summary["revives"], 0);
    // Parsed objects compare by key, so the order of the props does not matter here, unlike in the
    // byte for byte comparison above.
    EXPECT_EQ(summary["propsUsed"], json({{"blackHole", 0}, {"fire", 0}, {"shield", 0}}));
    EXPECT_LT(summary["frames"].get<int>(), 216000);
    EXPECT_GT(summary["coinsBanked"].get<int>(), 0);
}

TEST_F(AutoplayProcessTest, TheMemoryLogWritesTheFrameAndTheMemoryEveryNFrames) {
    const ProgramRun run = brakkmarch("--headless --autoplay --frames 1000 --log-memory 300 --save-dir " + file("save"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The log is read from the error output. The groups are the frame, the memory held now and the
    // peak, in that order.
    const std::regex line(R"(MEMORY frame=(\d+) rss_kb=(\d+) peak_kb=(\d+))");
    std::vector<int> frames;
    for (std::sregex_iterator it(run.errors.begin(), run.errors.end(), line), end; it != end; ++it) {
        frames.push_back(std::stoi((*it)[1]));
        EXPECT_GT(std::stol((*it)[2]), 0);
        EXPECT_GE(std::stol((*it)[3]), std::stol((*it)[2])) << "the peak is at least what is held now";
    }
    // With 1000 frames and a step of 300 the lines fall on the multiples 300, 600 and 900: none at
    // frame 0 and none for the last 100 frames.
    EXPECT_EQ(frames, (std::vector<int>{300, 600, 900}));
}

TEST_F(AutoplayProcessTest, OptionsThatDoNotFitAreRefusedBeforeAnythingRuns) {
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--headless --skill good", "needs --autoplay"},
        {"--headless --autoplay --skill expert", "novice, good or perfect"},
        {"--headless --remote --autoplay", "--autoplay does not go with it"},
        {"--headless --autoplay --log-memory 0", "1 or more"},
        {"--headless --summary", "needs a value"},
    };
    // The cases name no save folder, as each should be refused before one is needed. Exit code 2
    // stands for refused options, and the text must tell which rule was broken.
    for (const auto& c : cases) {
        const ProgramRun run = brakkmarch(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << c.arguments << ": " << run.errors;
    }
}

TEST_F(AutoplayProcessTest, ASummaryThatCannotBeWrittenFailsTheRun) {
    // The options themselves are valid, but the summary's folder does not exist and the program is
    // not expected to create it. Hence exit code 1, not the 2 of a refused option, with an error
    // that names --summary.
    const ProgramRun run = brakkmarch("--headless --frames 10 --save-dir " + file("save") + " --summary " + file("no-such-folder/summary.json"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("--summary"), std::string::npos) << run.errors;
}

}  // namespace
