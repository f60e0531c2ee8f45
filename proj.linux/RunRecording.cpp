/*
 * Records a run's start and input, and plays such a record back, as steps the host calls in a
 * fixed order: prepare, beforeLaunch, afterLaunch, beforeFrame ahead of each frame, then finish.
 * What prepare sets up decides the later branches: m_replay and m_player for a replay, m_recorder
 * for a record, and with none of them the other steps change nothing. The saved game travels
 * through the UserDefault store and the input through the Director's input queue. Failures go to
 * standard error through report.
 */
#include "RunRecording.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/platform/AtomicFile.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/UserDefault.h>

#include "remote/GameState.h"

namespace {

void report(const std::string& message) { std::fprintf(stderr, "brakkmarch: %s\n", message.c_str()); }

}  // namespace

/// A folder of its own under the system's temporary folder, removed with its contents at the end.
struct RunRecording::Scratch {
    std::filesystem::path path;

    // mkdtemp replaces the six X characters in place, so it gets a writable, null-terminated copy.
    // The untouched name stays available for the error message.
    static std::unique_ptr<Scratch> make(std::string& error) {
        std::error_code failed;
        const std::filesystem::path base = std::filesystem::temp_directory_path(failed);
        std::string name = ((failed ? std::filesystem::path("/tmp") : base) / "brakkmarch-replay-XXXXXX").string();
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data())) {
            error = "cannot make a scratch folder for the replay's saved game in " + name;
            return nullptr;
        }
        auto scratch = std::make_unique<Scratch>();
        scratch->path = buffer.data();
        return scratch;
    }
    ~Scratch() {
        // The store keeps its file open until it is closed; closed first, so nothing writes after the
        // folder is gone.
        engine::UserDefault::destroyInstance();
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Constructor and destructor are defined here because unique_ptr can delete a Scratch only where
// the type is complete.
RunRecording::RunRecording() = default;

RunRecording::~RunRecording() = default;

bool RunRecording::prepare(HostOptions& options) {
    if (!options.replayPath.empty()) {
        std::string error;
        m_replay = loadRunRecord(options.replayPath, error);
        if (!m_replay) {
            report(error);
            return false;
        }
        m_replayPath = options.replayPath;
        const GameLaunchOptions& recorded = m_replay->start.launch;
        // An empty recorded folder means packaged tables, so naming a folder now is refused at
        // once. If the record does name a folder, --data may point elsewhere; afterLaunch then
        // compares the contents.
        if (!options.launch.dataDir.empty() && recorded.dataDir.empty()) {
            report("--data: the record " + m_replayPath + " was played with the packaged tables");
            return false;
        }
        // The record's clock start and start mode replace whatever the command line gave, so this
        // has to happen before the launch uses the options.
        options.launch.clockStart = recorded.clockStart;
        options.launch.startInPlay = recorded.startInPlay;
        if (options.launch.dataDir.empty()) options.launch.dataDir = recorded.dataDir;
        m_scratch = Scratch::make(error);
        if (!m_scratch) {
            report(error);
            return false;
        }
        engine::FileUtils::getInstance().setWritablePath(m_scratch->path.string());
        m_player = std::make_unique<engine::InputPlayer>(m_replay->input.events);
    }
    if (!options.recordPath.empty()) {
        if (options.launch.dataDir.find_first_of("\r\n") != std::string::npos) {
            report("--record: a --data folder whose name holds a line break cannot be recorded");
            return false;
        }
        std::string error;
        m_recorder = std::make_unique<engine::InputRecorder>();
        if (!m_recorder->open(options.recordPath, error)) {
            report("--record: " + error);
            return false;
        }
        m_recordPath = options.recordPath;
    }
    return true;
}

void RunRecording::beforeLaunch() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    if (m_recorder) m_recordedStart.savedGame = store.getAllValues();
    if (m_replay) {
        for (const auto& [key, value] : m_replay->start.savedGame) store.setStringForKey(key, value);
    }
}

// Compares table contents, not folder names: a folder edited since the recording gives another
// fingerprint and stops the replay before its first frame. A run with neither record nor replay
// returns before computing one.
bool RunRecording::afterLaunch(const GameLaunchOptions& launch) {
    if (!m_recorder && !m_replay) return true;
    std::string error;
    const std::optional<std::string> tables = tablesFingerprint(error);
    if (!tables) {
        report(error);
        return false;
    }
    if (m_replay && *tables != m_replay->start.tables) {
        report(m_replayPath + ": the record was played with other tables (fingerprint " + m_replay->start.tables +
               "; the game reads " + *tables + " now): the same input would play a different run");
        return false;
    }
    if (m_recorder) {
        m_recordedStart.launch = launch;
        // Absolute, so that the record replays from any working folder.
        std::error_code failed;
        // An empty folder stays empty, since that is how a record says the packaged tables were
        // used. A relative "tables" given in /home/me is stored as /home/me/tables.
        if (!launch.dataDir.empty())
            m_recordedStart.launch.dataDir = std::filesystem::absolute(launch.dataDir, failed).string();
        m_recordedStart.tables = *tables;
        m_recorder->start(RUN_RECORD_FORMAT, runRecordHeader(m_recordedStart),
                          engine::Director::getInstance()->getInputQueue());
    }
    return true;
}

// Frames count from 0 here, whereas finish takes how many ran: frames 0 to 599 end with
// finish(600).
void RunRecording::beforeFrame(unsigned frame) {
    if (m_player) m_player->pushEventsFor(frame, engine::Director::getInstance()->getInputQueue());
}

// The result concerns the record alone. A replay recorded to frame 600 but stopped at 450 prints a
// message and does not make this return false.
bool RunRecording::finish(unsigned frames) {
    if (m_replay && frames < replayFrames())
        report("the replay stopped at frame " + std::to_string(frames) + " of " + std::to_string(replayFrames()) +
               ", before its end");
    if (!m_recorder || !m_recorder->isRecording()) return true;
    std::string error;
    if (!m_recorder->finish(frames, error)) {
        report("--record: " + error);
        return false;
    }
    return true;
}

// The whole text is built before the file is touched, so a state that cannot be described leaves
// an existing file as it was.
bool writeFinalState(const std::string& path, int frame) {
    std::string text;
    try {
        // The replace handler turns invalid UTF-8 in a string into the replacement character; the
        // default handler would throw. Passing false leaves non-ASCII text unescaped.
        text = describeGameState(frame).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    } catch (const std::exception& failure) {
        report(std::string("--final-state: the game's state cannot be written: ") + failure.what());
        return false;
    }
    std::string error;
    if (!engine::writeFileAtomically(path, text, error)) {
        report("--final-state: " + error);
        return false;
    }
    return true;
}
