// The headless demo a newcomer without a display gets from scripts/play: the autoplay player plays
// on a scratch save, the figures of the run are printed, and the pictures it names are there.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/ProgramInFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;

class HeadlessDemoTest : public testsupport::ProgramInFolderTest {};

TEST_F(HeadlessDemoTest, TheDemoPlaysPrintsItsFiguresAndWritesThePicturesItNames) {
    const ProgramRun run = brakkmarch("--demo " + file("demo") + " --frames 1500");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::string out;
    for (const std::string& line : run.lines) out += line + "\n";
    EXPECT_NE(out.find("frames=1500 status=3 scene=MainInterface"), std::string::npos) << out;

    std::smatch figures;
    ASSERT_TRUE(std::regex_search(out, figures, std::regex(R"(stages cleared (\d+) \(reached stage (\d+)\), kills (\d+) .*score (\d+), strokes (\d+))")))
        << out;
    EXPECT_GE(std::stoi(figures[2]), 1);
    EXPECT_GT(std::stoi(figures[3]), 0) << "the autoplay player killed orcs in 25 s of play";
    EXPECT_GT(std::stoi(figures[4]), 0);
    EXPECT_GT(std::stoi(figures[5]), 0) << "and drew strokes";

    // Every picture the demo names is there, and nothing else is.
    std::smatch named;
    ASSERT_TRUE(std::regex_search(out, named, std::regex("demo: pictures:(.*) \\(the last frame\\)"))) << out;
    const std::string names = named[1];
    const std::regex picture(R"( (\S+\.png))");
    int listed = 0;
    for (std::sregex_iterator it(names.begin(), names.end(), picture), end; it != end; ++it, ++listed) {
        const fs::path file = (*it)[1].str();
        EXPECT_EQ(file.parent_path(), dir / "demo");
        EXPECT_GT(fs::exists(file) ? fs::file_size(file) : 0, 1000u) << file;
    }
    EXPECT_EQ(listed, 3) << "frames 600 and 1200, and the last: " << names;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "demo"), fs::directory_iterator()), listed);

    EXPECT_FALSE(fs::exists(dir / "data-home" / "brakkmarch")) << "the player's own save folder is left alone";
}

}  // namespace
