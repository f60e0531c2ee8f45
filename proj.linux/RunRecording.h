#pragma once
// The desktop host's side of `--record FILE` and `--replay FILE` (docs/replay.md): around the launch
// and the frames of any run, headless, remote or in a window.
//
// A record notes how the run starts (seed, --start, tables, the saved game it finds) and then every
// touch and key the game receives, through the engine's input queue, whatever sent it. A replay reads
// the record before anything runs, refusing a damaged or foreign one, starts the game as the record
// says on a scratch copy of the recorded save (the player's own save is never touched), and puts the
// recorded input back into the queue frame by frame, for exactly the recorded number of frames.

#include <memory>
#include <optional>
#include <string>

#include <engine/platform/InputRecord.h>
#include <engine/platform/InputRecorder.h>

#include "HostOptions.h"
#include "ScratchSave.h"
#include "remote/RunRecord.h"

class RunRecording {
public:
    RunRecording();
    /// Removes a replay's scratch save.
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    /// Before anything of the game runs, after the assets' root is set. A replay reads its record and
    /// takes the seed, the start and the data folder (unless --data names where the tables are now)
    /// into `options.launch`, and points the writable path at a scratch save folder. A record opens its
    /// file. False, with the reason on standard error, when the run must not go ahead.
    bool prepare(HostOptions& options);
    /// Just before the launch, with the save folder in place: a record notes the saved game as the run
    /// finds it; a replay fills its scratch save with the recorded one.
    void beforeLaunch();
    /// After the launch, before the first frame: a record writes its header; a replay checks that the
    /// game reads the tables it was recorded with. False, with the reason on standard error, when the
    /// replay must not go on.
    bool afterLaunch(const GameLaunchOptions& launch);
    /// Before frame `frame` runs: the replay's input for it goes into the engine's input queue.
    void beforeFrame(unsigned frame);
    /// After the last frame (`frames` frames ran): puts the record in place, and says so when a replay
    /// stopped before its end. False, with the reason on standard error, when the record cannot be
    /// written.
    bool finish(unsigned frames);

    /// What to say when the launch options cannot be used (`error` from prepareGameLaunch): a replay
    /// whose tables folder comes from its record names the record and the line, since the player
    /// gave no --data; any other error is said as it is.
    std::string explainLaunchError(const std::string& error) const;

    bool isReplay() const { return m_replay.has_value(); }
    /// The frames the replayed run ran.
    unsigned replayFrames() const { return m_replay ? m_replay->input.endFrame : 0; }

private:
    std::optional<RunRecord> m_replay;
    std::unique_ptr<engine::InputPlayer> m_player;
    std::unique_ptr<ScratchSave> m_scratch;  ///< the replay's save folder
    std::string m_replayPath;
    bool m_dataFromRecord = false;  ///< the replay reads the tables folder its record names
    std::unique_ptr<engine::InputRecorder> m_recorder;
    std::string m_recordPath;
    RunStart m_recordedStart;
};

/// Writes the remote-interface state after `frame` frames to `path` as JSON (keys sorted, two spaces of
/// indent), replacing the file whole. False, with the reason on standard error, when it cannot.
bool writeFinalState(const std::string& path, int frame);
