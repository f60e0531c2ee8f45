#pragma once
// RemoteSession: the remote-control interface in process. Each command line goes in, exactly one JSON
// line comes out; between commands the game stands still. The desktop host's `--remote` loop feeds it
// standard input, and tests drive it directly (tests/support/GameHarness).
//
// Input reaches the game as a player's would: touch and key events go into the engine's input queue,
// which hands them to the event dispatcher at the start of a frame, before that frame's logic, with
// one finger (touch id 0). So a remote run records and replays like any other (engine::InputRecorder).
//   - down, move, up, cancel and key back wait for the next frame; several of them sent before a step
//     are all delivered at its start, in the order they came.
//   - stroke runs one frame per point: the first frame carries the down at the first point, each
//     later frame the move to its point, and the last frame also the lift there, so no point is lost
//     and a stroke of n points takes n frames (a single point is a down and an up in one frame).
//   - tap runs two frames: the down at the widget's centre, then the lift there.
// Events still waiting from earlier commands go first, at the start of the next frame that runs.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include <engine/event/InputQueue.h>
#include <engine/math/Vec2.h>

#include "remote/RemoteCommand.h"
#include "remote/ScreenshotCommand.h"

namespace engine {
class HeadlessSession;
}

class RemoteSession {
public:
    /// The touch id of the one finger the interface uses.
    static constexpr int FINGER = 0;

    /// Drives the game in `game`, which has launched it; the session only observes it.
    explicit RemoteSession(engine::HeadlessSession& game);

    /// Runs one command line and returns its answer: one line of JSON, without the line end. A bad
    /// command answers {"error": "..."} and changes nothing.
    std::string execute(const std::string& line);
    /// `quit` was received, or the game ended itself (a host that says yes to the leave question, as
    /// a test's may; the desktop host declines it under --remote): the host stops reading after this
    /// answer.
    bool quitRequested() const;
    /// The state as the `state` command answers it.
    nlohmann::json state() const;
    /// How `screenshot` draws; without one it answers an error.
    void setPictureTaker(PictureTaker taker) { m_pictures = std::move(taker); }

private:
    nlohmann::json run(const RemoteCommand& command);
    nlohmann::json stroke(const std::vector<engine::Vec2>& points);
    nlohmann::json tap(const std::string& path);
    /// Queues `events` behind those already waiting and steps one frame, at whose start they all reach
    /// the game. False, with nothing done, once the game has ended.
    bool frame(const std::vector<engine::InputEvent>& events = {});
    static engine::InputEvent touchEvent(TouchPhase phase, engine::Vec2 at);

    engine::HeadlessSession& m_game;
    bool m_quit = false;
    PictureTaker m_pictures;
};
