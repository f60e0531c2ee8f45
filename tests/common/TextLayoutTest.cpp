// Line breaking by measured width, with a measurer whose widths are known: 10 per ASCII character and
// 20 per wider one.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/base/Ref.h>
#include <engine/platform/Log.h>
#include <engine/render/TextRasterizer.h>

#include "common/TextLayout.h"

namespace {

// Checks how split_string breaks text, using a rasterizer that works out widths by arithmetic so
// the expected lines can be computed by hand. The fixture installs a new one before each test and
// hands over its ownership, so the fonts asked for go into a static list that tests can still
// read. That list is cleared in the set-up, or names from an earlier test would remain.
class FixedWidthRasterizer : public engine::TextRasterizer {
public:
    engine::TextLayout layout(const std::string& utf8, const engine::TextStyle& style) override {
        fonts.push_back(style.font);
        engine::TextLayout result;
        result.lines = {utf8};
        float width = 0;
        for (unsigned char c : utf8) {
            // Bytes 0x80 to 0xBF match neither branch and add nothing, so a three-byte character
            // counts once: "兽人a" measures 20 + 20 + 10 = 50.
            if (c < 0x80) width += 10;
            else if (c >= 0xC0) width += 20;  // one lead byte per wide character
        }
        result.size = engine::Size(width, style.fontSize);
        return result;
    }
    engine::RasterizedText rasterize(const engine::TextLayout&, const engine::TextStyle&) override { return {}; }
    static std::vector<std::string> fonts;
};
std::vector<std::string> FixedWidthRasterizer::fonts;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        FixedWidthRasterizer::fonts.clear();
        engine::TextRasterizer::set(std::make_unique<FixedWidthRasterizer>());
    }
    void TearDown() override {
        engine::TextRasterizer::set(nullptr);
        engine::AutoreleasePool::getInstance().drain();
    }
};

using Lines = std::vector<std::string>;

TEST_F(TextLayoutTest, BreaksWhereTheNextCharacterWouldPassTheWidth) {
    struct Case {
        const char* text;
        float maxWidth;
        Lines expected;
    };
    const Case cases[] = {
        {"abcdef", 30, {"abc", "def"}},
        {"abcdef", 35, {"abc", "def"}},
        {"abcdef", 60, {"abcdef"}},
        {"ab;cd", 100, {"ab", "cd"}},
        {";;ab;", 100, {"ab", ""}},
        {"", 100, {""}},
        {"兽人abc", 50, {"兽人", "abc"}},  // an English word is not cut where the line can break before it
        {"abc", 5, {"a", "b", "c"}},  // a character wider than the line still gets a line of its own
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_string(c.text, c.maxWidth, 30.0f, ';'), c.expected) << c.text << " in " << c.maxWidth;
    }
}

TEST_F(TextLayoutTest, MeasuresInTheGamesBoldFont) {
    split_string("ab", 100.0f, 24.0f, ';');
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(FixedWidthRasterizer::fonts.empty());
    for (const std::string& font : FixedWidthRasterizer::fonts) EXPECT_EQ(font, "Verdana-Bold");
}

TEST_F(TextLayoutTest, StopsWithAnErrorAtABadLeadByte) {
    std::vector<std::string> errors;
    engine::log::setSink([&](engine::log::Level level, const std::string&, const std::string& text) {
        if (level == engine::log::Level::Error) errors.push_back(text);
    });
    // The lone byte 0x80 cannot start a character; "ab" is kept and "zz" is dropped.
    const Lines lines = split_string("ab\x80zz", 100.0f, 30.0f, ';');
    const Lines cut = split_string("a\xE5\x85", 100.0f, 30.0f, ';');  // a three-byte sequence cut short
    // The sink captures the local vector by reference, so it is removed before the test can
    // return.
    engine::log::setSink(nullptr);
    EXPECT_EQ(lines, (Lines{"ab"}));
    EXPECT_EQ(cut, (Lines{"a"}));
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
