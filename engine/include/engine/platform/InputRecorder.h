#pragma once
// InputRecorder: writes a run's input as an InputRecord while the run plays. It watches the director's
// input queue, so it sees every touch and key the game receives, from whatever source, with the
// index of the frame it reached the game in.
//
// The record is written through an AtomicFile: it appears under its name only when the run has
// ended and its last line is written. A run that fails or is killed leaves no record that looks whole.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/InputRecord.h"

namespace engine {

class InputRecorder {
public:
    using Header = std::vector<std::pair<std::string, std::string>>;

    InputRecorder() = default;
    /// Stops watching; an unfinished record is thrown away.
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Makes room for the record beside `path` (before the run, so that a run is never played for a
    /// record that cannot be written). False, with the reason, when the folder cannot take it.
    bool open(const std::string& path, std::string& error);
    /// Writes the first line and the header (keys are single words, values hold no line break), then
    /// records every event `queue` dispatches until finish().
    void start(const RecordFormat& format, const Header& header, InputQueue& queue);
    /// Writes "end <frames>" and puts the record in place. False, with the reason, when it cannot be
    /// written; nothing then appears under its name.
    bool finish(unsigned frames, std::string& error);
    bool isRecording() const { return m_queue != nullptr; }

private:
    void stopWatching();

    AtomicFile m_file;
    bool m_started = false;
    InputQueue* m_queue = nullptr;  ///< observed while recording; the director's queue outlives us
};

}  // namespace engine
