// How brakkmarch-gesture and the benchmark read strokes: every number exactly as strtof
// reads it (the fast paths must never round differently), lines cut as std::getline cuts
// them, and the logs of human strokes turned to the game's y axis.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "HumanStrokeLog.h"
#include "LineReader.h"
#include "StrokeText.h"

namespace {

namespace fs = std::filesystem;
using GestureRecognizer::Path;

// The reading the tool always had: strtof over the whole token.
bool strtofReads(const std::string& token, float& value) {
    // Needed because strtof on an empty string consumes nothing, so the end check below would hold
    // and accept it as a number.
    if (token.empty()) return false;
    char* end = nullptr;
    value = std::strtof(token.c_str(), &end);
    // The whole token must be used up: for "1e" strtof reads 1 and stops at the e, so the token is
    // refused. A value out of range, such as "1e40", still counts as read.
    return end == token.c_str() + token.size();
}

// Takes strtof as the reference for both validity and value. A fatal check here leaves only this
// helper, so the caller carries on with its next token.
void expectReadAsStrtof(const std::string& token) {
    float expected = 0.0f;
    const bool valid = strtofReads(token, expected);
    // The token stands in both places, so the x and the y reading are tested at once. An empty
    // token becomes a lone comma, which must be refused.
    const auto stroke = GestureTool::parseStroke(token + "," + token);
    ASSERT_EQ(stroke.has_value(), valid) << "\"" << token << "\"";
    if (!valid) return;
    ASSERT_EQ(stroke->size(), 1u);
    for (float got : {(*stroke)[0].x, (*stroke)[0].y}) {
        // NaN never equals itself and its bits may vary, so being NaN is enough. Everything else
        // is compared by bits, which also tells -0 from 0.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(got)) << token;
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected)) << "\"" << token << "\"";
    }
}

TEST(StrokeTextTest, NumbersReadExactlyAsStrtofReadsThem) {
    // The list holds the awkward cases: 16777217 is the first whole number a float cannot hold and
    // reads as 16777216, 1e40 overflows, 1e-40 is subnormal and 1e-50 becomes zero. The later
    // entries are mostly malformed.
    const char* const tokens[] = {
        "0", "-0", "12", "-12.5", "0.1", ".5", "-.5", "5.", "007", "1234567", "9999999", "12345678", "16777217",
        "999.9999", "0.0000001", "0.00000001", "3.4028235e38", "1e3", "1E-3", "1e40", "-1e40", "1e-40", "1e-50",
        "+4", "0x1p4", "inf", "-inf", "Infinity", "nan", "NAN", "nan(1)", "\v1", "", "-", ".", "-.", "1..2",
        "1.2.3", "abc", "1e", "1e+", "--1", "1-", "0x", "1,2",
    };
    for (const char* token : tokens) expectReadAsStrtof(token);

    // Plain decimals of every length and number of places, around the seven-digit limit.
    std::mt19937 random(17);
    for (int k = 0; k < 20000; ++k) {
        const int digits = 1 + static_cast<int>(random() % 9);
        std::string token = random() % 4 == 0 ? "-" : "";
        // Ranges from 0 to the number of digits. Both extremes write no point at all, so whole
        // numbers occur too; with three digits and a value of 1 the token looks like 4.07.
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0) token += '.';
            token += static_cast<char>('0' + random() % 10);
        }
        expectReadAsStrtof(token);
    }
}

TEST(StrokeTextTest, StrokesAreTokensOfTwoNumbersBetweenBlanks) {
    const auto stroke = GestureTool::parseStroke(" 1,2\t3.5,-4 \r");
    ASSERT_TRUE(stroke.has_value());
    EXPECT_EQ(*stroke, (Path{{1.0f, 2.0f}, {3.5f, -4.0f}}));
    // A line of blanks is a valid stroke without points, not a failure, so callers have to check
    // for emptiness themselves.
    EXPECT_EQ(GestureTool::parseStroke("  ")->size(), 0u);
    for (const char* bad : {"1,2 3", "1,2 ,3", "1,2 3,", "1;2", "1,2,3"}) EXPECT_FALSE(GestureTool::parseStroke(bad)) << bad;

    // Starts with an old point to show that parseStrokeInto replaces the contents instead of
    // appending to them.
    Path kept{{9.0f, 9.0f}};
    EXPECT_TRUE(GestureTool::parseStrokeInto("5,6", kept));
    EXPECT_EQ(kept, (Path{{5.0f, 6.0f}}));
    EXPECT_TRUE(GestureTool::isBlank(" \t\r\n"));
    EXPECT_FALSE(GestureTool::isBlank(" x "));
}

// Gives each test an empty folder of its own and removes it afterwards. The two aliases below
// reuse it under the suite names for line reading and stroke logs.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("brakkmarch-stroketext-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = dir / name;
        // Binary mode keeps "\r\n" and "\n" exactly as given. The temporary stream is closed at
        // the end of this statement, so the file is complete before its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    fs::path dir;
};

using LineReaderTest = ScratchFolder;

// Reads each text three ways, with std::getline as the reference and with LineReader opened by
// path and by descriptor, and expects identical lists of lines.
TEST_F(LineReaderTest, CutsLinesAsGetlineDoes) {
    const std::string longLine(3 << 20, 'x');  // longer than one block of the reader
    std::string manyLines;
    // Every seventh line ends in "\r\n". std::getline leaves the "\r" on the line, so the reader
    // must keep it too.
    for (int i = 0; i < 200000; ++i) manyLines += std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
    // The short texts pin the ends: "" has no lines, "a" and "a\n" both have one, and "\n" has one
    // empty line.
    const std::string texts[] = {"", "a", "a\n", "a\n\nb", "\n", "\n\n", "a\r\nb\r\n", longLine, longLine + "\nend", manyLines};
    int number = 0;
    for (const std::string& text : texts) {
        const fs::path file = write("lines" + std::to_string(number++), text);
        std::vector<std::string> expected;
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) expected.push_back(line);

        std::vector<std::string> byPath, byDescriptor;
        GestureTool::LineReader reader(file);
        ASSERT_TRUE(reader.opened());
        // Each view is copied into a string before the next call, so the comparison does not
        // depend on how long a view stays valid.
        for (std::string_view line; reader.next(line);) byPath.emplace_back(line);
        EXPECT_FALSE(reader.failed());
        const int fd = ::open(file.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        {
            // The inner block destroys this reader before close() is called. Had the reader closed
            // the descriptor itself, close() would return -1.
            GestureTool::LineReader fromFd(fd);
            for (std::string_view line; fromFd.next(line);) byDescriptor.emplace_back(line);
        }
        EXPECT_EQ(::close(fd), 0) << "the reader must leave a descriptor it was given open";
        EXPECT_EQ(byPath, expected) << "text " << number - 1;
        EXPECT_EQ(byDescriptor, expected) << "text " << number - 1;
    }
}

TEST_F(LineReaderTest, AMissingFileOrAFolderIsAFailureNotAnEmptyInput) {
    GestureTool::LineReader missing(dir / "no such file");
    EXPECT_FALSE(missing.opened());
    std::string_view line;
    // next() returns false at the end of the input and on failure alike, so only failed()
    // afterwards tells the two apart.
    EXPECT_FALSE(missing.next(line));
    EXPECT_TRUE(missing.failed());

    // On POSIX systems a folder can often be opened for reading and only the read fails, so the
    // check comes after next() and not after opening.
    GestureTool::LineReader folder(dir);
    EXPECT_FALSE(folder.next(line));
    EXPECT_TRUE(folder.failed());
    EXPECT_FALSE(GestureTool::readHumanStrokeLog(dir).has_value());
    EXPECT_FALSE(GestureTool::readHumanStrokeLog(dir / "no such file").has_value());
}

using HumanStrokeLogTest = ScratchFolder;

// Of five lines two survive: those without a tab, with an unreadable point or with no points are
// skipped without failing the log. The last line counts although it lacks a newline.
TEST_F(HumanStrokeLogTest, KeepsWellFormedStrokesWithYTurnedUp) {
    const fs::path log = write("v.txt",
                               "1 slow 1\t10,20 30,1280\n"
                               "no tab here\n"
                               "1 slow 2\t10,20 oops\n"
                               "1 slow 3\t\n"
                               "2 fast 1\t5,0");
    const auto strokes = GestureTool::readHumanStrokeLog(log);
    ASSERT_TRUE(strokes.has_value());
    ASSERT_EQ(strokes->size(), 2u);
    EXPECT_EQ((*strokes)[0].label, "1 slow 1");
    // Each y becomes 1280 minus the logged value, so 20 turns into 1260 and 1280 into 0, while x
    // stays as it is.
    EXPECT_EQ((*strokes)[0].points, (Path{{10.0f, 1260.0f}, {30.0f, 0.0f}}));
    EXPECT_EQ((*strokes)[1].label, "2 fast 1");
    EXPECT_EQ((*strokes)[1].points, (Path{{5.0f, 1280.0f}}));

    write("notes.md", "not a log");
    write("star.txt", "");
    const std::vector<fs::path> logs = GestureTool::humanStrokeLogs(dir);
    // Only the .txt files are listed, an empty one included. They come sorted by name, star.txt
    // first although v.txt was written earlier.
    EXPECT_EQ(logs, (std::vector<fs::path>{dir / "star.txt", dir / "v.txt"}));
    // A missing folder gives an empty list and no error, which is what lets the test on human
    // strokes skip itself.
    EXPECT_TRUE(GestureTool::humanStrokeLogs(dir / "missing").empty());
}

}  // namespace
