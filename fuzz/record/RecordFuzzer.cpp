// fuzz_record: arbitrary bytes as a run record, the text `--replay` reads, through the game's reader
// (readRunRecord, over the engine's readInputRecord). Every input either parses or is refused with a
// message that names a line of the file ("line N: ..."), never a crash or a hang. What parses is written
// back the way `--record` writes a run, by the engine's recorder watching an input queue through which
// the record's events are dispatched frame by frame, and that text must read back to the same record
// and be written the same once more.
//
// The seeds in corpus/ are real records made with `brakkmarch --headless --remote --record` (fresh and
// used saves, title and play starts, strokes, taps, cancels, the back key) and a few damaged ones;
// record.dict lists the format's words.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <engine/event/EventDispatcher.h>
#include <engine/platform/InputRecorder.h>

#include "remote/RunRecord.h"

namespace {

[[noreturn]] void finding(const std::string& what, const std::string& text) {
    std::fprintf(stderr, "RECORD-FUZZ: %s\n--- the text ---\n%s\n--- end ---\n", what.c_str(), text.c_str());
    std::abort();
}

/// Where the written records go: a folder of this process's own, removed when it ends; every input
/// replaces the one record in it.
class ScratchFolder {
public:
    ScratchFolder() : m_folder(std::filesystem::temp_directory_path() / ("brakkmarch-record-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_folder);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::filesystem::path record() const { return m_folder / "run.record"; }

private:
    std::filesystem::path m_folder;
};

const std::filesystem::path& scratchRecord() {
    static const ScratchFolder folder;
    static const std::filesystem::path path = folder.record();
    return path;
}

/// The record as `--record` writes it: the header of its start, then every event as the queue
/// dispatches it in its frame, then the end.
std::string written(const RunRecord& record) {
    engine::InputRecorder recorder;
    std::string error;
    if (!recorder.open(scratchRecord().string(), error)) finding("the scratch record cannot be opened: " + error, "");
    engine::InputQueue queue;
    engine::EventDispatcher nobodyListens;
    recorder.start(RUN_RECORD_FORMAT, runRecordHeader(record.start), queue);
    for (const engine::RecordedInput& input : record.input.events) {
        queue.push(input.event);
        queue.dispatchAll(nobodyListens, input.frame);
    }
    if (!recorder.finish(record.input.endFrame, error)) finding("the scratch record cannot be written: " + error, "");
    std::ifstream in(scratchRecord(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<RunRecord> read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return readRunRecord(in, error);
}

bool sameRecord(const RunRecord& a, const RunRecord& b) {
    const GameLaunchOptions& x = a.start.launch;
    const GameLaunchOptions& y = b.start.launch;
    return x.clockStart.seconds == y.clockStart.seconds && x.clockStart.microseconds == y.clockStart.microseconds &&
           x.startInPlay == y.startInPlay && x.dataDir == y.dataDir && a.start.tables == b.start.tables &&
           a.start.savedGame == b.start.savedGame && a.input.events == b.input.events && a.input.endFrame == b.input.endFrame;
}

/// A refusal names a line of the file: "line N: " with N from 1 to one past its last line.
bool namesALine(const std::string& error, const std::string& text) {
    unsigned line = 0;
    int used = 0;
    if (std::sscanf(error.c_str(), "line %u: %n", &line, &used) != 1 || used == 0 || error.size() <= size_t(used)) return false;
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') ++lines;
    return line >= 1 && line <= lines + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<RunRecord> record = read(text, error);
    if (!record) {
        if (!namesALine(error, text)) finding("refused without naming a line: '" + error + "'", text);
        return 0;
    }

    const std::string again = written(*record);
    std::string secondError;
    const std::optional<RunRecord> reread = read(again, secondError);
    if (!reread) finding("what parsed does not read back once written: " + secondError + "\n--- written ---\n" + again, text);
    if (!sameRecord(*record, *reread)) finding("what parsed reads back as another record\n--- written ---\n" + again, text);
    if (written(*reread) != again) finding("the record is written differently the second time\n--- written ---\n" + again, text);
    return 0;
}
