// A touch the game saw cancelled (the window lost focus mid-stroke, the autoplay handed the game back)
// is part of the run: its record holds the cancel and the replay plays it, so the stroke is dropped
// there too and the lift that follows it lifts nothing.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/ProgramInFolder.h"

namespace {

using nlohmann::json;
using testsupport::ProgramRun;

class CancelledTouchReplayTest : public testsupport::ProgramInFolderTest {};

TEST_F(CancelledTouchReplayTest, ARunWithACancelledStrokeReplaysToTheSameSummary) {
    ASSERT_EQ(brakkmarch("--headless --frames 5 --save-dir " + file("save")).exitCode, 0);
    // A whole stroke, then one cut off by a cancel and a lift after it at the same place: had the cancel
    // been lost, that lift would end the stroke and the field would take it.
    const std::string session = "step 40\n"
                                "tap Panel_1/Button_1\n"
                                "step 400\n"
                                "stroke 100,600 200,600 300,600 400,600 500,600\n"
                                "step 30\n"
                                "down 100 700\nstep 1\nmove 200 700\nstep 1\nmove 300 700\nstep 1\n"
                                "move 400 700\nstep 1\nmove 500 700\nstep 1\n"
                                "cancel 500 700\nstep 1\nup 500 700\nstep 30\n"
                                "quit\n";
    const ProgramRun recorded = brakkmarch("--headless --remote --seed 42 --start play --save-dir " + file("save") +
                                               " --record " + file("cancel.record") + " --summary " + file("recorded.json"),
                                           session);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    EXPECT_NE(read("cancel.record").find(" cancel 0 500 700\n"), std::string::npos) << "the record holds the cancel";
    const json summary = json::parse(read("recorded.json"));
    ASSERT_EQ(summary["strokesDrawn"], 1) << "the cancelled stroke is not the field's: " << summary.dump();

    const ProgramRun replayed = brakkmarch("--headless --replay " + file("cancel.record") + " --summary " + file("replayed.json"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(read("replayed.json"), read("recorded.json"));
}

}  // namespace
