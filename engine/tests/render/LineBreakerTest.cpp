// Line breaking with a measure whose widths are known: 10 per ASCII character, 20 per wider one.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/render/LineBreaker.h>
#include <engine/render/Utf8.h>

namespace {

using Lines = std::vector<std::string>;

float fixedWidth(const std::string& text) {
    float width = 0.0f;
    for (const engine::utf8::CodePoint& cp : engine::utf8::decode(text)) width += cp.value < 0x80 ? 10.0f : 20.0f;
    return width;
}

Lines breakAt(const std::string& text, float width) { return engine::breakParagraph(text, width, fixedWidth); }

TEST(LineBreakerTest, EnglishBreaksAtSpacesAndDropsThem) {
    struct Case {
        const char* text;
        float width;
        Lines expected;
    };
    const Case cases[] = {
        {"Draw the sign", 130, {"Draw the sign"}},
        {"Draw the sign", 80, {"Draw the", "sign"}},  // a word that does not fit moves down whole
        {"Draw  the sign", 40, {"Draw", "the", "sign"}},
        {"Not enough coins!", 120, {"Not enough", "coins!"}},  // the mark stays with its word
        {"abcdefgh ij", 30, {"abc", "def", "gh", "ij"}},       // a word wider than the line is cut
        {"", 50, {""}},
        {"no width at all", 0, {"no width at all"}},
    };
    for (const Case& c : cases) EXPECT_EQ(breakAt(c.text, c.width), c.expected) << c.text << " at " << c.width;
}

TEST(LineBreakerTest, ChineseBreaksBetweenCharactersButKeepsPunctuationToItsCharacter) {
    struct Case {
        const char* text;
        float width;
        Lines expected;
    };
    const Case cases[] = {
        {"兽人来了", 40, {"兽人", "来了"}},
        // The comma may not start a line: the character before it comes down with it.
        {"兽人，来了", 40, {"兽", "人，", "来了"}},
        {"金币不足!", 90, {"金币不足!"}},
        // An opening bracket may not end a line.
        {"画出（φ）", 60, {"画出", "（φ）"}},
        // Digits and Latin words inside Chinese stay whole.
        {"花费10000金币", 90, {"花费10000", "金币"}},
    };
    for (const Case& c : cases) EXPECT_EQ(breakAt(c.text, c.width), c.expected) << c.text << " at " << c.width;
}

TEST(LineBreakerTest, NoLoneCharacterOrWordOnTheLastLineWhereTheLineBeforeCanSpareOne) {
    // Greedy breaking would leave 慢 alone on the second line, and "falls" alone after the first.
    EXPECT_EQ(breakAt("兽人下落得更慢", 120), (Lines{"兽人下落得", "更慢"}));
    EXPECT_EQ(breakAt("a big orc falls", 100), (Lines{"a big", "orc falls"}));
    // The line before keeps two units at least: with only two there, the lone one stays.
    EXPECT_EQ(breakAt("兽人来", 40), (Lines{"兽人", "来"}));
    // The unit moved down must fit beside the lone one.
    EXPECT_EQ(breakAt("a b cccc dddddddddd", 100), (Lines{"a b cccc", "dddddddddd"}));

    EXPECT_TRUE(engine::endsWithLoneUnit(Lines{"兽人下落得更", "慢"}));
    EXPECT_TRUE(engine::endsWithLoneUnit(Lines{"orcs slowly", "fall."}));
    EXPECT_FALSE(engine::endsWithLoneUnit(Lines{"兽人下落得", "更慢"}));
    EXPECT_FALSE(engine::endsWithLoneUnit(Lines{"慢"}));
}

TEST(LineBreakerTest, DamagedTextStillBreaksWithoutReadingPastItsEnd) {
    const std::string damaged = std::string("ab \xE5\x85", 5) + " cd";
    const Lines lines = breakAt(damaged, 30);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "cd");
}

}  // namespace
