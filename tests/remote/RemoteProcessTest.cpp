// End to end: the built `brakkmarch --headless --remote`, fed a script on its standard input. Every
// command gets exactly one JSON line on standard output, logs stay on standard error, and the run ends
// with exit 0 at `quit` or at the end of the input.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/TempDirectory.h"
#include "support/ProgramRun.h"

namespace {

using nlohmann::json;

using testsupport::ProgramRun;

// Each run starts a separate process, and all runs of one test share a save folder inside the
// test's own temporary directory. What one run saves is therefore there for the next unless the
// test removes it.
class RemoteProcessTest : public ::testing::Test {
protected:
    /// Runs the program with `arguments` (after --headless --save-dir) and `script` as its input.
    ProgramRun run(const std::string& arguments, const std::string& script) {
        // The program and save paths are quoted for the shell, while `arguments` is appended bare
        // so that it can hold several options; a path inside it needs its own quotes.
        return testsupport::runProgram(std::string("'") + BRAKKMARCH_PROGRAM + "' --headless --save-dir '" +
                                           (dir / "save").string() + "' " + arguments,
                                       script, dir);
    }

    // Must stay declared before `dir`, which is initialised from it; members are built in the
    // order of their declaration.
    engine::testing::TempDirectory folder;
    const std::filesystem::path dir = folder.path();
};

TEST_F(RemoteProcessTest, EachCommandIsAnsweredWithOneJsonLineAndTheEndOfInputEndsTheRunWithExitZero) {
    // Six commands and no `quit`, so the end of the input has to end the run. Two of them are
    // wrong on purpose, an unknown command and a malformed number, and each must still get its
    // line.
    const ProgramRun result = run("--remote", "state\nfly away\nstep 3\ndown 100 200\nstroke 10,10 20,20\nstep 1x\n");
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // An ASSERT, because the checks below index the answers by command.
    ASSERT_EQ(result.lines.size(), 6u) << result.errors;
    std::vector<json> answers;
    for (const std::string& line : result.lines) answers.push_back(json::parse(line));
    EXPECT_EQ(answers[0]["frame"], 0);
    EXPECT_EQ(answers[0]["status"], 4);
    EXPECT_EQ(answers[0]["scene"], "Cover");
    EXPECT_TRUE(answers[1]["error"].is_string());
    EXPECT_EQ(answers[2]["frame"], 3);
    EXPECT_EQ(answers[3], json({{"ok", true}}));
    // The frame was 3 after `step 3`, `down` ran none, and the stroke of two points ran two more:
    // 3 + 2 = 5.
    EXPECT_EQ(answers[4]["frame"], 5);
    EXPECT_TRUE(answers[5]["error"].is_string());
    EXPECT_NE(result.errors.find("D/DATA:"), std::string::npos) << "the game's log lines go to standard error";
}

TEST_F(RemoteProcessTest, QuitAnswersAndEndsTheRunAtOnce) {
    const ProgramRun result = run("--remote --start play", "step 1\nquit\nstate\n");
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // Three commands were sent, but `state` comes after `quit` and gets no answer.
    ASSERT_EQ(result.lines.size(), 2u) << "nothing after quit is read";
    EXPECT_EQ(json::parse(result.lines[0])["scene"], "MainInterface");
    EXPECT_EQ(json::parse(result.lines[0])["status"], 3);
    EXPECT_EQ(json::parse(result.lines[1]), json({{"ok", true}}));
}

TEST_F(RemoteProcessTest, TheBackKeyAsksWithTheGamesOwnDialogWhichTheClientTapsAndOnlyItsConfirmEndsTheRun) {
    // Nine commands, seven answers: the tap on confirm is the seventh, and the `step 1` and
    // `state` after it go unanswered. Answers 1, 3 and 5 are the states after each `step`, which
    // the checks below read.
    const ProgramRun result = run("--remote", "key back\nstep 5\ntap leaveLayer/close\nstep 5\nkey back\nstep 1\n"
                                              "tap leaveLayer/confirm\nstep 1\nstate\n");
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    ASSERT_EQ(result.lines.size(), 7u) << "nothing after the confirm is answered: the run has ended";
    // The question counts as open only when both of its buttons are listed.
    auto asks = [](const json& state) {
        const json& buttons = state["buttons"];
        return std::find(buttons.begin(), buttons.end(), "leaveLayer/confirm") != buttons.end() &&
               std::find(buttons.begin(), buttons.end(), "leaveLayer/close") != buttons.end();
    };
    const json asked = json::parse(result.lines[1]);
    EXPECT_EQ(asked["frame"], 5) << "the game plays on while it asks";
    EXPECT_TRUE(asks(asked)) << asked.dump();
    EXPECT_FALSE(asks(json::parse(result.lines[3]))) << "the close takes the question away";
    EXPECT_EQ(json::parse(result.lines[3])["status"], 4) << "and the title stays";
    EXPECT_TRUE(asks(json::parse(result.lines[5]))) << "the key asks again";
}

TEST_F(RemoteProcessTest, TheSameSeedAndInputGiveTheSameAnswers) {
    const std::string script = "step 10\nstroke 100,600 300,620 500,640\nstep 50\nstate\n";
    const ProgramRun first = run("--remote --seed 42 --start play", script);
    // Both from a fresh save: a first launch holds other coins than a later one, and the state says so.
    std::filesystem::remove_all(dir / "save");
    const ProgramRun second = run("--remote --seed 42 --start play", script);
    EXPECT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_EQ(first.lines.size(), 4u);
    // The answers are compared as text, so even a difference in formatting or key order would
    // fail.
    EXPECT_EQ(first.lines, second.lines);
}

TEST_F(RemoteProcessTest, ABadDataFolderIsAClearErrorWithExitOneAndNothingOnStandardOutput) {
    std::filesystem::create_directories(dir / "tables");
    // The temporary stream closes at the end of this statement, so the junk is on disk before the
    // program starts.
    std::ofstream(dir / "tables" / "stage1.ybd") << "junk";
    // The same refusal is expected with the remote interface and in a plain headless run.
    for (const std::string mode : {"--remote", "--frames 5"}) {
        const ProgramRun result = run(mode + " --data '" + (dir / "tables").string() + "'", "state\n");
        EXPECT_EQ(result.exitCode, 1) << mode;
        EXPECT_TRUE(result.lines.empty()) << mode;
        EXPECT_NE(result.errors.find("brakkmarch: stage1.ybd:"), std::string::npos) << result.errors;
    }
}

TEST_F(RemoteProcessTest, TheLaunchOptionsWorkInAPlainHeadlessRunToo) {
    const ProgramRun played = run("--frames 3 --seed 7 --start play --data '" BRAKKMARCH_TABLES_DIR "'", "");
    EXPECT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_EQ(played.lines, (std::vector<std::string>{"frames=3 status=3 scene=MainInterface"}));

    const ProgramRun refused = run("--remote --frames 3", "");
    // Options that contradict each other exit with 2, whereas the unusable data folder above exits
    // with 1.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.errors.find("--frames and the screenshots do not apply"), std::string::npos) << refused.errors;
}

}  // namespace
