#include "screens/CGInterface.h"

#include <nlohmann/json.hpp>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/platform/Log.h>
#include <engine/ui/Button.h>

#include "app/GameController.h"
#include "screens/FrontEndRules.h"

using namespace engine;

namespace {

const char* const TAG = "CG";
const char* const ANIMATION = "shourenCG";
const Vec2 PICTURE_POSITION(360.0f, 640.0f);
const Vec2 SKIP_POSITION(520.0f, 100.0f);
constexpr int SKIP_Z = 4;
/// How many instances are stacked when the intro starts: they play the first movements in turn.
constexpr int PREPARED_PICTURES = 4;

/// What happens when a movement's turn comes. Movement m always plays on its own instance.
struct CutSceneStep {
    int zOrder;     ///< of the instance made for this movement (the prepared ones are at 1)
    int clearFrom;  ///< the instances of movements clearFrom up to this one leave the layer first; -1: none
};

const CutSceneStep STEPS[CGInterface::MOVEMENT_COUNT] = {
    {1, -1}, {1, -1}, {1, -1}, {1, -1},
    {2, 0},   // the four stacked pictures give way to the next scene
    {2, -1},  // it stays under the one that follows
    {3, 4},   // the title card replaces both
};

}  // namespace

CGInterface* CGInterface::create() { return makeAutoreleased<CGInterface>(); }

bool CGInterface::init() { return Layer::init(); }

void CGInterface::onEnter() {
    Layer::onEnter();
    log::debug(TAG, "intro starts");
    for (int movement = 0; movement < PREPARED_PICTURES; ++movement) {
        Armature* picture = addPicture(movement, STEPS[movement].zOrder);
        picture->setVisible(movement == 0);
    }
    startMovement(0);
    addSkipButton();
}

Armature* CGInterface::addPicture(int movement, int zOrder) {
    Armature* picture = Armature::create(ANIMATION);
    picture->setPosition(PICTURE_POSITION);
    addChild(picture, zOrder);
    pictures[size_t(movement)] = picture;
    return picture;
}

void CGInterface::removePicture(int movement) {
    Armature*& picture = pictures[size_t(movement)];
    if (!picture) return;
    picture->removeFromParent();
    picture = nullptr;
}

void CGInterface::startMovement(int movement) {
    const CutSceneStep& step = STEPS[movement];
    if (step.clearFrom >= 0) {
        for (int earlier = step.clearFrom; earlier < movement; ++earlier) removePicture(earlier);
    }
    Armature* picture = pictures[size_t(movement)];
    if (!picture) picture = addPicture(movement, step.zOrder);
    picture->setVisible(true);
    currentMovement = movement;
    picture->getAnimation()->setMovementEventCallFunc([this, movement](Armature*, MovementEventType type, const std::string&) {
        if (type == MovementEventType::COMPLETE) onMovementComplete(movement);
    });
    picture->getAnimation()->playWithIndex(movement, -1, 0);
}

void CGInterface::onMovementComplete(int movement) {
    if (movement + 1 < MOVEMENT_COUNT) {
        startMovement(movement + 1);
        return;
    }
    removePicture(movement);
    currentMovement = MOVEMENT_COUNT;
    // Watched to its end, the intro always teaches the symbols next.
    GameController* game = GameController::getInstance();
    game->setPreGameStatus(STATUS_CG);
    game->switchGameStatus(STATUS_GUIDE);
}

void CGInterface::addSkipButton() {
    ui::Button* skip = ui::Button::create("tiaoguo.png");
    skip->setName("skip");
    skip->setTouchEnabled(true);
    skip->setPressedActionEnabled(true);
    skip->setPosition(SKIP_POSITION);
    skip->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { skipButtonCallF(sender, type); });
    addChild(skip, SKIP_Z);
}

void CGInterface::skipButtonCallF(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    GameController* game = GameController::getInstance();
    const GameStatus next = frontend::statusAfterSkip(game->firstPlay);
    log::debug(TAG, "intro skipped at movement %d; next status %d", currentMovement, int(next));
    game->setPreGameStatus(STATUS_CG);
    game->switchGameStatus(next);
}

void CGInterface::describeState(nlohmann::json& state) const {
    state["intro"] = {{"movement", currentMovement}, {"movements", MOVEMENT_COUNT}};
}
