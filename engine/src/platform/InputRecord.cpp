/*
 * Turns recorded touch and key input into lines of text and back, and replays it. The text is a
 * tag with a format number, then header lines, then events in frame order, then an 'end' line with
 * the frame count. The reader sorts the lines by their first word and stops at the first fault,
 * whose message names the line. Writing and reading share the same two name tables, and a player
 * later pushes the events into a queue as their frames come up.
 */
#include "engine/platform/InputRecord.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <istream>

namespace engine {

namespace {

using Kind = InputEvent::Kind;

template <typename Value>
struct Named {
    Value value;
    const char* name;
};

// Used for writing and for reading, so renaming an entry makes records that hold the old name
// unreadable.
constexpr Named<KeyCode> KEY_NAMES[] = {
    {KeyCode::KEY_NONE, "none"},   {KeyCode::KEY_BACK, "back"},        {KeyCode::KEY_MENU, "menu"},
    {KeyCode::KEY_ESCAPE, "escape"}, {KeyCode::KEY_SPACE, "space"},    {KeyCode::KEY_ENTER, "enter"},
    {KeyCode::KEY_LEFT_ARROW, "left-arrow"}, {KeyCode::KEY_RIGHT_ARROW, "right-arrow"},
    {KeyCode::KEY_UP_ARROW, "up-arrow"}, {KeyCode::KEY_DOWN_ARROW, "down-arrow"}, {KeyCode::KEY_OTHER, "other"},
};

// The fault text in takeEvent spells these names out again, so a new kind has to be added there
// too.
constexpr Named<Kind> KIND_NAMES[] = {
    {Kind::TOUCH_BEGAN, "down"},   {Kind::TOUCH_MOVED, "move"},    {Kind::TOUCH_ENDED, "up"},
    {Kind::TOUCH_CANCELLED, "cancel"}, {Kind::KEY_PRESSED, "keydown"}, {Kind::KEY_RELEASED, "keyup"},
};

template <typename Value, size_t N>
const char* nameIn(const Named<Value> (&table)[N], Value value, const char* unknown) {
    for (const Named<Value>& entry : table)
        if (entry.value == value) return entry.name;
    return unknown;
}

// The match is exact: "down" is found, "Down" gives nullopt.
template <typename Value, size_t N>
std::optional<Value> valueIn(const Named<Value> (&table)[N], std::string_view name) {
    for (const Named<Value>& entry : table)
        if (name == entry.name) return entry.value;
    return std::nullopt;
}

// The views point into the caller's text and hold only while that text is unchanged. A run of
// blanks counts as one break: "12  down" gives two words, a line of blanks none.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Blanks at the end of the line leave `end` equal to `at`; without this test they would
        // add an empty word.
        if (end > at) result.push_back(line.substr(at, end - at));
        at = end;
    }
    return result;
}

/// A piece of the file as a message may quote it: short, and printable whatever the file holds.
std::string shown(std::string_view text) {
    constexpr size_t LONGEST = 40;
    std::string result;
    // Works on bytes, so a UTF-8 letter outside ASCII comes out as several '?'.
    for (char c : text.substr(0, LONGEST)) result += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > LONGEST) result += "...";
    return result;
}

/// A whole number from 0 to INT_MAX written in plain digits.
std::optional<unsigned> wholeNumber(std::string_view text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    unsigned long long value = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so `end` must reach the end of the
    // text: "12x" is refused.
    if (failure != std::errc() || end != text.data() + text.size() || value > static_cast<unsigned long long>(INT_MAX))
        return std::nullopt;
    return static_cast<unsigned>(value);
}

std::optional<float> coordinate(std::string_view text) {
    float value = 0.0f;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (failure != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string formatFloat(float value) {
    // The shortest form of a float stays well under 32 characters: "-1.1754944e-38" has 14.
    char text[32];
    // The shortest text that reads back as exactly this float.
    auto [end, failure] = std::to_chars(text, text + sizeof text, value);
    return failure == std::errc() ? std::string(text, end) : std::string("0");
}

// A lower-case letter must come first, which keeps headers apart from events, whose lines begin
// with a digit.
bool isHeaderKey(std::string_view word) {
    if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

/// Reads the record line by line; the first fault ends it.
class RecordReader {
public:
    RecordReader(const RecordFormat& format, std::string& error) : m_format(format), m_error(error) {}

    // Good for one stream: the line count and the record build up in the members, and the record
    // is moved out at the end.
    std::optional<InputRecord> read(std::istream& in) {
        std::string text;
        while (std::getline(in, text)) {
            ++m_line;
            std::string_view line = text;
            // getline leaves the '\r' of a Windows line ending, which would otherwise end up in a
            // header value or the last word.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!take(line)) return std::nullopt;
        }
        if (m_line == 0) return fail(1, "the file is empty; it is no " + m_format.tag + " file");
        // Reaching the end of the stream is not enough: without an 'end' line the events read so
        // far are given up.
        if (!m_ended)
            return fail(m_line, "the record stops without its 'end' line: the run it holds was cut short");
        return std::move(m_record);
    }

private:
    bool take(std::string_view line) {
        if (m_line == 1) return takeFirstLine(line);
        const std::vector<std::string_view> parts = words(line);
        if (parts.empty()) return true;
        if (m_ended)
            return fault("nothing may follow the 'end' line (line " + std::to_string(m_endLine) + ")");
        if (parts[0] == "end") return takeEnd(parts);
        // The first digit alone decides, so "12x down" gets the message about the frame number,
        // not the one about header lines.
        if (parts[0][0] >= '0' && parts[0][0] <= '9') return takeEvent(parts);
        return takeHeader(line, parts[0]);
    }

    bool takeFirstLine(std::string_view line) {
        const std::vector<std::string_view> parts = words(line);
        if (parts.empty() || parts[0] != m_format.tag)
            return fault("this is no " + m_format.tag + " file (it begins '" + shown(line) + "')");
        const std::optional<unsigned> version = parts.size() == 2 ? wholeNumber(parts[1]) : std::nullopt;
        if (!version) return fault("the first line must be '" + m_format.tag + " <format>', not '" + shown(line) + "'");
        // wholeNumber stops at INT_MAX, so the cast cannot change the value.
        if (static_cast<int>(*version) != m_format.version)
            return fault("a " + m_format.tag + " of format " + std::to_string(*version) + "; this build reads format " +
                         std::to_string(m_format.version));
        return true;
    }

    bool takeHeader(std::string_view line, std::string_view key) {
        if (!isHeaderKey(key)) return fault("neither a header line, an event nor the end: '" + shown(line) + "'");
        if (!m_record.events.empty())
            return fault("the header line '" + std::string(key) + "' comes after the first event; the header goes first");
        // Only the one blank after the key is dropped: "title  My run" gives the value " My run".
        // A key with nothing behind it gets an empty value.
        const std::string_view rest = line.substr(line.find(key) + key.size());
        m_record.header.push_back({std::string(key), std::string(rest.empty() ? rest : rest.substr(1)), m_line});
        return true;
    }

    bool takeEvent(const std::vector<std::string_view>& parts) {
        const std::optional<unsigned> frame = wholeNumber(parts[0]);
        if (!frame) return fault("the frame must be a whole number from 0 to " + std::to_string(INT_MAX) + ", not '" +
                                 shown(parts[0]) + "'");
        if (parts.size() < 2) return fault("frame " + std::to_string(*frame) + " names no event");
        const std::optional<Kind> kind = valueIn(KIND_NAMES, parts[1]);
        if (!kind) return fault("unknown event '" + shown(parts[1]) +
                                "' (the events are down, move, up, cancel, keydown and keyup)");
        // Equal frames pass, so several events may share a frame and keep the order of their
        // lines.
        if (!m_record.events.empty() && *frame < m_record.events.back().frame)
            return fault("frame " + std::to_string(*frame) + " comes after frame " +
                         std::to_string(m_record.events.back().frame) + ": frames never go backwards");
        RecordedInput input;
        input.frame = *frame;
        input.event.kind = *kind;
        if (!(input.event.isTouch() ? readTouch(parts, input.event) : readKey(parts, input.event))) return false;
        m_record.events.push_back(input);
        m_lastEventLine = m_line;
        return true;
    }

    bool readTouch(const std::vector<std::string_view>& parts, InputEvent& event) {
        const std::string kind(parts[1]);
        if (parts.size() != 5) return fault("a '" + kind + "' event takes a touch id, x and y");
        const std::optional<unsigned> id = wholeNumber(parts[2]);
        if (!id) return fault("the touch id must be a whole number, not '" + shown(parts[2]) + "'");
        const std::optional<float> x = coordinate(parts[3]);
        const std::optional<float> y = coordinate(parts[4]);
        // When both are bad, the message names x.
        if (!x || !y)
            return fault("the " + std::string(!x ? "x" : "y") + " of a touch must be a finite number, not '" +
                         shown(!x ? parts[3] : parts[4]) + "'");
        event.touchId = static_cast<int>(*id);
        event.location = Vec2(*x, *y);
        return true;
    }

    bool readKey(const std::vector<std::string_view>& parts, InputEvent& event) {
        const std::string kind(parts[1]);
        if (parts.size() != 3) return fault("a '" + kind + "' event takes one key name");
        const std::optional<KeyCode> key = recordKeyFromName(parts[2]);
        if (!key) return fault("unknown key '" + shown(parts[2]) + "'");
        event.key = *key;
        return true;
    }

    // The number is a count, so the last frame is one below it: after an event in frame 10, "end
    // 11" is accepted and "end 10" is not.
    bool takeEnd(const std::vector<std::string_view>& parts) {
        const std::optional<unsigned> frames = parts.size() == 2 ? wholeNumber(parts[1]) : std::nullopt;
        if (!frames) return fault("the end line must be 'end <frames>' with a whole number of frames");
        if (!m_record.events.empty() && m_record.events.back().frame >= *frames)
            return fault("the run ends after " + std::to_string(*frames) + " frames, but line " +
                         std::to_string(m_lastEventLine) + " has an event in frame " +
                         std::to_string(m_record.events.back().frame));
        m_record.endFrame = *frames;
        m_ended = true;
        m_endLine = m_line;
        return true;
    }

    // Returns false so that a check can report and leave in one statement.
    bool fault(const std::string& what) {
        m_error = "line " + std::to_string(m_line) + ": " + what;
        return false;
    }
    std::nullopt_t fail(int line, const std::string& what) {
        m_error = "line " + std::to_string(line) + ": " + what;
        return std::nullopt;
    }

    // Both references belong to the caller, so the reader must not outlive them.
    const RecordFormat& m_format;
    std::string& m_error;
    InputRecord m_record;
    int m_line = 0;
    // Kept apart from m_line because blank lines may lie between the last event and the 'end' line
    // whose fault quotes it.
    int m_lastEventLine = 0;
    int m_endLine = 0;
    bool m_ended = false;
};

}  // namespace

// `error` is written only on failure; after a success it holds what it held before.
std::optional<InputRecord> readInputRecord(std::istream& in, const RecordFormat& format, std::string& error) {
    return RecordReader(format, error).read(in);
}

// Gives the form takeEvent reads, without a line break: touch 0 going down at (3.5, 4) in frame 12
// becomes "12 down 0 3.5 4".
std::string formatRecordedInput(const RecordedInput& input) {
    const InputEvent& event = input.event;
    std::string line = std::to_string(input.frame) + " " + nameIn(KIND_NAMES, event.kind, "?");
    if (event.isTouch()) {
        line += " " + std::to_string(event.touchId) + " " + formatFloat(event.location.x) + " " +
                formatFloat(event.location.y);
    } else {
        line += std::string(" ") + recordKeyName(event.key);
    }
    return line;
}

// A key outside the table is written as "other" and so reads back as KEY_OTHER.
const char* recordKeyName(KeyCode key) { return nameIn(KEY_NAMES, key, "other"); }

std::optional<KeyCode> recordKeyFromName(std::string_view name) { return valueIn(KEY_NAMES, name); }

// m_next marks the first event not yet pushed, so none goes out twice. With events in frames 3, 3
// and 5, a call for frame 4 pushes the first two: `<=` catches up when the caller skips a frame.
// This relies on the events being in frame order.
void InputPlayer::pushEventsFor(unsigned frame, InputQueue& queue) {
    while (m_next < m_events.size() && m_events[m_next].frame <= frame) queue.push(m_events[m_next++].event);
}

}  // namespace engine
