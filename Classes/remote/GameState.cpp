/*
 * Builds the JSON answer about the running game from three places: the nodes of the running scene,
 * the controller and the current language. Everything is read at the moment of the call and
 * nothing is kept between calls. It also works before the first scene or without a controller,
 * where the lists are empty and the numbers zero.
 */
#include "remote/GameState.h"

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/scene/Scene.h>

#include "app/GameController.h"
#include "app/StateSource.h"
#include "remote/SceneWalk.h"
#include "remote/TouchableWidgets.h"
#include "text/GameTexts.h"

namespace {

/// The front-most child (the highest z-order, the last added among equals), of the layers only or of
/// all children.
const engine::Node* frontChild(const engine::Scene& scene, bool layersOnly) {
    const engine::Node* front = nullptr;
    for (const engine::Node* child : scene.getChildren()) {
        if (layersOnly && !dynamic_cast<const engine::Layer*>(child)) continue;
        // With >= a later child replaces an earlier one of equal order: for z-orders 0, 5, 5 the
        // third child wins, where > would keep the second.
        if (!front || child->getLocalZOrder() >= front->getLocalZOrder()) front = child;
    }
    return front;
}

}  // namespace

std::string describeRunningScene() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "none";
    const engine::Node* front = frontChild(*scene, true);
    if (!front) front = frontChild(*scene, false);
    return front ? front->getDescription() : scene->getDescription();
}

nlohmann::json describeGameState(int frame) {
    nlohmann::json state = nlohmann::json::object();
    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    nlohmann::json buttons = nlohmann::json::array();
    if (scene) {
        // Sources write straight into the shared object, so this walk has to come before the
        // assignments below, which replace any key of the same name.
        visitInDrawingOrder(*scene, [&state](const engine::Node& node) {
            if (const auto* source = dynamic_cast<const StateSource*>(&node)) source->describeState(state);
        });
        // A widget is listed by its name path, which is what a tap command is matched against.
        for (const TouchableWidget& widget : findTouchableWidgets(*scene, director->getWinSize()))
            buttons.push_back(widget.path);
    }

    const GameController* game = GameController::controller;
    state["frame"] = frame;
    state["status"] = game ? static_cast<int>(game->getGameStatus()) : 0;
    state["scene"] = describeRunningScene();
    state["lang"] = text::languageCode(text::GameTexts::getInstance().getLanguage());
    state["buttons"] = std::move(buttons);
    nlohmann::json buffs = nlohmann::json::array();
    // The list has four entries even without a controller, so a client can index the slots without
    // checking the length.
    for (int slot = 0; slot < 4; ++slot) buffs.push_back(game ? game->buff[slot] : 0);
    state["buffs"] = std::move(buffs);
    nlohmann::json library = nlohmann::json::array();
    if (game) {
        for (GestureRecognizer::GestureSymbolType symbol : game->gestureLibrary) library.push_back(static_cast<int>(symbol));
    }
    state["gestureLibrary"] = std::move(library);
    return state;
}
