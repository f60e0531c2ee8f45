#pragma once
// RemoteSession: the remote-control interface in process. Each command line goes in, exactly one JSON
// line comes out; between commands the game stands still. The desktop host's `--remote` loop feeds it
// standard input, and tests drive it directly (tests/support/GameHarness).
//
// Input reaches the game as a player's would: touch events go through the engine's event dispatcher
// at the start of a frame, before the director steps it, with one finger (touch id 0).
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
    /// `quit` was received, or the game ended itself (the back key: the desktop host lets the game
    /// leave at once): the host stops reading after this answer.
    bool quitRequested() const;
    /// The state as the `state` command answers it.
    nlohmann::json state() const;
    /// How `screenshot` draws; without one it answers an error.
    void setPictureTaker(PictureTaker taker) { m_pictures = std::move(taker); }

private:
    struct InputEvent {
        enum class Kind { TOUCH, BACK_KEY };
        Kind kind = Kind::TOUCH;
        TouchPhase phase = TouchPhase::DOWN;
        engine::Vec2 at;
    };

    nlohmann::json run(const RemoteCommand& command);
    nlohmann::json stroke(const std::vector<engine::Vec2>& points);
    nlohmann::json tap(const std::string& path);
    /// Delivers the waiting events and then `events`, and steps one frame. False, with nothing done,
    /// once the game has ended.
    bool frame(const std::vector<InputEvent>& events = {});
    static void deliver(const InputEvent& event);

    engine::HeadlessSession& m_game;
    std::vector<InputEvent> m_waiting;  ///< for the start of the next frame
    bool m_quit = false;
    PictureTaker m_pictures;
};
