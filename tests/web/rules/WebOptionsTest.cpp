/*
 * Checks how parseWebOptions turns a list of argument strings into run options. An accepted list
 * gives a result that can be dereferenced, while a refused one gives an empty result and a message
 * in the error string. The first test covers defaults and accepted options, the second the
 * refusals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebOptions.h"

TEST(WebOptionsTest, ThePagesQueryStartsTheRunItNames) {
    std::string error;
    auto none = parseWebOptions({}, error);
    ASSERT_TRUE(none) << error;
    EXPECT_FALSE(none->seedGiven);
    EXPECT_FALSE(none->launch.startInPlay || none->autoplay || none->record || none->replay || none->remote);

    auto all = parseWebOptions({"--seed", "42", "--start", "play", "--lang", "zh", "--autoplay", "--skill", "perfect",
                                "--record", "--remote"}, error);
    ASSERT_TRUE(all) << error;
    EXPECT_TRUE(all->seedGiven);
    EXPECT_EQ(all->launch.clockStart.seconds, 42);
    EXPECT_TRUE(all->launch.startInPlay);
    EXPECT_EQ(all->launch.lang, "zh");
    EXPECT_TRUE(all->autoplay);
    EXPECT_EQ(all->skill, AutoplaySkill::PERFECT);
    EXPECT_TRUE(all->record);
    EXPECT_TRUE(all->remote);

    auto fast = parseWebOptions({"--autoplay", "--speed", "20"}, error);
    ASSERT_TRUE(fast) << error;
    EXPECT_EQ(fast->speed, 20);
    // Zero is what the field holds when no --speed was given; it cannot be asked for, since the
    // second test expects "--speed 0" to be refused.
    EXPECT_EQ(none->speed, 0) << "real time";

    auto replay = parseWebOptions({"--replay"}, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_TRUE(replay->replay);
}

TEST(WebOptionsTest, ABadQueryIsRefusedWithAMessageThatNamesWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    // Each text is only a part of the expected message, so the rest of the wording may change.
    // Several rows sit just past a limit: 2147483648 is one more than the largest signed 32-bit
    // number, and speeds 0 and 101 are both refused.
    const Case cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "12x"}, "not '12x'"},
        {{"--seed", "-1"}, "not '-1'"},
        {{"--seed", "2147483648"}, "not '2147483648'"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--start", "title"}, "--start takes play"},
        {{"--lang", "fr"}, "--lang takes en or zh, not 'fr'"},
        {{"--skill", "good"}, "needs --autoplay"},
        {{"--autoplay", "--skill", "expert"}, "not 'expert'"},
        {{"--fast"}, "'--fast' is not an option"},
        {{"--speed", "0"}, "not '0'"},
        {{"--speed", "101"}, "not '101'"},
        {{"--replay", "--seed", "3"}, "--replay plays the record's own start"},
        {{"--replay", "--record"}, "--replay plays the record's own start"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseWebOptions(c.arguments, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
    }
}
