#pragma once
// InputRecord: a run's input as readable text, to replay it exactly. The engine knows the shape; the
// application names the format and says what its header holds.
//
//     <tag> <format version>          the first line, e.g. "brakkmarch-record 1"
//     <key> <value>                   header lines, the application's own (seed, options, ...)
//     <frame> down <id> <x> <y>       a touch began, in design coordinates
//     <frame> move|up|cancel <id> <x> <y>
//     <frame> keydown <key>           a key pressed or released, by name ("back", "menu", ...)
//     <frame> keyup <key>
//     end <frames>                    the number of frames the run ran; the last line
//
// An event's frame is the index of the frame at whose start it was dispatched (InputQueue), so frames
// never go backwards and every event's frame is below the end. Coordinates are written so that they
// read back as exactly the same float. Empty lines are skipped; a line may end in "\r".
//
// Reading is strict: a damaged, cut-short or foreign file is refused as a whole with a message that
// names the line, so that nothing of it is played.

#include <iosfwd>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/InputQueue.h"

namespace engine {

/// What a file must start with: "<tag> <version>".
struct RecordFormat {
    std::string tag;
    int version = 1;
};

struct RecordedInput {
    unsigned frame = 0;
    InputEvent event;
    bool operator==(const RecordedInput& other) const { return frame == other.frame && event == other.event; }
};

struct InputRecord {
    struct HeaderLine {
        std::string key;    ///< the first word
        std::string value;  ///< the rest of the line after one space, as written
        int line = 0;       ///< its line number, for the application's own messages
    };
    std::vector<HeaderLine> header;
    std::vector<RecordedInput> events;  ///< in file order
    unsigned endFrame = 0;
};

/// Reads a whole record. On a fault returns nothing and sets `error` to "line N: what is wrong".
std::optional<InputRecord> readInputRecord(std::istream& in, const RecordFormat& format, std::string& error);

/// The line of one event, without its line end.
std::string formatRecordedInput(const RecordedInput& input);
/// A key's name in a record ("back"), and back again; nothing for a name the engine does not know.
const char* recordKeyName(KeyCode key);
std::optional<KeyCode> recordKeyFromName(std::string_view name);

/// Plays a record's events back into an input queue, frame by frame.
class InputPlayer {
public:
    explicit InputPlayer(std::vector<RecordedInput> events) : m_events(std::move(events)) {}
    /// Pushes the events recorded for `frame` into `queue`, and any of earlier frames not yet pushed
    /// before them. Call it before each frame runs, with the frames in order.
    void pushEventsFor(unsigned frame, InputQueue& queue);
    /// Every event has been pushed.
    bool isDone() const { return m_next >= m_events.size(); }

private:
    std::vector<RecordedInput> m_events;
    size_t m_next = 0;
};

}  // namespace engine
