// The desktop host's command line: a line that cannot mean one thing is refused with exit status 2 and
// a message that says what is wrong, before anything of the game runs or any file is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ProgramInFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;

// Starts the program itself once for each command line and judges it from outside, by its exit
// code, its error text, its printed lines and the files in the test's folder. A table of bad lines
// must each be refused without leaving a trace, and one good line must write its picture.
class HostCommandLineTest : public testsupport::ProgramInFolderTest {};

TEST_F(HostCommandLineTest, BadCommandLinesAreRefusedBeforeAnythingRuns) {
    // Each text is only a part of the expected message. In the --help -h case the short form
    // counts as the same option and is reported under its long name.
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {"--headless --seed 1 --seed 2", "--seed is given twice"},
        {"--headless --frames 10 --frames 10", "--frames is given twice"},
        {"--headless --headless", "--headless is given twice"},
        {"--help -h", "--help is given twice"},
        {"--headless --screenshot " + file("last.jpg"), "ends in .png"},
        {"--headless --frames 3x", "--frames takes a whole number"},
        {"--headless --seed -1", "--seed takes a whole number of seconds"},
        {"--headless --start title", "--start takes 'play'"},
        {"--window-size 80x100", "--window-size takes WIDTHxHEIGHT"},
        {"--headless --summary", "--summary needs a value"},
        {"--remote", "--remote needs --headless"},
        {"--headless --fast", "unknown argument '--fast'"},
        {"--demo " + file("demo") + " --start play", "--demo plays by itself on a scratch save"},
    };
    for (const auto& c : cases) {
        // The save folder is named in every run, so a run that got past its arguments could create
        // it; the check after the loop covers all the cases at once.
        const ProgramRun run = brakkmarch("--save-dir " + file("save") + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << c.arguments << ": " << run.errors;
        EXPECT_TRUE(run.lines.empty()) << c.arguments << ": nothing ran";
    }
    EXPECT_FALSE(fs::exists(dir / "last.jpg")) << "no PNG data went into a .jpg file";
    EXPECT_FALSE(fs::exists(dir / "save")) << "not even the save folder was made";
}

TEST_F(HostCommandLineTest, APictureNamedInAnyCaseOfPngIsWritten) {
    // Two frames are enough for a picture to exist. The ending is compared without regard to case,
    // while .jpg is refused above.
    const ProgramRun run = brakkmarch("--headless --frames 2 --save-dir " + file("save") + " --screenshot " + file("last.PNG"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GT(fs::file_size(dir / "last.PNG"), 0u);
}

}  // namespace
