// End to end: the built program records runs with --record and plays them back with --replay, and
// the game's whole state at the end (--final-state) comes out byte for byte the same. Records that
// are damaged or foreign are refused before anything of the game runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameVersion.h"
#include "support/ProgramInFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::ProgramRun;
using testsupport::readWholeFile;

/// A short play session for the remote interface: the start button, a wait until orcs come down, two
/// strokes, a touch sent event by event, the back key (whose question holds play) and the question's
/// close, after which play goes on.
const char* const PLAY_SESSION = "step 40\n"
                                 "tap Panel_1/Button_1\n"
                                 "step 400\n"
                                 "stroke 100,600 200,620 300,640 400,660 500,680\n"
                                 "step 30\n"
                                 "stroke 360,900 360,800 360,700 360,600\n"
                                 "down 200 300\nmove 210.5 310.25\nstep 2\nup 220 320\n"
                                 "key back\n"
                                 "step 20\n"
                                 "tap leaveLayer/close\n"
                                 "step 20\n"
                                 "quit\n";

// Records and replays are files in the test's own folder, and runs are compared through the state
// files they write at their end. Every command is a new process, so nothing carries over but those
// files and the save folder.
class ReplayProcessTest : public testsupport::ProgramInFolderTest {
protected:
    /// Records PLAY_SESSION on a save that has seen a launch before; the record is "run.record", the
    /// state at its end "recorded.json".
    void recordAPlaySession() {
        // This short first launch creates the save, so the recorded run starts from an existing
        // one and its record must carry that saved game along.
        ASSERT_EQ(brakkmarch("--headless --frames 5 --save-dir " + file("save")).exitCode, 0);
        // The fixed seed makes the session repeatable; the replay takes both seed and start from
        // the record, not from its own command line.
        const ProgramRun recorded = brakkmarch("--headless --remote --seed 42 --start play --save-dir " + file("save") +
                                                   " --record " + file("run.record") + " --final-state " +
                                                   file("recorded.json"),
                                               PLAY_SESSION);
        ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    }
};

TEST_F(ReplayProcessTest, ARemoteRunOnAUsedSaveReplaysHeadlessToTheSameFinalStateByteForByte) {
    recordAPlaySession();
    const std::string record = read("run.record");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the record opens with these four lines in this order.
    EXPECT_EQ(record.rfind(std::string("brakkmarch-record 1\nversion ") + GAME_VERSION + "\nseed 42\nstart play\n", 0), 0u)
        << record;
    EXPECT_NE(record.find("\nsave \"Money\" \""), std::string::npos) << "the saved game the run found is recorded";
    // The fractions sent by the session must survive in the record; rounded coordinates would
    // replay a slightly different touch.
    EXPECT_NE(record.find(" move 0 210.5 310.25\n"), std::string::npos) << record;
    EXPECT_NE(record.find(" keydown back\n"), std::string::npos) << record;
    const json recorded = json::parse(read("recorded.json"));
    // With an empty field the seed would have little to influence, and the comparison with another
    // seed further down would prove less.
    ASSERT_FALSE(recorded["objects"].empty()) << "orcs are on the field: their places and symbols come from the seed";

    const ProgramRun replayed = brakkmarch("--headless --replay " + file("run.record") + " --final-state " +
                                           file("replayed.json"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    // The replay gets no frame count of its own, so the expected number is taken from the state
    // that the recorded run wrote.
    EXPECT_EQ(replayed.lines, (std::vector<std::string>{"frames=" + recorded["frame"].dump() + " status=3 scene=MainInterface"}));
    EXPECT_EQ(read("replayed.json"), read("recorded.json"));
    EXPECT_FALSE(fs::exists(dir / "data-home")) << "a replay plays on a scratch save, never on the player's";

    // The same input from another seed is another run: the comparison above can tell them apart.
    std::string otherSeed = record;
    // "seed 42\n" is 8 characters long, and its first occurrence is the header line. Everything
    // else in the record stays as it was, so only the seed can cause a difference.
    otherSeed.replace(otherSeed.find("seed 42\n"), 8, "seed 43\n");
    write("other-seed.record", otherSeed);
    ASSERT_EQ(brakkmarch("--headless --replay " + file("other-seed.record") + " --final-state " + file("other.json")).exitCode, 0);
    EXPECT_NE(read("other.json"), read("recorded.json"));
}

TEST_F(ReplayProcessTest, AReplayRunsAsLongAsItsRecordAndShowsTheLeaveQuestionTheRecordedRunWasAsked) {
    // On the title the back key asks whether to leave, with the game's own dialog; the remote client did
    // not answer, so that run went on. Its replay must ask too, not end at the question as a plain
    // headless run would.
    const ProgramRun recorded = brakkmarch("--headless --remote --save-dir " + file("save") + " --record " +
                                               file("title.record") + " --final-state " + file("recorded.json"),
                                           "key back\nstep 30\nquit\n");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    // The key arrives before any step, so both of its events carry frame 0. The 30 frames that
    // follow hold no event and show up only in the `end` line.
    EXPECT_NE(read("title.record").find("\n0 keydown back\n0 keyup back\nend 30\n"), std::string::npos)
        << read("title.record");

    const ProgramRun replayed = brakkmarch("--headless --replay " + file("title.record") + " --final-state " +
                                           file("replayed.json"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(replayed.lines, (std::vector<std::string>{"frames=30 status=4 scene=Cover"}));
    // The state file lists the confirm button, which shows that the recorded run ended with the
    // question still open.
    EXPECT_NE(read("recorded.json").find("leaveLayer/confirm"), std::string::npos) << "the question is open at the end";
    EXPECT_EQ(read("replayed.json"), read("recorded.json"));

    // A plain headless run records too, and its replay stops where it stopped.
    ASSERT_EQ(brakkmarch("--headless --frames 45 --save-dir " + file("save2") + " --record " + file("plain.record")).exitCode, 0);
    // No event needs to come near the last frame: the `end` line alone tells the replay to run 45
    // frames.
    EXPECT_NE(read("plain.record").find("\nend 45\n"), std::string::npos);
    EXPECT_EQ(brakkmarch("--headless --replay " + file("plain.record")).lines,
              (std::vector<std::string>{"frames=45 status=4 scene=Cover"}));
}

TEST_F(ReplayProcessTest, DamagedOrForeignRecordsAreRefusedNamingTheLineBeforeAnythingRuns) {
    recordAPlaySession();
    const std::string good = read("run.record");
    std::string otherVersion = good;
    // Only the version in the header is replaced, so the record is otherwise sound and the version
    // must be the reason for the refusal.
    otherVersion.replace(otherVersion.find(GAME_VERSION), std::string(GAME_VERSION).size(), "0.0.1");
    std::string backwards = good;
    // The new line goes in just before the `end` line. Its frame 3 lies far behind the session's
    // last events, which come after more than 440 steps.
    backwards.insert(backwards.find("\nend "), "\n3 down 0 1 2");
    // The record ends with a line break, so the added event forms a line of its own after `end`.
    std::string afterTheEnd = good + "500 up 0 1 2\n";
    std::string badNumber = good;
    // The replaced text is 14 characters long, both spaces included. The new number has a capital
    // letter O where the zero was, so a reader that stopped at the first bad character would take
    // it for 21.
    badNumber.replace(badNumber.find(" move 0 210.5 "), 14, " move 0 21O.5 ");
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // The picture's bytes contain zeros, so its length of 16 is given explicitly; otherwise the
    // string would stop at the first zero. The shortened record is cut just after a line break
    // past its middle, so its last line is whole and only the `end` line is lacking.
    const Case cases[] = {
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1: this is no brakkmarch-record file"},
        {"cut short", good.substr(0, good.find('\n', good.size() / 2) + 1), "the record stops without its 'end' line"},
        {"another version", otherVersion, "line 2: the record is of version 0.0.1 of the game"},
        {"frames backwards", backwards, "frames never go backwards"},
        {"an event after the end", afterTheEnd, "nothing may follow the 'end' line"},
        {"a bad number", badNumber, "the x of a touch must be a finite number, not '21O.5'"},
    };
    for (const Case& c : cases) {
        write("damaged.record", c.text);
        const ProgramRun result = brakkmarch("--headless --replay " + file("damaged.record") + " --final-state " +
                                             file("damaged.json"));
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_TRUE(result.lines.empty()) << c.what << ": no frames ran";
        const std::string expected = "brakkmarch: " + (dir / "damaged.record").string() + ": ";
        // The message must be the first thing on standard error and must name the file, so no log
        // line may come before it.
        EXPECT_EQ(result.errors.rfind(expected, 0), 0u) << c.what << ": " << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.what << ": " << result.errors;
        // The game's log lines contain "D/", so finding none shows that the refusal came before
        // the game started.
        EXPECT_EQ(result.errors.find("D/"), std::string::npos) << c.what << ": the game never started";
        EXPECT_FALSE(fs::exists(dir / "damaged.json")) << c.what;
    }
}

TEST_F(ReplayProcessTest, AReplayPlaysOnlyWithTheTablesItWasRecordedWith) {
    // The tables are copied so that the test can rename their folder later without touching the
    // real ones.
    for (const char* table : {"stage1.ybd", "stage2.ybd", "stage3.ybd"}) {
        fs::create_directories(dir / "tables");
        fs::copy_file(fs::path(BRAKKMARCH_TABLES_DIR) / table, dir / "tables" / table);
    }
    ASSERT_EQ(brakkmarch("--headless --frames 120 --start play --data " + file("tables") + " --save-dir " + file("save") +
                         " --record " + file("data.record") + " --final-state " + file("recorded.json"))
                  .exitCode,
              0);
    const std::string record = read("data.record");
    // The folder is recorded as an absolute path, so a replay finds it from any working directory.
    EXPECT_NE(record.find("\ndata " + fs::absolute(dir / "tables").string() + "\n"), std::string::npos) << record;
    ASSERT_EQ(brakkmarch("--headless --replay " + file("data.record") + " --final-state " + file("replayed.json")).exitCode, 0);
    EXPECT_EQ(read("replayed.json"), read("recorded.json"));

    // The tables moved: --data says where they are now, and they must still be the same tables.
    fs::rename(dir / "tables", dir / "moved");
    const ProgramRun gone = brakkmarch("--headless --replay " + file("data.record"));
    EXPECT_EQ(gone.exitCode, 1);
    // Counts the line breaks up to and including the one just before "data " and adds one. If four
    // lines come before it, that makes 4 + 1 = 5, the line's number counted from 1.
    const size_t dataLine = size_t(std::count(record.begin(), record.begin() + long(record.find("\ndata ")) + 1, '\n')) + 1;
    EXPECT_NE(gone.errors.find((dir / "data.record").string() + ": line " + std::to_string(dataLine) +
                               ": the tables folder " + fs::absolute(dir / "tables").string()),
              std::string::npos)
        << "the refusal names the record and its data line: " << gone.errors;
    EXPECT_NE(gone.errors.find("not a folder"), std::string::npos) << gone.errors;
    // The record still names the old folder, so this run succeeds only because --data takes
    // precedence over it.
    ASSERT_EQ(brakkmarch("--headless --replay " + file("data.record") + " --data " + file("moved") + " --final-state " +
                         file("moved.json"))
                  .exitCode,
              0);
    EXPECT_EQ(read("moved.json"), read("recorded.json"));

    // "\ntables " is 8 characters long, so this is the position of the first character of the
    // fingerprint.
    const size_t fingerprint = record.find("\ntables ") + 8;
    std::string otherTables = record;
    // Exactly 16 characters are exchanged, so the line keeps its form and is refused for its
    // value, not for its syntax. The folder given is the right one, which leaves the fingerprint
    // as the only mismatch.
    otherTables.replace(fingerprint, 16, "0000000000000000");
    write("other-tables.record", otherTables);
    const ProgramRun refused = brakkmarch("--headless --replay " + file("other-tables.record") + " --data " +
                                          file("moved") + " --final-state " + file("refused.json"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("the record was played with other tables (fingerprint 0000000000000000"),
              std::string::npos)
        << refused.errors;
    EXPECT_TRUE(refused.lines.empty()) << "not one frame ran";
    EXPECT_FALSE(fs::exists(dir / "refused.json"));
}

TEST_F(ReplayProcessTest, OptionsThatWouldChangeAReplayedRunAreRefused) {
    // This record is never created. The options must be refused before the file is opened, or the
    // error would be about the missing file.
    const std::string replay = "--headless --replay " + file("any.record") + " ";
    const std::pair<std::string, std::string> cases[] = {
        {"--remote", "--remote does not apply"},
        {"--seed 3", "--seed and --start do not apply"},
        {"--start play", "--seed and --start do not apply"},
        {"--frames 10", "--frames does not apply"},
        {"--save-dir " + file("save"), "--save-dir does not apply"},
        {"--record " + file("again.record"), "--replay and --record do not go together"},
    };
    for (const auto& [option, message] : cases) {
        const ProgramRun result = brakkmarch(replay + option);
        // Wrong use of the options exits with 2; a record that cannot be played exits with 1, as
        // in the tests above.
        EXPECT_EQ(result.exitCode, 2) << option;
        EXPECT_NE(result.errors.find(message), std::string::npos) << option << ": " << result.errors;
    }
    const ProgramRun version = brakkmarch("--version");
    EXPECT_EQ(version.lines, (std::vector<std::string>{std::string("brakkmarch ") + GAME_VERSION}));
}

TEST_F(ReplayProcessTest, ARecordGoesInPlaceOnlyWhenItsRunHasEnded) {
    const ProgramRun nowhere = brakkmarch("--headless --frames 10 --save-dir " + file("save") + " --record " +
                                          file("no/such/folder/run.record"));
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_TRUE(nowhere.lines.empty()) << "the run does not start when its record cannot be written";
    EXPECT_NE(nowhere.errors.find("--record: cannot create a file beside"), std::string::npos) << nowhere.errors;

    // Killed in the middle of a long run: no record under the name, only the unfinished one beside it.
    const ProgramRun killed = testsupport::runProgram(
        "timeout -s KILL 3 '" BRAKKMARCH_PROGRAM "' --headless --frames 100000000 --save-dir " + file("save") +
            " --record " + file("long.record"),
        "", dir);
    EXPECT_NE(killed.exitCode, 0);
    EXPECT_FALSE(fs::exists(dir / "long.record"));
    bool unfinishedLeft = false;
    // The dot at the end of the prefix matters: it matches names such as "long.record.x" but not
    // "long.record" itself, which must not exist.
    for (const auto& entry : fs::directory_iterator(dir))
        unfinishedLeft |= entry.path().filename().string().rfind("long.record.", 0) == 0;
    EXPECT_TRUE(unfinishedLeft);
}

}  // namespace
