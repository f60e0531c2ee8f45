// An autoplay run records like any other, since its touches go through the input queue, and its
// record replays, without the player, to the same summary and the same final state byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ProgramInFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;
using testsupport::readWholeFile;

using AutoplayReplayTest = testsupport::ProgramInFolderTest;

TEST_F(AutoplayReplayTest, AnAutoplayRunFromAFirstLaunchReplaysHeadlessToTheSameSummaryAndState) {
    // The save folder is new, which makes this a first launch. All four outputs come from this one
    // run, so the record, the summary and the state describe the same 9000 frames.
    const ProgramRun recorded =
        brakkmarch("--headless --autoplay --skill novice --seed 31 --frames 9000 --save-dir " + file("save") + " --record " +
                   file("run.record") + " --summary " + file("recorded-summary.json") + " --final-state " + file("recorded.json"));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    const nlohmann::json summary = nlohmann::json::parse(read("recorded-summary.json"));
    ASSERT_EQ(summary["frames"], 9000);
    // Without a stroke the comparison below would hold for an idle game as well.
    ASSERT_GT(summary["strokesDrawn"].get<int>(), 0) << "the player played";
    EXPECT_NE(read("run.record").find(" down 0 "), std::string::npos) << "its touches are in the record";

    // Neither seed, skill nor save folder is passed here: whatever the run depends on has to come
    // from the record.
    const ProgramRun replayed = brakkmarch("--headless --replay " + file("run.record") + " --summary " + file("replayed-summary.json") +
                                           " --final-state " + file("replayed.json"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(read("replayed-summary.json"), read("recorded-summary.json"));
    EXPECT_EQ(read("replayed.json"), read("recorded.json"));
}

TEST_F(AutoplayReplayTest, AReplayCannotAlsoRunTheAutoplayPlayer) {
    // Makes a valid record first, so the refusal below is about the pair of options and not about
    // the file. Exit code 2 stands for options that can't be used, where a refused record gives 1.
    ASSERT_EQ(brakkmarch("--headless --frames 5 --save-dir " + file("save") + " --record " + file("run.record")).exitCode, 0);
    const ProgramRun refused = brakkmarch("--headless --replay " + file("run.record") + " --autoplay");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.errors.find("--autoplay does not apply"), std::string::npos) << refused.errors;
}

}  // namespace
