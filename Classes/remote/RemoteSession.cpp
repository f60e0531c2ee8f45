#include "remote/RemoteSession.h"

#include <exception>

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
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

bool RemoteSession::quitRequested() const { return m_quit || m_game.isEnded(); }

nlohmann::json RemoteSession::state() const { return describeGameState(m_game.getFrameCount()); }

nlohmann::json RemoteSession::run(const RemoteCommand& command) {
    switch (command.kind) {
    case RemoteCommand::Kind::STEP: {
        int ran = 0;
        while (ran < command.frames && frame()) ++ran;
        return state();
    }
    case RemoteCommand::Kind::STATE:
        return state();
    case RemoteCommand::Kind::TOUCH:
        m_waiting.push_back({InputEvent::Kind::TOUCH, command.phase, command.points.front()});
        return okAnswer();
    case RemoteCommand::Kind::STROKE:
        return stroke(command.points);
    case RemoteCommand::Kind::TAP:
        return tap(command.path);
    case RemoteCommand::Kind::KEY_BACK:
        m_waiting.push_back({InputEvent::Kind::BACK_KEY, TouchPhase::DOWN, {}});
        return okAnswer();
    case RemoteCommand::Kind::SCREENSHOT:
        return takeScreenshot(m_pictures, command.path);
    case RemoteCommand::Kind::QUIT:
        m_quit = true;
        return okAnswer();
    }
    return errorAnswer("unhandled command");
}

nlohmann::json RemoteSession::stroke(const std::vector<engine::Vec2>& points) {
    const size_t last = points.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        std::vector<InputEvent> events;
        events.push_back({InputEvent::Kind::TOUCH, i == 0 ? TouchPhase::DOWN : TouchPhase::MOVE, points[i]});
        if (i == last) events.push_back({InputEvent::Kind::TOUCH, TouchPhase::UP, points[i]});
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
    if (matches.size() != 1) {
        const bool unknown = matches.empty();
        nlohmann::json answer = errorAnswer(unknown ? "no button '" + path + "' can be tapped now; the buttons are: " + joined(widgets)
                                                    : "'" + path + "' names several buttons: " + joined(matches));
        nlohmann::json candidates = nlohmann::json::array();
        for (const TouchableWidget& widget : unknown ? widgets : matches) candidates.push_back(widget.path);
        answer["candidates"] = std::move(candidates);
        return answer;
    }
    const engine::Vec2 centre = matches.front().centre;
    if (frame({{InputEvent::Kind::TOUCH, TouchPhase::DOWN, centre}}))
        frame({{InputEvent::Kind::TOUCH, TouchPhase::UP, centre}});
    return state();
}

bool RemoteSession::frame(const std::vector<InputEvent>& events) {
    if (m_game.isEnded()) return false;
    std::vector<InputEvent> now = std::move(m_waiting);
    m_waiting.clear();
    now.insert(now.end(), events.begin(), events.end());
    for (const InputEvent& event : now) deliver(event);
    // A frame whose input ends the game (the back key) still runs, as in every headless run; the
    // next one does not.
    return m_game.stepFrame();
}

void RemoteSession::deliver(const InputEvent& event) {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (event.kind == InputEvent::Kind::BACK_KEY) {
        dispatcher.dispatchKeyPressed(engine::KeyCode::KEY_BACK);
        dispatcher.dispatchKeyReleased(engine::KeyCode::KEY_BACK);
        return;
    }
    switch (event.phase) {
    case TouchPhase::DOWN:
        dispatcher.dispatchTouchBegan(FINGER, event.at);
        break;
    case TouchPhase::MOVE:
        dispatcher.dispatchTouchMoved(FINGER, event.at);
        break;
    case TouchPhase::UP:
        dispatcher.dispatchTouchEnded(FINGER, event.at);
        break;
    case TouchPhase::CANCEL:
        dispatcher.dispatchTouchCancelled(FINGER, event.at);
        break;
    }
}
