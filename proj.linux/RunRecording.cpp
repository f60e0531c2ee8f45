/*
 * Takes a run from its launch options to its last frame, either noting its start and input in a
 * file or playing back what such a file holds. What the preparation step sets up decides what each
 * later step does: with neither a record nor a replay asked for, they do nothing and succeed. The
 * steps must come in order, because the options are settled before the launch uses them, the save
 * is filled before the game reads it, and tables are compared before the first frame. The final
 * state is written separately and needs no record.
 */
#include "RunRecording.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/platform/AtomicFile.h>
#include <engine/platform/UserDefault.h>

#include "remote/GameState.h"

namespace {

// Standard error, because in a `--remote` run standard output carries the answers alone.
void report(const std::string& message) { std::fprintf(stderr, "brakkmarch: %s\n", message.c_str()); }

}  // namespace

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
        // An empty folder in the record means the packaged tables, so a folder given with --data
        // contradicts it and the replay is refused.
        if (!options.launch.dataDir.empty() && recorded.dataDir.empty()) {
            report("--data: the record " + m_replayPath + " was played with the packaged tables");
            return false;
        }
        // The record wins over --seed and --start: both are overwritten whatever the command line
        // said.
        options.launch.clockStart = recorded.clockStart;
        options.launch.startInPlay = recorded.startInPlay;
        // --data wins over the recorded folder, for tables that have moved since. The flag is set
        // only when the record's folder is used, and explainLaunchError depends on it.
        if (options.launch.dataDir.empty() && !recorded.dataDir.empty()) {
            options.launch.dataDir = recorded.dataDir;
            m_dataFromRecord = true;
        }
        m_scratch = ScratchSave::makeEmpty(error);
        if (!m_scratch) {
            report(error);
            return false;
        }
        m_player = std::make_unique<engine::InputPlayer>(m_replay->input.events);
    }
    if (!options.recordPath.empty()) {
        // This stands after the replay block, so a folder taken over from a replayed record is
        // checked as well.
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

std::string RunRecording::explainLaunchError(const std::string& error) const {
    if (!m_dataFromRecord) return error;
    const std::string& folder = m_replay->start.launch.dataDir;
    // The check speaks of --data; here the folder is the record's, which the player never typed.
    std::string why = error;
    const std::string asOption = "--data: " + folder + ": ";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // With folder /t, "--data: /t: not found" becomes "not found"; an error worded otherwise stays
    // whole.
    if (why.rfind(asOption, 0) == 0) why.erase(0, asOption.size());
    return m_replayPath + ": line " + std::to_string(m_replay->start.dataLine) + ": the tables folder " + folder +
           " the run was recorded with: " + why + " (--data DIR says where those tables are now)";
}

void RunRecording::beforeLaunch() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    if (m_recorder) m_recordedStart.savedGame = store.getAllValues();
    if (m_replay) {
        for (const auto& [key, value] : m_replay->start.savedGame) store.setStringForKey(key, value);
    }
}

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
        if (!launch.dataDir.empty())
            m_recordedStart.launch.dataDir = std::filesystem::absolute(launch.dataDir, failed).string();
        m_recordedStart.tables = *tables;
        // Recording begins here, before the first frame, because the header needs the fingerprint
        // of the tables just computed.
        m_recorder->start(RUN_RECORD_FORMAT, runRecordHeader(m_recordedStart),
                          engine::Director::getInstance()->getInputQueue());
    }
    return true;
}

void RunRecording::beforeFrame(unsigned frame) {
    if (m_player) m_player->pushEventsFor(frame, engine::Director::getInstance()->getInputQueue());
}

bool RunRecording::finish(unsigned frames) {
    // Stopping early is only reported: a replay ended at frame 90 of 600 does not make the result
    // false.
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

bool writeFinalState(const std::string& path, int frame) {
    std::string text;
    try {
        // Non-ASCII text is written as it is, and bytes that are not valid UTF-8 become the
        // replacement character instead of making dump throw.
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
