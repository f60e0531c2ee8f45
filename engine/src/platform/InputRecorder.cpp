/*
 * Writes input events to a file as the queue reports them, from start() until finish(); open()
 * must succeed first, and only finish() commits the file.
 */
#include "engine/platform/InputRecorder.h"

#include <cassert>

namespace engine {

InputRecorder::~InputRecorder() { stopWatching(); }

bool InputRecorder::open(const std::string& path, std::string& error) { return m_file.open(path, error); }

void InputRecorder::start(const RecordFormat& format, const Header& header, InputQueue& queue) {
    assert(m_file.isOpen() && "InputRecorder::start needs a successful open() first");
    assert(!queue.hasObserver() && "only one recorder may watch the input queue");
    m_file.write(format.tag + " " + std::to_string(format.version) + "\n");
    for (const auto& [key, value] : header) {
        // A line break would start a new line in the record, and a blank would cut the key short.
        assert(key.find_first_of(" \t\r\n") == std::string::npos && value.find_first_of("\r\n") == std::string::npos);
        m_file.write(key + " " + value + "\n");
    }
    m_started = true;
    m_queue = &queue;
    // The observer holds `this`, so it must be detached before the recorder goes away.
    queue.setObserver([this](unsigned frame, const InputEvent& event) {
        m_file.write(formatRecordedInput({frame, event}) + "\n");
    });
}

bool InputRecorder::finish(unsigned frames, std::string& error) {
    // Comes first so that no event can land after the 'end' line.
    stopWatching();
    if (!m_started) {
        error = "the record was never started";
        m_file.discard();
        return false;
    }
    m_file.write("end " + std::to_string(frames) + "\n");
    return m_file.commit(error);
}

void InputRecorder::stopWatching() {
    // The queue must still be alive here; a second call does nothing.
    if (m_queue) m_queue->setObserver(nullptr);
    m_queue = nullptr;
}

}  // namespace engine
