// Pictures of the game: `brakkmarch --headless --frames N --screenshot FILE.png` on a fresh save shows
// the title, and the remote-control interface's `screenshot FILE.png` draws exactly the same picture
// of the same frame; file names a client gets wrong are refused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "platform/TempDirectory.h"
#include "remote/ScreenshotCommand.h"
#include "support/GameHarness.h"

using nlohmann::json;

namespace {

// Binary mode keeps the PNG bytes as they are on disk. A file that can't be opened yields an empty
// string, so two missing pictures would compare equal; the size check on the first picture is what
// rules that out.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The width and height a PNG file's header gives; 0 x 0 when it is no PNG.
std::pair<unsigned, unsigned> pngSize(const std::string& bytes) {
    // The 24 bytes are the 8-byte signature, the first chunk's length and type at 4 bytes each,
    // then width and height at 4 each. The comparison starts at 1 because byte 0 of the signature
    // is no letter.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&bytes](size_t at) {
        unsigned value = 0;
        // PNG numbers are big-endian: 00 00 02 D0 gives 2 * 256 + 208 = 720. Without the cast, a
        // byte above 7F could be sign-extended and overwrite the higher bits.
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

class ScreenshotTest : public ::testing::Test {
protected:
    /// Runs the program headless on a fresh save folder of its own; returns its exit status.
    int run(const std::string& arguments, const std::string& input, std::string& output) {
        // The counter gives save0, save1 and so on, so a second run in one test starts without the
        // first one's progress. The in, out and err files are shared, and each run overwrites
        // them.
        const std::filesystem::path save = dir / ("save" + std::to_string(runs++));
        // The unnamed stream closes at the end of this statement, so the whole input is on disk
        // before the shell opens it.
        std::ofstream(dir / "in.txt", std::ios::binary) << input;
        // The quotes keep paths with spaces in one piece. The arguments go in bare so that they
        // can carry several options, which leaves callers to quote their own paths.
        const std::string command = std::string("'") + BRAKKMARCH_PROGRAM + "' --headless --save-dir '" + save.string() +
                                    "' " + arguments + " < '" + (dir / "in.txt").string() + "' > '" +
                                    (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
        std::filesystem::create_directories(save);
        const int status = std::system(command.c_str());
        output = readAll(dir / "out.txt");
        // std::system returns a wait status, not an exit code, so it has to be unpacked. The -1
        // for an abnormal end can't pass for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    engine::testing::TempDirectory folder;
    // Members are initialised in declaration order, so the folder must stay declared above this
    // line.
    const std::filesystem::path dir = folder.path();
    int runs = 0;
};

}  // namespace

TEST_F(ScreenshotTest, TheRemoteScreenshotIsTheSamePictureAsTheHeadlessRunsOfTheSameFrame) {
    std::string output;
    const std::string headless = (dir / "headless.png").string();
    ASSERT_EQ(run("--frames 90 --screenshot '" + headless + "'", "", output), 0) << readAll(dir / "err.txt");
    EXPECT_NE(output.find("frames=90 status=4 scene=Cover"), std::string::npos) << "the title at frame 90: " << output;
    const std::string picture = readAll(headless);
    EXPECT_EQ(pngSize(picture), std::make_pair(720u, 1280u));

    const std::string remote = (dir / "remote.png").string();
    // Each command gets one line of JSON, so an answer's index is its command's position: step 0,
    // the screenshots 1 to 3, state 4, quit 5. The two refused pictures come before state to show
    // that the session carries on.
    const std::string script = "step 90\nscreenshot " + remote + "\nscreenshot " + (dir / "nowhere" / "x.png").string() +
                               "\nscreenshot title.bmp\nstate\nquit\n";
    ASSERT_EQ(run("--remote", script, output), 0) << readAll(dir / "err.txt");
    std::istringstream lines(output);
    std::vector<json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    ASSERT_EQ(answers.size(), 6u) << output;
    EXPECT_EQ(answers[1], (json{{"ok", true}, {"file", remote}}));
    EXPECT_TRUE(answers[2]["error"].is_string()) << "a folder that is not there";
    EXPECT_TRUE(answers[3]["error"].is_string()) << "not a PNG name";
    EXPECT_EQ(answers[4]["frame"], 90) << "taking pictures runs no frames";
    // A plain truth check keeps a failure from printing two whole binary pictures, as EXPECT_EQ
    // would.
    EXPECT_TRUE(readAll(remote) == picture) << "the remote picture differs from --screenshot's";
}

TEST(ScreenshotCommandTest, APictureIsAPngFileNamedByTheClient) {
    // The extension counts in either case but needs a name before it. The \x01 escape stops at the
    // n, which is no hex digit, so that name holds a real control character.
    const struct { std::string path; bool good; } cases[] = {
        {"title.png", true}, {"docs/images/screen-title.PNG", true}, {"/tmp/with space.png", true},
        {"", false}, {".png", false}, {"title.jpg", false}, {"png", false}, {"bad\x01name.png", false},
        {std::string(5000, 'a') + ".png", false},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(isScreenshotFileName(c.path, error), c.good) << c.path.substr(0, 40);
        EXPECT_EQ(error.empty(), c.good) << c.path.substr(0, 40);
    }
}

TEST(ScreenshotCommandTest, ARunThatDrawsNothingSaysSoAndGoesOn) {
    GameHarness game;
    ASSERT_TRUE(game.launched()) << game.launchError();
    EXPECT_EQ(game.command("screenshot shot.png"), (json{{"error", "this run draws no pictures"}}));
    // Frame 1 here also shows that the refused screenshot ran no frame of its own.
    EXPECT_EQ(game.command("step 1")["frame"], 1);
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}
