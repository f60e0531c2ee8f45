/*
 * Checks the text form of recorded input and its replay. A record is a tag line with a format
 * number, header lines of key and value, events in frame order and a closing end line;
 * formatRecordedInput writes one event and readInputRecord parses the whole, either returning a
 * record or filling in an error that names the line. InputPlayer then takes such events and feeds
 * them frame by frame into an InputQueue.
 */
#include "engine/platform/InputRecord.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// The tag and format number that the first line of a text must carry to be accepted.
const RecordFormat FORMAT{"game-record", 1};

// Returns an empty optional when the text is refused, with the reason in error.
std::optional<InputRecord> read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return readInputRecord(in, FORMAT, error);
}

TEST(InputRecordTest, EveryEventWrittenReadsBackExactlyTheSame) {
    // Coordinates a mouse gives through the window's scale: fractions no short decimal holds.
    const std::vector<RecordedInput> events = {
        {0, InputEvent::touch(Kind::TOUCH_BEGAN, 0, Vec2(360.0f / 3.0f, 1280.0f / 7.0f))},
        {0, InputEvent::touch(Kind::TOUCH_MOVED, 0, Vec2(-0.1f, 1e-7f))},
        {4, InputEvent::touch(Kind::TOUCH_ENDED, 3, Vec2(719.99994f, -10000.0f))},
        {4, InputEvent::touch(Kind::TOUCH_CANCELLED, 0, Vec2(0, 0))},
        {9, InputEvent::keyPressed(KeyCode::KEY_BACK)},
        {9, InputEvent::keyReleased(KeyCode::KEY_LEFT_ARROW)},
        {12, InputEvent::keyPressed(KeyCode::KEY_OTHER)},
    };
    // The path value holds single and double spaces, so a reader that split the header line into
    // words would lose part of it.
    std::string text = "game-record 1\nseed 42\npath /a folder/with  two spaces\n";
    // formatRecordedInput returns the line without its line end. 1280 / 7 = 182.857142... has no
    // finite decimal form, so the text needs enough digits to pick out the same float again; nine
    // significant digits do that for any float.
    for (const RecordedInput& input : events) text += formatRecordedInput(input) + "\n";
    text += "end 13\n";

    std::string error;
    const std::optional<InputRecord> record = read(text, error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->events, events);
    // The end line gives the number of frames, not the last frame: 13 covers frames 0 to 12, so
    // the event in frame 12 still fits.
    EXPECT_EQ(record->endFrame, 13u);
    ASSERT_EQ(record->header.size(), 2u);
    EXPECT_EQ(record->header[0].key, "seed");
    EXPECT_EQ(record->header[0].value, "42");
    EXPECT_EQ(record->header[0].line, 2);
    EXPECT_EQ(record->header[1].value, "/a folder/with  two spaces");
    EXPECT_EQ(formatRecordedInput(events[4]), "9 keydown back");
    EXPECT_EQ(formatRecordedInput({7, InputEvent::touch(Kind::TOUCH_BEGAN, 0, Vec2(360, 640.5f))}), "7 down 0 360 640.5");
}

TEST(InputRecordTest, AnEditedRecordWithBlankLinesAndWindowsLineEndsStillReads) {
    std::string error;
    // Mixes CRLF and LF ends, blank lines before and after the end line, a double space and a tab
    // between fields. None of them may count as content or as an extra field.
    const std::optional<InputRecord> record = read("game-record 1\r\n\r\n2  down\t0 1 2\r\n\nend 3\r\n\n", error);
    ASSERT_TRUE(record) << error;
    ASSERT_EQ(record->events.size(), 1u);
    EXPECT_EQ(record->events[0].event.location, Vec2(1, 2));
}

TEST(InputRecordTest, ARunWithoutInputIsARecordToo) {
    std::string error;
    // With no events, an end at frame 0 is valid: the run stopped before its first frame.
    const std::optional<InputRecord> record = read("game-record 1\nend 0\n", error);
    ASSERT_TRUE(record) << error;
    EXPECT_TRUE(record->events.empty());
    EXPECT_EQ(record->endFrame, 0u);
}

TEST(InputRecordTest, DamagedCutShortAndForeignFilesAreRefusedNamingTheLine) {
    const std::string head = "game-record 1\nseed 1\n";
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"empty", "", "line 1: the file is empty; it is no game-record file"},
        {"foreign", "\x89PNG\r\n\x1a\n", "line 1: this is no game-record file (it begins '?PNG')"},
        {"other tag", "other-record 1\nend 0\n", "line 1: this is no game-record file (it begins 'other-record 1')"},
        {"newer format", "game-record 2\nend 0\n", "line 1: a game-record of format 2; this build reads format 1"},
        {"no format", "game-record\nend 0\n", "line 1: the first line must be 'game-record <format>', not 'game-record'"},
        {"cut short", head + "0 down 0 1 2\n3 mo", "line 4: unknown event 'mo' (the events are down, move, up, cancel, keydown and keyup)"},
        {"no end", head + "0 down 0 1 2\n", "line 3: the record stops without its 'end' line: the run it holds was cut short"},
        {"unknown event", head + "5 jump 0 1 2\nend 9\n", "line 3: unknown event 'jump' (the events are down, move, up, cancel, keydown and keyup)"},
        {"unknown key", head + "5 keydown home\nend 9\n", "line 3: unknown key 'home'"},
        {"frame not a number", head + "5x down 0 1 2\nend 9\n", "line 3: the frame must be a whole number from 0 to 2147483647, not '5x'"},
        {"frame too large", head + "99999999999 down 0 1 2\nend 9\n", "line 3: the frame must be a whole number from 0 to 2147483647, not '99999999999'"},
        {"no event", head + "5\nend 9\n", "line 3: frame 5 names no event"},
        {"nan", head + "5 down 0 nan 2\nend 9\n", "line 3: the x of a touch must be a finite number, not 'nan'"},
        {"overflow", head + "5 down 0 1 1e40\nend 9\n", "line 3: the y of a touch must be a finite number, not '1e40'"},
        {"junk after a number", head + "5 down 0 1 2px\nend 9\n", "line 3: the y of a touch must be a finite number, not '2px'"},
        {"negative id", head + "5 down -1 1 2\nend 9\n", "line 3: the touch id must be a whole number, not '-1'"},
        {"missing y", head + "5 down 0 1\nend 9\n", "line 3: a 'down' event takes a touch id, x and y"},
        {"extra key word", head + "5 keyup back now\nend 9\n", "line 3: a 'keyup' event takes one key name"},
        {"backwards", head + "5 down 0 1 2\n4 up 0 1 2\nend 9\n", "line 4: frame 4 comes after frame 5: frames never go backwards"},
        {"event at the end", head + "9 down 0 1 2\nend 9\n", "line 4: the run ends after 9 frames, but line 3 has an event in frame 9"},
        {"event after the end", head + "end 9\n3 down 0 1 2\n", "line 4: nothing may follow the 'end' line (line 3)"},
        {"two ends", head + "end 9\nend 9\n", "line 4: nothing may follow the 'end' line (line 3)"},
        {"bad end", head + "end soon\n", "line 3: the end line must be 'end <frames>' with a whole number of frames"},
        {"header after events", head + "1 down 0 1 2\nseed 3\nend 9\n", "line 4: the header line 'seed' comes after the first event; the header goes first"},
        {"not a line of a record", head + "%%garbage\nend 9\n", "line 3: neither a header line, an event nor the end: '%%garbage'"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the one before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(read(c.text, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(InputRecordTest, ThePlayerPushesEachFramesEventsBeforeThatFrameAndLateOnesFirst) {
    // The events are in frame order, and two share frame 2 to show that one call delivers a whole
    // frame's worth.
    InputPlayer player({{0, InputEvent::keyPressed(KeyCode::KEY_BACK)},
                        {2, InputEvent::keyPressed(KeyCode::KEY_MENU)},
                        {2, InputEvent::keyReleased(KeyCode::KEY_MENU)},
                        {5, InputEvent::keyReleased(KeyCode::KEY_BACK)}});
    InputQueue queue;
    player.pushEventsFor(0, queue);
    EXPECT_EQ(queue.size(), 1u);
    queue.clear();
    // Frame 1 has no event and frame 0's was already delivered, so nothing is pushed, and nothing
    // is pushed twice.
    player.pushEventsFor(1, queue);
    EXPECT_EQ(queue.size(), 0u);
    player.pushEventsFor(2, queue);
    EXPECT_EQ(queue.size(), 2u);
    // The event of frame 5 is still waiting.
    EXPECT_FALSE(player.isDone());
    player.pushEventsFor(7, queue);  // frame 5 was passed over: its event still comes, first
    // The queue was not cleared after frame 2, so its two events plus the late one make three.
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_TRUE(player.isDone());
}

}  // namespace
}  // namespace engine
