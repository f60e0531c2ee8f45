// The pure utility functions, one table per function.

#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/MathUtils.h"
#include "common/RandomUtils.h"
#include "common/StringUtils.h"

namespace {

using Items = std::vector<std::string>;

// Only a delimiter at the very start is skipped, and only one of them: ",,a" gives an empty item
// and then "a". Anywhere else, neighbouring delimiters enclose an empty item and a trailing one
// leaves an empty tail. The result is never empty in these cases, as even empty or null text gives
// one empty item.
TEST(SplitStringTest, SplitsAtEveryDelimiterKeepingTheTailAndSkippingALeadingOne) {
    struct Case {
        const char* text;
        char delimiter;
        Items expected;
    };
    const Case cases[] = {
        {"a,b", ',', {"a", "b"}},
        {"a,,b", ',', {"a", "", "b"}},
        {",a", ',', {"a"}},
        {"a,", ',', {"a", ""}},
        {"", ',', {""}},
        {"a;b;", ';', {"a", "b", ""}},
        {",,a", ',', {"", "a"}},
        {"abc", ',', {"abc"}},
        {"3,40;5,60", ';', {"3,40", "5,60"}},
        {"1,2,3", ';', {"1,2,3"}},
        {nullptr, ',', {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_string(c.text, c.delimiter), c.expected) << "text: " << (c.text ? c.text : "(null)");
    }
}

TEST(SplitStringTest, StringFormStopsAtAZeroByteLikeTheGamesTexts) {
    // The explicit length of 6 puts the zero byte and ",c" inside the string; without it the
    // constructor would stop at the zero and the test would prove nothing.
    EXPECT_EQ(split_string(std::string("a,b\0,c", 6), ','), (Items{"a", "b"}));
}

TEST(GetRandomNumTest, StaysWithinItsBoundsAndCoversThem) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{3, 3}, {0, 1}, {0, 99}, {80, 640}, {-150, 100}, {-5, -1}};
    srand48(1234);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        // The widest range, 80 to 640, has 561 values, so 20000 draws give each about 35 hits and
        // a value left out points to a real gap.
        for (int i = 0; i < 20000; ++i) {
            const int r = getRandomNum(c.min, c.max);
            ASSERT_GE(r, c.min) << c.min << ".." << c.max;
            ASSERT_LE(r, c.max) << c.min << ".." << c.max;
            ++seen[r];
        }
        // Every value but the very lowest of a negative range is drawn (that one needs u exactly 0).
        const int expectedValues = c.max - c.min + 1 - (c.min < 0 ? 1 : 0);
        EXPECT_GE(static_cast<int>(seen.size()), expectedValues) << c.min << ".." << c.max;
    }
}

TEST(GetRandomNumTest, SplitsZeroAndOneEvenlyAndFavoursZeroAcrossASignChange) {
    srand48(42);
    int ones = 0;
    for (int i = 0; i < 10000; ++i) ones += getRandomNum(0, 1);
    // The standard deviation of 10000 even draws is 50, so 300 leaves a margin of six.
    EXPECT_NEAR(ones, 5000, 300);

    // Truncation toward zero folds (-1, 0) and (0, 1) together: 0 comes about twice as often.
    std::map<int, int> seen;
    // 251000 draws over a range 251 wide give about 1000 hits per value and about 2000 for 0,
    // which collects the fractions from both sides.
    for (int i = 0; i < 251000; ++i) ++seen[getRandomNum(-150, 100)];
    EXPECT_NEAR(seen[0], 2 * seen[50], 300);
    EXPECT_NEAR(seen[0], 2 * seen[-50], 300);
    EXPECT_LT(seen[-150], 5);
}

TEST(GetRandomNumTest, RangesReachingTheIntLimitsStayInsideThem) {
    srand48(99);
    for (int i = 0; i < 20000; ++i) {
        // The number of values, max - min + 1, is 2 to the power 31 here and 2 to the power 32 for
        // the full range below. Neither fits in an int, so the width cannot be worked out in one.
        const int wide = getRandomNum(0, INT_MAX);
        ASSERT_GE(wide, 0);
        const int whole = getRandomNum(INT_MIN, INT_MAX);
        ASSERT_GE(whole, INT_MIN);
        ASSERT_LE(whole, INT_MAX);
    }
}

TEST(GetRandomNumTest, AnEmptyRangeGivesItsMinimum) {
    // The width is 4 - 5 + 1 = 0, so there is nothing to draw from.
    EXPECT_EQ(getRandomNum(5, 4), 5);
}

TEST(GetFirstNBitNumberTest, GivesTheLeadingDigitsOrMinusOneForShortValues) {
    struct Case {
        int value;
        int n;
        int expected;
    };
    // The value must have more than n digits: 100 gives 10 for two digits, but 45 and 99 are
    // refused although they have exactly two. Zero digits of a positive value give 0, and a
    // negative value or count gives -1. With n at 12 the power of ten no longer fits in an int,
    // and the answer must still be -1.
    const Case cases[] = {
        {12345, 2, 12}, {45, 2, -1},         {100, 2, 10},           {99, 2, -1},      {9, 0, 0},
        {100000, 5, 10000}, {INT_MAX, 9, 214748364}, {5, 12, -1}, {-5, 1, -1}, {7, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getFirstNBitNumber(c.value, c.n), c.expected) << c.value << ", " << c.n;
    }
}

TEST(TrimTest, RemovesSpacesNewlinesReturnsAndTabsFromTheChosenEnds) {
    struct Case {
        std::string text;
        std::string left;
        std::string right;
        std::string both;
    };
    const Case cases[] = {
        {" \tab\n", "ab\n", " \tab", "ab"},
        {"a b", "a b", "a b", "a b"},
        {" \r\n\t ", "", "", ""},
        {"", "", "", ""},
        {"\n x \n", "x \n", "\n x", "x"},
    };
    for (const Case& c : cases) {
        // The trim functions change the string they are given as well as returning it, so each one
        // needs its own copy.
        std::string left = c.text;
        std::string right = c.text;
        std::string both = c.text;
        EXPECT_EQ(ltrim(left), c.left);
        EXPECT_EQ(rtrim(right), c.right);
        EXPECT_EQ(trim(both), c.both);
        EXPECT_EQ(both, c.both) << "trim changes its argument too";
    }
}

TEST(PowerTest, MultipliesInWrappingThirtyTwoBitArithmetic) {
    struct Case {
        int base;
        int exponent;
        int expected;
    };
    // 2 to the power 31 wraps to INT_MIN and one more doubling leaves 0. A negative exponent
    // multiplies nothing and gives 1, just as 0 does.
    const Case cases[] = {
        {2, 10, 1024}, {5, 0, 1}, {0, 0, 1}, {-3, 3, -27}, {2, 31, INT_MIN}, {2, 32, 0}, {7, -1, 1}, {10, 9, 1000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(power(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;
    }
}

TEST(GetStrFieldTest, ReadsOneFieldWithBackslashEscapes) {
    struct Case {
        const char* text;
        std::string field;
        const char* rest;  ///< null when the text ended first
    };
    // A backslash makes the next character part of the field, so in the second case the first
    // comma is text and the second one ends the field. A backslash at the very end has nothing to
    // protect and is dropped. The returned pointer stands just past the delimiter.
    const Case cases[] = {
        {"ab,cd", "ab", "cd"},
        {"a\\,b,c", "a,b", "c"},
        {"a\\\\,b", "a\\", "b"},
        {"abc", "abc", nullptr},
        {"a\\", "a", nullptr},
        {",x", "", "x"},
    };
    for (const Case& c : cases) {
        // The old content must be replaced, even by an empty field as in ",x"; only null text,
        // tried below, leaves it alone.
        std::string out = "old";
        const char* next = get_str_field(c.text, ',', out);
        EXPECT_EQ(out, c.field) << c.text;
        if (c.rest) {
            ASSERT_NE(next, nullptr) << c.text;
            EXPECT_STREQ(next, c.rest);
        } else {
            EXPECT_EQ(next, nullptr) << c.text;
        }
    }
    std::string untouched = "kept";
    EXPECT_EQ(get_str_field(nullptr, ',', untouched), nullptr);
    EXPECT_EQ(untouched, "kept");
}

TEST(GetStrFieldTest, BufferFormCutsTheFieldButStillFindsTheNextOne) {
    char buffer[4];
    // Four bytes hold three characters and the closing zero. The rest of the field, "def", is
    // dropped, but the scan continues to the comma so that the next field starts in the right
    // place.
    const char* next = get_str_field("abcdef,g", ',', buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abc");
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next, "g");

    // One byte has room for the closing zero only; it starts as 'x' to show that the zero is
    // really written.
    char one[1] = {'x'};
    EXPECT_STREQ(get_str_field("ab,c", ',', one, 1), "c");
    EXPECT_EQ(one[0], '\0');
}

TEST(IsPointInCircleTest, ComparesTheTruncatedSquaredDistanceStrictly) {
    using engine::Vec2;
    EXPECT_FALSE(isPointInCircle(Vec2(3, 4), Vec2(0, 0), 5));  // 25 is not below 25
    EXPECT_TRUE(isPointInCircle(Vec2(3, 4), Vec2(0, 0), 6));
    EXPECT_TRUE(isPointInCircle(Vec2(4.99f, 0), Vec2(0, 0), 5));  // 24.9 truncates to 24
    EXPECT_TRUE(isPointInCircle(Vec2(10, 10), Vec2(10, 10), 1));
    // 1e30 squared is beyond both int and float, so the distance has to count as outside rather
    // than be converted to some int. The radius squared, 1073676289, still fits.
    EXPECT_FALSE(isPointInCircle(Vec2(1e30f, 0), Vec2(0, 0), 32767));
}

}  // namespace
