/*
 * Checks that a run's input ends up in a file complete or not at all. The recorder is opened on a
 * path, started with a header and the director's input queue, which it then observes, and finished
 * with the frame count; only finish makes the file appear under its name. Until then the text goes
 * to a temporary file beside it, so a recorder destroyed early or a killed process cannot damage
 * an earlier record. The last test checks the same promise for writeFileAtomically.
 */
#include "engine/platform/InputRecorder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "platform/TempDirectory.h"
#include "support/EngineTestFixture.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;
namespace fs = std::filesystem;

const RecordFormat FORMAT{"game-record", 1};

std::string readAll(const fs::path& file) {
    // Binary mode keeps the bytes as they are, so the comparisons also cover line ends.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The names in `folder`, to see what a writer left behind.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order; sorting lets the tests compare against a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

class InputRecorderTest : public testing::EngineTestFixture {
protected:
    // Must stay above path, whose initializer reads it: members are initialized in the order they
    // are declared.
    testing::TempDirectory folder;
    const std::string path = (folder.path() / "run.record").string();
};

TEST_F(InputRecorderTest, TheRecordHoldsTheHeaderAndEveryDispatchedEventWithItsFrame) {
    std::string error;
    InputRecorder recorder;
    ASSERT_TRUE(recorder.open(path, error)) << error;
    recorder.start(FORMAT, {{"seed", "42"}, {"start", "play"}}, director().getInputQueue());
    // Runs frames 0 and 1, so the touch pushed next is dispatched in frame 2 and recorded with
    // that number.
    stepFrames(2);
    director().getInputQueue().push(InputEvent::touch(Kind::TOUCH_BEGAN, 0, Vec2(100, 200.25f)));
    stepFrames(1);
    director().getInputQueue().push(InputEvent::touch(Kind::TOUCH_ENDED, 0, Vec2(100, 200.25f)));
    director().getInputQueue().push(InputEvent::keyPressed(KeyCode::KEY_BACK));
    // Runs frames 3 to 5. The release and the key press are both dispatched in frame 3, and the
    // total becomes 2 + 1 + 3 = 6, the number on the end line.
    stepFrames(3);
    // Pushed after the last frame, so it is never dispatched; the record follows what the game
    // received, not what was queued.
    director().getInputQueue().push(InputEvent::keyReleased(KeyCode::KEY_BACK));  // never reaches the game
    EXPECT_FALSE(fs::exists(path)) << "no record under its name while the run goes on";
    ASSERT_TRUE(recorder.finish(director().getTotalFrames(), error)) << error;
    EXPECT_FALSE(director().getInputQueue().hasObserver());

    EXPECT_EQ(readAll(path),
              "game-record 1\nseed 42\nstart play\n2 down 0 100 200.25\n3 up 0 100 200.25\n3 keydown back\nend 6\n");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"run.record"}) << "no temporary file is left";

    // Reads the file back with the same format, so that writer and reader are held to one syntax.
    std::istringstream in(readAll(path));
    const std::optional<InputRecord> back = readInputRecord(in, FORMAT, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->events.size(), 3u);
}

TEST_F(InputRecorderTest, ARunThatNeverFinishesLeavesNoRecordAndAnOldOneUntouched) {
    folder.write("run.record", "the record of an earlier run\n");
    std::string error;
    {
        // Leaving the block destroys the recorder without finish. It must then detach from the
        // queue, which outlives it, and remove its temporary file.
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path, error)) << error;
        recorder.start(FORMAT, {}, director().getInputQueue());
        director().getInputQueue().push(InputEvent::keyPressed(KeyCode::KEY_BACK));
        stepFrames(1);
    }
    EXPECT_FALSE(director().getInputQueue().hasObserver());
    EXPECT_EQ(readAll(path), "the record of an earlier run\n");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"run.record"});
}

TEST_F(InputRecorderTest, AKilledWriterLeavesOnlyItsTemporaryFileNeverAHalfRecordUnderTheName) {
    // A real process is needed here: SIGKILL runs no destructors, so no cleanup code can remove
    // the temporary file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile file;
        std::string ignored;
        // The child leaves through _exit so that it does not return into the test framework or run
        // the parent's exit handlers.
        if (!file.open(path, ignored)) ::_exit(2);
        file.write("game-record 1\n0 down 0 1 2\n");
        ::kill(::getpid(), SIGKILL);  // killed in the middle of the run, before the end line
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if the child exited by itself, with 2 for a failed open or 3 if it got past the kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(fs::exists(path));
    const std::vector<std::string> left = namesIn(folder.path());
    ASSERT_EQ(left.size(), 1u);
    // rfind with position 0 tests for a prefix: the leftover is named after the record plus a
    // further suffix.
    EXPECT_EQ(left[0].rfind("run.record.", 0), 0u) << left[0];
}

TEST_F(InputRecorderTest, AFolderThatCannotTakeTheRecordIsReportedBeforeTheRun) {
    std::string error;
    InputRecorder recorder;
    // The parent folders do not exist, and open already fails on that, before any frame is played.
    EXPECT_FALSE(recorder.open((folder.path() / "no" / "such" / "run.record").string(), error));
    EXPECT_NE(error.find("cannot create a file beside"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(AtomicFileTest, ACommitReplacesTheOldFileWholeAndAFailedOneLeavesItAlone) {
    testing::TempDirectory folder;
    const std::string path = folder.write("state.json", "old");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "new state", error)) << error;
    EXPECT_EQ(readAll(path), "new state");

    // The rename cannot put a file where a folder stands: the commit fails and cleans up.
    const std::string folderInTheWay = (folder.path() / "taken").string();
    fs::create_directories(fs::path(folderInTheWay) / "inside");
    EXPECT_FALSE(writeFileAtomically(folderInTheWay, "x", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // Lists the top level only, so a temporary file left by the failed write would appear as a
    // third name.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"state.json", "taken"}));
}

}  // namespace
}  // namespace engine
