// Reading command lines: what each command takes, and the refusals that keep a script with a typo
// from driving the game somewhere else.

#include <gtest/gtest.h>

#include "remote/RemoteCommand.h"

namespace {

using Kind = RemoteCommand::Kind;

// Hands single lines to parseRemoteCommand and checks both of its results, a command or an error
// text. Lines that must be accepted go through this helper, which turns a refusal into a test
// failure quoting the parser's message and then carries on with a default command instead of
// reading an empty optional. Lines that must be refused call the parser directly and look for a
// telling part of the error.
RemoteCommand parsed(const std::string& line) {
    std::string error;
    std::optional<RemoteCommand> command = parseRemoteCommand(line, error);
    EXPECT_TRUE(command.has_value()) << line << ": " << error;
    return command.value_or(RemoteCommand{});
}

TEST(RemoteCommandTest, EachCommandReadsItsArguments) {
    EXPECT_EQ(parsed("step 90").kind, Kind::STEP);
    EXPECT_EQ(parsed("step 90").frames, 90);
    // Both ends of the range are allowed, 0 and 1000000; the table of bad lines holds their
    // neighbours, -1 and 1000001.
    EXPECT_EQ(parsed("step 0").frames, 0);
    EXPECT_EQ(parsed("step 1000000").frames, 1000000);
    EXPECT_EQ(parsed("state").kind, Kind::STATE);
    EXPECT_EQ(parsed("key back").kind, Kind::KEY_BACK);
    EXPECT_EQ(parsed("quit").kind, Kind::QUIT);

    const struct { const char* line; TouchPhase phase; } touches[] = {
        {"down 10 20", TouchPhase::DOWN}, {"move 10 20", TouchPhase::MOVE},
        {"up 10 20", TouchPhase::UP}, {"cancel 10 20", TouchPhase::CANCEL},
    };
    for (const auto& touch : touches) {
        RemoteCommand command = parsed(touch.line);
        EXPECT_EQ(command.kind, Kind::TOUCH) << touch.line;
        EXPECT_EQ(command.phase, touch.phase) << touch.line;
        EXPECT_EQ(command.points, (std::vector<engine::Vec2>{{10, 20}})) << touch.line;
    }
    // Coordinates may be negative, fractional or written with an exponent. Both values can be held
    // exactly as floats, so comparing for equality is sound.
    EXPECT_EQ(parsed("down -12.5 1e3").points, (std::vector<engine::Vec2>{{-12.5f, 1000.0f}}));

    // Points are split at runs of spaces, so the three spaces before the last one do not produce
    // an empty point.
    RemoteCommand stroke = parsed("stroke 100,600 250.5,640   400,-3");
    EXPECT_EQ(stroke.kind, Kind::STROKE);
    EXPECT_EQ(stroke.points, (std::vector<engine::Vec2>{{100, 600}, {250.5f, 640}, {400, -3}}));
    EXPECT_EQ(parsed("stroke 5,5").points.size(), 1u);

    RemoteCommand tap = parsed("tap daojuxuanze/Panel_1/Button_1");
    EXPECT_EQ(tap.kind, Kind::TAP);
    EXPECT_EQ(tap.path, "daojuxuanze/Panel_1/Button_1");
    // Only the spaces around the path are dropped; the one inside it belongs to the name.
    EXPECT_EQ(parsed("tap  Start Button  ").path, "Start Button") << "a name may hold spaces";
}

TEST(RemoteCommandTest, SpacesTabsAndAWindowsLineEndAreTolerated) {
    EXPECT_EQ(parsed("  step\t3  ").frames, 3);
    // A line from a file with Windows endings keeps its "\r" once the newline is cut off, and that
    // must not end up in the number or, below, in the path.
    EXPECT_EQ(parsed("step 3\r").frames, 3);
    EXPECT_EQ(parsed("tap tipsLayer/confirm\r").path, "tipsLayer/confirm");
}

TEST(RemoteCommandTest, BadLinesAreRefusedSayingWhatWasExpected) {
    // Numbers must use up their whole word, so "3x" and "20px" are refused instead of being read
    // as 3 and 20. Words such as "nan" and "inf" are refused although the standard conversions
    // would accept them. Values too large for their type, such as 1e400 for a double or a count of
    // twenty nines, are refused too, not wrapped or clamped. Command names are matched with their
    // case.
    const struct { const char* line; const char* says; } table[] = {
        {"", "empty command"},
        {"   ", "empty command"},
        {"jump 3", "unknown command 'jump'"},
        {"STEP 3", "unknown command 'STEP'"},
        {"step", "step takes one whole number"},
        {"step 3 4", "step takes one whole number"},
        {"step 3x", "not '3x'"},
        {"step -1", "not '-1'"},
        {"step 1.5", "not '1.5'"},
        {"step +3", "not '+3'"},
        {"step 1000001", "not '1000001'"},
        {"step 99999999999999999999", "from 0 to 1000000"},
        {"state now", "state takes no arguments"},
        {"quit please", "quit takes no arguments"},
        {"down 10", "down takes two numbers"},
        {"up 10 20 30", "up takes two numbers"},
        {"move nan 20", "not 'nan'"},
        {"move 10 inf", "not 'inf'"},
        {"move 10 -infinity", "not '-infinity'"},
        {"cancel 10 20px", "not '20px'"},
        {"down 10001 5", "not '10001'"},
        {"down 1e400 5", "not '1e400'"},
        {"down 0x10 5", "not '0x10'"},
        {"stroke", "stroke takes one or more points"},
        {"stroke 1,2 3", "a stroke point is X,Y, not '3'"},
        {"stroke 1,2,3", "not '1,2,3'"},
        {"stroke 1,nan", "not 'nan'"},
        {"stroke ,4", "not ''"},
        {"tap", "tap takes the name path"},
        {"tap   ", "tap takes the name path"},
        {"key", "the only key is back"},
        {"key home", "the only key is back"},
        {"key back twice", "the only key is back"},
    };
    for (const auto& row : table) {
        std::string error;
        EXPECT_FALSE(parseRemoteCommand(row.line, error).has_value()) << row.line;
        // Only a part of the message is compared, mostly the part naming the rejected word or the
        // expected form.
        EXPECT_NE(error.find(row.says), std::string::npos) << "'" << row.line << "' said: " << error;
    }
}

TEST(RemoteCommandTest, AStrokeHasAtMostItsLimitOfPointsAndEchoedJunkIsCutShort) {
    std::string many = "stroke";
    // The loop includes the limit itself, so it writes one point too many: 10001 against the 10000
    // named in the message.
    for (size_t i = 0; i <= MAX_STROKE_POINTS; ++i) many += " 1,1";
    std::string error;
    EXPECT_FALSE(parseRemoteCommand(many, error).has_value());
    EXPECT_NE(error.find("at most 10000 points"), std::string::npos) << error;

    // An unknown command of 5001 characters; repeating it in full would make the error far longer
    // than the 300 allowed.
    EXPECT_FALSE(parseRemoteCommand("x" + std::string(5000, 'y'), error).has_value());
    EXPECT_LT(error.size(), 300u) << "the error line does not echo the whole junk";
}

}  // namespace
