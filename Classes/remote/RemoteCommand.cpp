/*
 * Parses one protocol line in two stages: the line is cut into words, then the first word selects
 * a branch that checks its arguments and fills a RemoteCommand. The helpers return false and leave
 * a message in `error`, and the parser turns that into an empty result. Words are views into the
 * caller's line, so nothing is copied until a path or message is built, and the line must outlive
 * the parse. Commands with a free-text path go back to the line itself instead of using the words.
 */
#include "remote/RemoteCommand.h"

#include <charconv>
#include <cmath>

#include "remote/ScreenshotCommand.h"

namespace {

const char* const USAGE =
    "step N, state, down X Y, move X Y, up X Y, cancel X Y, stroke X1,Y1 X2,Y2 ..., tap PATH, key back, screenshot FILE.png, quit";

// Runs of blanks and tabs count as one separator, so no empty word is produced: " up  3 4 " gives
// "up", "3", "4". The views stay valid only as long as the text behind `line`.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Trailing blanks bring `at` to the end of the line with nothing left to take, which would
        // otherwise add an empty word.
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

/// The text as the client wrote it, cut short: an error line echoes what was wrong, not a whole file.
std::string quoted(std::string_view text) {
    constexpr size_t SHOWN = 60;
    // A text of exactly 60 bytes is shown whole; from 61 on, the first 60 are followed by dots.
    // The cut counts bytes, so it may split a UTF-8 character.
    if (text.size() <= SHOWN) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, SHOWN)) + "...'";
}

/// The whole of `text` as a whole number within min..max.
bool readWhole(std::string_view text, long long min, long long max, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 with `stop` at
    // the x and is refused by the comparison with `end`. Empty text and numbers too big for long
    // long come back as a failure. `out` is written only on success.
    if (failure != std::errc() || stop != end || value < min || value > max) return false;
    out = value;
    return true;
}

/// The whole of `text` as a finite coordinate within the touch range.
bool readCoordinate(std::string_view text, float& out) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    // from_chars accepts "nan" and "inf", hence the finiteness test; the range test alone would
    // let NaN through, since comparing it with anything is false. The limits themselves, -10000
    // and 10000, are accepted.
    if (failure != std::errc() || stop != end || !std::isfinite(value) || std::fabs(value) > MAX_TOUCH_COORDINATE)
        return false;
    out = static_cast<float>(value);
    return true;
}

std::string coordinateError(std::string_view text) {
    return "a coordinate is a number from -10000 to 10000, not " + quoted(text);
}

bool readTouch(const std::vector<std::string_view>& words, RemoteCommand& command, std::string& error) {
    // The command word counts too, so two numbers make three words.
    if (words.size() != 3) {
        error = std::string(words[0]) + " takes two numbers, X Y, in design coordinates (720 x 1280, y up)";
        return false;
    }
    engine::Vec2 at;
    for (int axis = 0; axis < 2; ++axis) {
        // words[1] goes to x and words[2] to y; the first bad one is the one named in the error.
        if (!readCoordinate(words[1 + axis], axis == 0 ? at.x : at.y)) {
            error = coordinateError(words[1 + axis]);
            return false;
        }
    }
    command.points.push_back(at);
    return true;
}

bool readStroke(const std::vector<std::string_view>& words, RemoteCommand& command, std::string& error) {
    if (words.size() < 2) {
        error = "stroke takes one or more points X,Y separated by spaces";
        return false;
    }
    // The command word is not a point, so 10001 words are still a legal stroke. The check above
    // guarantees at least two words, so the subtraction cannot wrap.
    if (words.size() - 1 > MAX_STROKE_POINTS) {
        error = "a stroke has at most " + std::to_string(MAX_STROKE_POINTS) + " points";
        return false;
    }
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string_view point = words[i];
        const size_t comma = point.find(',');
        // Exactly one comma is required: "5" and "1,2,3" are refused here. "1," passes, and its
        // empty y is then refused by readCoordinate.
        if (comma == std::string_view::npos || point.find(',', comma + 1) != std::string_view::npos) {
            error = "a stroke point is X,Y, not " + quoted(point);
            return false;
        }
        engine::Vec2 at;
        const std::string_view x = point.substr(0, comma);
        const std::string_view y = point.substr(comma + 1);
        if (!readCoordinate(x, at.x)) {
            error = coordinateError(x);
            return false;
        }
        if (!readCoordinate(y, at.y)) {
            error = coordinateError(y);
            return false;
        }
        command.points.push_back(at);
    }
    return true;
}

/// The rest of the line after the command word: a widget's name may hold spaces.
std::string_view restAfter(std::string_view line, std::string_view word) {
    // `word` must be a view into `line`, because the offset comes from subtracting their data
    // pointers. For "tap  a b" the word ends at offset 3, and trimming the rest gives "a b" with
    // its inner blank kept.
    std::string_view rest = line.substr(static_cast<size_t>(word.data() + word.size() - line.data()));
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    return rest;
}

bool expectNoArguments(const std::vector<std::string_view>& words, std::string& error) {
    if (words.size() == 1) return true;
    error = std::string(words[0]) + " takes no arguments";
    return false;
}

}  // namespace

std::optional<RemoteCommand> parseRemoteCommand(std::string_view line, std::string& error) {
    // A line from a CRLF source still ends in a carriage return, which splitWords does not treat
    // as a separator; "state" would then be an unknown command.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) {
        error = std::string("empty command; the commands are: ") + USAGE;
        return std::nullopt;
    }
    RemoteCommand command;
    const std::string_view name = words[0];
    bool good = true;
    if (name == "step") {
        command.kind = RemoteCommand::Kind::STEP;
        long long frames = 0;
        if (words.size() != 2 || !readWhole(words[1], 0, MAX_STEP_FRAMES, frames)) {
            // The argument is quoted only when there was exactly one; with none or several, the
            // message just states what is expected.
            error = "step takes one whole number of frames from 0 to " + std::to_string(MAX_STEP_FRAMES) +
                    (words.size() == 2 ? ", not " + quoted(words[1]) : std::string());
            return std::nullopt;
        }
        command.frames = static_cast<int>(frames);
    } else if (name == "state") {
        command.kind = RemoteCommand::Kind::STATE;
        good = expectNoArguments(words, error);
    } else if (name == "down" || name == "move" || name == "up" || name == "cancel") {
        command.kind = RemoteCommand::Kind::TOUCH;
        command.phase = name == "down"   ? TouchPhase::DOWN
                        : name == "move" ? TouchPhase::MOVE
                        : name == "up"   ? TouchPhase::UP
                                         : TouchPhase::CANCEL;
        good = readTouch(words, command, error);
    } else if (name == "stroke") {
        command.kind = RemoteCommand::Kind::STROKE;
        good = readStroke(words, command, error);
    } else if (name == "tap") {
        command.kind = RemoteCommand::Kind::TAP;
        // Taken from the line instead of words[1], which would cut a name at its first blank.
        command.path = std::string(restAfter(line, name));
        if (command.path.empty()) {
            error = "tap takes the name path of a button, for example tipsLayer/confirm";
            good = false;
        }
    } else if (name == "key") {
        command.kind = RemoteCommand::Kind::KEY_BACK;
        if (words.size() != 2 || words[1] != "back") {
            error = "the only key is back: key back";
            good = false;
        }
    } else if (name == "screenshot") {
        command.kind = RemoteCommand::Kind::SCREENSHOT;
        command.path = std::string(restAfter(line, name));
        good = isScreenshotFileName(command.path, error);
    } else if (name == "quit") {
        command.kind = RemoteCommand::Kind::QUIT;
        good = expectNoArguments(words, error);
    } else {
        error = "unknown command " + quoted(name) + "; the commands are: " + USAGE;
        good = false;
    }
    // Each branch that clears `good` has already set `error`. A command that is partly filled,
    // such as a stroke whose third point is bad, is dropped here.
    if (!good) return std::nullopt;
    return command;
}
