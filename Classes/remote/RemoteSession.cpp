/*
 * Carries out command lines against a headless game and answers each with one line of JSON.
 * execute() parses the text, run() dispatches it, and whatever needs the game to advance goes
 * through frame(), which queues the input and then runs a single frame. Single touches and the
 * back key are only queued and answered with ok, so they take effect with a later frame; step,
 * stroke and tap run frames themselves and answer with the state reached.
 */
#include "remote/RemoteSession.h"

#include <exception>

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/event/InputQueue.h>
#include <engine/platform/HeadlessSession.h>
#include <engine/platform/Log.h>
#include <engine/scene/Scene.h>

#include "remote/GameState.h"
#include "remote/TouchableWidgets.h"

namespace {

const char* const TAG = "REMOTE";

/// One line, whatever the strings hold: text that is not valid UTF-8 (an echoed command, a widget's
/// name) is written with replacement characters instead of failing.
std::string line(const nlohmann::json& answer) {
    // An indent of -1 selects the compact form without line breaks, and line breaks inside strings
    // are escaped, so one answer stays one line.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json errorAnswer(const std::string& message) { return nlohmann::json{{"error", message}}; }

nlohmann::json okAnswer() { return nlohmann::json{{"ok", true}}; }

std::string joined(const std::vector<TouchableWidget>& widgets) {
    std::string text;
    for (const TouchableWidget& widget : widgets) text += (text.empty() ? "" : ", ") + widget.path;
    return text.empty() ? "none" : text;
}

}  // namespace

RemoteSession::RemoteSession(engine::HeadlessSession& game) : m_game(game) {}

std::string RemoteSession::execute(const std::string& text) {
    try {
        std::string error;
        const std::optional<RemoteCommand> command = parseRemoteCommand(text, error);
        return line(command ? run(*command) : errorAnswer(error));
    } catch (const std::exception& failure) {
        // A screen's state that cannot be written must not end a scripted run.
        engine::log::error(TAG, "the command '%s' failed: %s", text.c_str(), failure.what());
        return line(errorAnswer(std::string("the game could not answer: ") + failure.what()));
    }
}

// True after a quit command or once the game has ended by itself.
bool RemoteSession::quitRequested() const { return m_quit || m_game.isEnded(); }

nlohmann::json RemoteSession::state() const { return describeGameState(m_game.getFrameCount()); }

nlohmann::json RemoteSession::run(const RemoteCommand& command) {
    switch (command.kind) {
    case RemoteCommand::Kind::STEP: {
        // The loop stops early when frame() returns false. The answer is then still the state,
        // whose `frame` field tells how far the run got. "step 0" runs nothing and answers like
        // "state".
        int ran = 0;
        while (ran < command.frames && frame()) ++ran;
        return state();
    }
    case RemoteCommand::Kind::STATE:
        return state();
    case RemoteCommand::Kind::TOUCH:
        // points.front() relies on the parser, which lets a touch through only with its one point.
        engine::Director::getInstance()->getInputQueue().push(touchEvent(command.phase, command.points.front()));
        return okAnswer();
    case RemoteCommand::Kind::STROKE:
        return stroke(command.points);
    case RemoteCommand::Kind::TAP:
        return tap(command.path);
    case RemoteCommand::Kind::KEY_BACK: {
        engine::InputQueue& input = engine::Director::getInstance()->getInputQueue();
        // Press and release are queued together, so both are waiting when the next frame begins.
        input.push(engine::InputEvent::keyPressed(engine::KeyCode::KEY_BACK));
        input.push(engine::InputEvent::keyReleased(engine::KeyCode::KEY_BACK));
        return okAnswer();
    }
    case RemoteCommand::Kind::SCREENSHOT:
        return takeScreenshot(m_pictures, command.path);
    case RemoteCommand::Kind::QUIT:
        m_quit = true;
        return okAnswer();
    }
    return errorAnswer("unhandled command");
}

nlohmann::json RemoteSession::stroke(const std::vector<engine::Vec2>& points) {
    // The parser refuses a stroke without points; with an empty list this subtraction would wrap.
    const size_t last = points.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        std::vector<engine::InputEvent> events;
        events.push_back(touchEvent(i == 0 ? TouchPhase::DOWN : TouchPhase::MOVE, points[i]));
        // The release shares the last point's frame, so n points take n frames: three points give
        // down, move, then move and up. A single point is pressed and released within one frame.
        if (i == last) events.push_back(touchEvent(TouchPhase::UP, points[i]));
        if (!frame(events)) break;
    }
    return state();
}

nlohmann::json RemoteSession::tap(const std::string& path) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    const std::vector<TouchableWidget> widgets =
        scene ? findTouchableWidgets(*scene, director->getWinSize()) : std::vector<TouchableWidget>{};
    const std::vector<TouchableWidget> matches = widgetsMatching(widgets, path);
    // A tap needs exactly one match. Otherwise no frame is run, and the answer lists the possible
    // paths: all touchable widgets when nothing matched, only the matching ones when the path is
    // ambiguous.
    if (matches.size() != 1) {
        const bool unknown = matches.empty();
        nlohmann::json answer = errorAnswer(unknown ? "no button '" + path + "' can be tapped now; the buttons are: " + joined(widgets)
                                                    : "'" + path + "' names several buttons: " + joined(matches));
        nlohmann::json candidates = nlohmann::json::array();
        for (const TouchableWidget& widget : unknown ? widgets : matches) candidates.push_back(widget.path);
        // The same paths as in the message, as an array that a script can read without parsing the
        // text.
        answer["candidates"] = std::move(candidates);
        return answer;
    }
    // Measured once, before any frame runs, so the release lands where the press did even if the
    // widget moves or disappears in between.
    const engine::Vec2 centre = matches.front().centre;
    // Press and release take a frame each; the release is left out if the first frame reports that
    // the game is over.
    if (frame({touchEvent(TouchPhase::DOWN, centre)})) frame({touchEvent(TouchPhase::UP, centre)});
    return state();
}

bool RemoteSession::frame(const std::vector<engine::InputEvent>& events) {
    // Checked before anything is pushed, so an ended game gets no further input.
    if (m_game.isEnded()) return false;
    engine::InputQueue& input = engine::Director::getInstance()->getInputQueue();
    for (const engine::InputEvent& event : events) input.push(event);
    // A frame whose input ends the game (the back key) still runs, as in every headless run; the
    // next one does not.
    return m_game.stepFrame();
}

// Each event carries the same finger id, so the down, move and up of separate commands belong to
// one touch.
engine::InputEvent RemoteSession::touchEvent(TouchPhase phase, engine::Vec2 at) {
    using Kind = engine::InputEvent::Kind;
    switch (phase) {
    case TouchPhase::DOWN: return engine::InputEvent::touch(Kind::TOUCH_BEGAN, FINGER, at);
    case TouchPhase::MOVE: return engine::InputEvent::touch(Kind::TOUCH_MOVED, FINGER, at);
    case TouchPhase::UP: return engine::InputEvent::touch(Kind::TOUCH_ENDED, FINGER, at);
    case TouchPhase::CANCEL: return engine::InputEvent::touch(Kind::TOUCH_CANCELLED, FINGER, at);
    }
    return engine::InputEvent::touch(Kind::TOUCH_CANCELLED, FINGER, at);
}
