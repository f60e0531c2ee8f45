// The data reader: both byte orders, text lengths, and reads past the end that are refused.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <engine/platform/FileUtils.h>
#include <engine/platform/Log.h>

#include "common/FileReader.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Returns the reader it was given, so that loading and reading fit in one expression while the
// caller can still ask the same reader for its position and failure state afterwards.
FileReader& load(FileReader& reader, const Bytes& bytes, bool bigEndian) {
    reader.readFromBuffer(bytes.data(), bytes.size(), bigEndian);
    return reader;
}

/// Collects the reader's error lines.
class ErrorLines {
public:
    // The log sink is global and captures this object, so only one collector can listen at a time,
    // and the destructor takes the sink away before lines is gone.
    ErrorLines() {
        engine::log::setSink([this](engine::log::Level level, const std::string&, const std::string& text) {
            if (level == engine::log::Level::Error) lines.push_back(text);
        });
    }
    ~ErrorLines() { engine::log::setSink(nullptr); }
    std::vector<std::string> lines;
};

TEST(FileReaderTest, ReadsIntegersInEitherByteOrder) {
    struct Case {
        Bytes bytes;
        int little;
        int big;
    };
    // The same four bytes are read both ways. 01 00 00 00 is 1 with the low byte first and
    // 0x01000000, or 16777216, with the high byte first; 00 00 00 80 sets only the sign bit in
    // little-endian order and is a plain 128 in the other.
    const Case ints[] = {
        {{0x01, 0x00, 0x00, 0x00}, 1, 16777216},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1, -1},
        {{0x00, 0x00, 0x00, 0x80}, std::numeric_limits<int>::min(), 128},
        {{0x78, 0x56, 0x34, 0x12}, 0x12345678, 0x78563412},
    };
    for (const Case& c : ints) {
        FileReader le;
        FileReader be;
        EXPECT_EQ(load(le, c.bytes, false).readInt(), c.little);
        EXPECT_EQ(load(be, c.bytes, true).readInt(), c.big);
        EXPECT_EQ(le.getPosition(), 4);
    }

    FileReader shortLe;
    load(shortLe, {0xFF, 0xFE, 0x80, 0x00}, false);
    EXPECT_EQ(shortLe.readShort(), -257);  // 0xFEFF sign-extended
    // The low byte 0x80 has its top bit set, but only the high byte may carry the sign: 0x0080 is
    // 128, not -128.
    EXPECT_EQ(shortLe.readShort(), 128);
    FileReader shortBe;
    load(shortBe, {0xFF, 0xFE}, true);
    EXPECT_EQ(shortBe.readShort(), -2);

    FileReader bytes;
    load(bytes, {0x80, 0x7F, 0x00, 0x02}, false);
    // Single bytes are signed, so 0x80 is -128. A bool takes one byte as well and is true for any
    // nonzero value tried here, such as 2.
    EXPECT_EQ(bytes.readByte(), -128);
    EXPECT_EQ(bytes.readByte(), 127);
    EXPECT_FALSE(bytes.readBool());
    EXPECT_TRUE(bytes.readBool());
    EXPECT_EQ(bytes.getPosition(), 4);
    EXPECT_FALSE(bytes.hasFailed());
}

TEST(FileReaderTest, DecodesFloatsInEitherByteOrder) {
    struct Case {
        Bytes bytes;
        bool bigEndian;
        float expected;
    };
    // Compared exactly, without tolerance, so the decoding may not lose a bit. The first case is
    // 0x3FC00000 once its bytes are turned round: exponent 127 stands for a factor of 1 and the
    // mantissa adds one half, giving 1.5.
    const Case cases[] = {
        {{0x00, 0x00, 0xC0, 0x3F}, false, 1.5f},
        {{0x3F, 0x80, 0x00, 0x00}, true, 1.0f},
        {{0xC0, 0x00, 0x00, 0x00}, true, -2.0f},
        {{0x3E, 0x99, 0x99, 0x9A}, true, 0.3f},
        {{0x00, 0x00, 0x00, 0x01}, true, std::numeric_limits<float>::denorm_min()},  // exponent 0: mantissa doubled
        {{0x00, 0x00, 0x00, 0x00}, true, 0.0f},
    };
    for (const Case& c : cases) {
        FileReader reader;
        EXPECT_EQ(load(reader, c.bytes, c.bigEndian).readFloat(), c.expected);
    }
    // An all-ones exponent is not special to the hand decoding: the value is simply too large.
    FileReader huge;
    // Exponent 255 with an empty mantissa works out as 2 to the power 128, just beyond the largest
    // float, so the result is infinity.
    EXPECT_TRUE(std::isinf(load(huge, {0x7F, 0x80, 0x00, 0x00}, true).readFloat()));
}

TEST(FileReaderTest, TextLengthsCountOnlyTheirLowSixteenBits) {
    struct Case {
        Bytes bytes;
        bool longLength;
        std::string expected;
        int position;
    };
    // The flag picks a length field of four bytes or two, and the final position is that field
    // plus the length: 2 + 3 = 5 for the short form. The length counts bytes, not characters, so
    // the last case has 6 for two characters of three bytes each and ends at 10.
    const Case cases[] = {
        {{0, 0, 0, 0}, true, "", 4},
        {{4, 0, 0, 0, 'a', 'b', 0, 'c'}, true, "ab", 8},  // ends at the zero, position passes all four
        {{2, 0, 1, 0, 'h', 'i', 'x'}, true, "hi", 6},     // 0x00010002: the high half is not a length
        {{3, 0, 'a', 'b', 'c'}, false, "abc", 5},
        {{6, 0, 0, 0, 0xE5, 0x85, 0xBD, 0xE4, 0xBA, 0xBA}, true, "\xE5\x85\xBD\xE4\xBA\xBA", 10},
    };
    for (const Case& c : cases) {
        FileReader reader;
        EXPECT_EQ(load(reader, c.bytes, false).readUTF(c.longLength), c.expected);
        EXPECT_EQ(reader.getPosition(), c.position);
        EXPECT_FALSE(reader.hasFailed());
    }
}

TEST(FileReaderTest, ReadsPastTheEndAreRefusedWithAnErrorLine) {
    struct Case {
        const char* what;
        Bytes bytes;
        // Each read is brought down to an int so that one table can hold them all; a text is
        // represented by its size, which makes 0 the refused result for every kind.
        int (*read)(FileReader&);
        int positionAfter;
    };
    // A refused read leaves the position where it was. Text is read in two steps, so a good length
    // followed by too few bytes stops at 4, while a length that is itself cut short stays at 0.
    const Case cases[] = {
        {"int from three bytes", {1, 2, 3}, [](FileReader& r) { return r.readInt(); }, 0},
        {"short from one byte", {1}, [](FileReader& r) { return int(r.readShort()); }, 0},
        {"byte from nothing", {}, [](FileReader& r) { return int(r.readByte()); }, 0},
        {"float from two bytes", {1, 2}, [](FileReader& r) { return int(r.readFloat()); }, 0},
        {"text longer than the data", {9, 0, 0, 0, 'a'}, [](FileReader& r) { return int(r.readUTF(true).size()); }, 4},
        {"text with a negative length", {0xFF, 0xFF, 0, 0, 'a'}, [](FileReader& r) { return int(r.readUTF(true).size()); }, 4},
        {"text length cut short", {5, 0}, [](FileReader& r) { return int(r.readUTF(true).size()); }, 0},
    };
    for (const Case& c : cases) {
        ErrorLines errors;
        FileReader reader;
        load(reader, c.bytes, false);
        EXPECT_EQ(c.read(reader), 0) << c.what;
        EXPECT_TRUE(reader.hasFailed()) << c.what;
        EXPECT_EQ(reader.getPosition(), c.positionAfter) << c.what;
        // One refused read gives one line, even for a text whose length could not be read: the
        // failure is not reported a second time by readUTF.
        ASSERT_EQ(errors.lines.size(), 1u) << c.what;
        EXPECT_EQ(errors.lines[0].rfind("FileReader.cpp function:", 0), 0u) << errors.lines[0];
    }
}

TEST(FileReaderTest, ANegativeTextLengthIsRefusedEvenWhenItsUnsignedValueWouldFit) {
    // Read without its sign, each of these lengths (65535, 32768, ...) would fit in the bytes behind it:
    // only the sign can refuse them.
    struct Case {
        Bytes length;
        bool longLength;
    };
    const Case cases[] = {
        {{0xFF, 0xFF, 0x00, 0x00}, true},  {{0x00, 0x80, 0x00, 0x00}, true}, {{0xFF, 0xFF, 0xFF, 0xFF}, true},
        {{0xFF, 0xFF}, false},             {{0x00, 0x80}, false},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.length;
        // 70000 bytes are more than 65535, the largest value sixteen bits can hold without a sign,
        // so a check against the remaining data alone would let each of these lengths through.
        bytes.resize(c.length.size() + 70000, 'a');
        ErrorLines errors;
        FileReader reader;
        load(reader, bytes, false);
        EXPECT_EQ(reader.readUTF(c.longLength), "");
        EXPECT_TRUE(reader.hasFailed());
        // Four bytes for the long form and two for the short one.
        EXPECT_EQ(reader.getPosition(), static_cast<int>(c.length.size())) << "only the length was taken";
        EXPECT_EQ(errors.lines.size(), 1u);
    }
}

TEST(FileReaderTest, AFreshReaderRefusesEveryRead) {
    ErrorLines errors;
    FileReader reader;
    // Before anything is loaded the position is -1; a successful load sets it to 0.
    EXPECT_EQ(reader.getPosition(), -1);
    EXPECT_EQ(reader.readInt(), 0);
    EXPECT_EQ(reader.readUTF(true), "");
    EXPECT_TRUE(reader.hasFailed());
    // The failure state does not silence later reads: each refused one adds its own line, in call
    // order, so the first names readInt.
    EXPECT_EQ(errors.lines.size(), 2u);
    EXPECT_NE(errors.lines[0].find("function:readInt"), std::string::npos);
}

TEST(FileReaderTest, KeepsItsOwnCopyOfTheBuffer) {
    Bytes bytes{7, 0, 0, 0};
    FileReader reader;
    reader.readFromBuffer(bytes.data(), bytes.size(), false);
    // A reader that only kept the pointer would now see 9.
    bytes[0] = 9;
    EXPECT_EQ(reader.readInt(), 7);
}

class FileReaderFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brakkmarch_reader_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "data");
        // The length is given because the data contains zero bytes, which would end a C string
        // after the first byte. The temporary stream closes at the end of the statement, so the
        // file is complete before a test opens it.
        std::ofstream(dir / "data" / "table.ybd", std::ios::binary).write("\x02\x00\x00\x00", 4);
        // FileUtils is one shared instance, so a search path added here is not tied to this
        // fixture's lifetime; the purge is repeated in TearDown, before the folder is deleted.
        engine::FileUtils::getInstance().purge();
        engine::FileUtils::getInstance().addSearchPath((dir / "data").string());
    }
    void TearDown() override {
        engine::FileUtils::getInstance().purge();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(FileReaderFileTest, FindsTheFileThroughTheSearchPaths) {
    FileReader reader;
    // The return value is the number of bytes loaded. Only the bare name is passed, so the file
    // can be found only through the search path added in SetUp.
    EXPECT_EQ(reader.readFileData("table.ybd", "rb", false), 4);
    EXPECT_EQ(reader.getPosition(), 0);
    EXPECT_EQ(reader.readInt(), 2);
}

TEST_F(FileReaderFileTest, AMissingFileOrAWritingModeLeavesItEmpty) {
    ErrorLines errors;
    FileReader missing;
    EXPECT_EQ(missing.readFileData("nothing.ybd", "rb", false), 0);
    EXPECT_EQ(missing.getSize(), 0);
    EXPECT_EQ(missing.readInt(), 0);
    EXPECT_TRUE(missing.hasFailed());

    FileReader writing;
    // This file exists and loads with "rb" in the test above, so the mode alone causes the 0.
    EXPECT_EQ(writing.readFileData("table.ybd", "wb", false), 0);
    EXPECT_EQ(writing.readInt(), 0);
    // The two refused readInt calls account for two lines, so at least one more has to come from
    // the failed loads.
    EXPECT_GE(errors.lines.size(), 3u);
}

}  // namespace
