// What the play layer tells the remote-control interface: its phase, the stage and its progress, the
// counters and every object on the field, the airship and the panels on screen.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GameController.h"
#include "gameplay/MainInterface.h"
#include "objects/ObjectDescription.h"

using namespace engine;

namespace {

const Rect SCREEN(0, 0, 720, 1280);

/// Whether any of the node's box, in world space, lies on the screen.
bool onScreen(const Node* node) {
    const Rect box = node->getBoundingBox();
    const Node* parent = node->getParent();
    if (!parent) return SCREEN.intersectsRect(box);
    const Vec2 corners[4] = {parent->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY())),
                             parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMinY())),
                             parent->convertToWorldSpace(Vec2(box.getMinX(), box.getMaxY())),
                             parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Strictly inside: a panel parked just beyond an edge is not shown.
    return maxX > SCREEN.getMinX() && minX < SCREEN.getMaxX() && maxY > SCREEN.getMinY() && minY < SCREEN.getMaxY();
}

}  // namespace

void MainInterface::describeState(nlohmann::json& state) const {
    const GameController* game = GameController::getInstance();
    state["phase"] = playPhase;
    state["stage"] = stage.stageCounter;
    state["stageIndex"] = game->getStageIndex();
    state["spawned"] = stage.spawnedCount;
    state["removed"] = stage.removedCount;
    state["quota"] = stage.stageData ? stage.stageData->getOrcNumber() : 0;
    state["money"] = game->getMoney();
    state["score"] = results.shownScore;
    state["props"] = {game->getFire(), game->getShield(), game->getBlackHole()};
    // What the prop panel asks for each prop, as its price labels show.
    nlohmann::json prices = nlohmann::json::array();
    for (size_t prop = 0; prop < 3; ++prop) prices.push_back(prop < items.size() ? items.at(prop)->getPrice() : 0);
    state["prices"] = prices;
    // What a stroke can cast now: the spell of the icon on screen (none while a bottle's spell is still
    // flying to its corner, or once it is cast).
    state["pendingSpell"] = effects.spellIcon ? effects.pendingSpell : 0;
    state["effects"] = {{"slow", effects.slowActive}, {"doubleCoin", effects.doubleCoinActive}, {"autoBurst", effects.autoBurstCount}};
    state["killsByKind"] = results.killsByKind;

    nlohmann::json objects = nlohmann::json::array();
    for (const GameSprite* object : activeSprites) objects.push_back(describeObject(object));
    for (const GameSprite* object : blackHoleSprites) objects.push_back(describeObject(object));
    state["objects"] = objects;

    if (const AirShip* ship = battle.airship) {
        const Vec2 world = ship->getParent() ? ship->getParent()->convertToWorldSpace(ship->getPosition()) : ship->getPosition();
        state["airship"] = {{"x", world.x}, {"y", world.y}, {"symbols", ship->symbols}, {"drawn", battle.airshipSymbolCount}};
    } else {
        state["airship"] = nullptr;
    }

    nlohmann::json panels = nlohmann::json::array();
    if (ui.root && ui.root->isVisible()) {
        for (const Node* panel : ui.root->getChildren()) {
            if (panel->isVisible() && panel->getDisplayedOpacity() > 0 && onScreen(panel)) panels.push_back(panel->getName());
        }
    }
    state["panels"] = panels;
}
