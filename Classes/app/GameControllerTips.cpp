// The tips dialog: a modal message frame with a confirm and a close button, shown over the current scene
// for short notices ("Not enough coins!" and the like); and its sibling that asks, on the desktop, whether
// to leave the game. Both stand over a shade across the whole screen, the paused field's, so that the
// question reads at a glance as lying over the screen and the buttons behind it as out of play. Both live
// in the scene: the frame loop, the sound and input go on under them. While the leave question is open the
// screen below is told, so that the play field can hold still, and the back key answers it "no" as its
// close button does.

#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/event/EventListener.h>
#include <engine/platform/Log.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/Button.h>
#include <engine/ui/Layout.h>

#include "app/GameController.h"
#include "app/GameTexts.h"
#include "app/LeaveQuestionListener.h"
#include "app/ResourcePaths.h"
#include "app/ScreenShade.h"
#include "text/GameTexts.h"

using namespace engine;

namespace {

const char* const TAG = "TIPS";
const char* const TIPS_LAYER_NAME = "tipsLayer";
const char* const LEAVE_LAYER_NAME = "leaveLayer";
// The buttons' names make them reachable by path ("tipsLayer/confirm") for scripted players and tests.
const char* const CONFIRM_BUTTON_NAME = "confirm";
const char* const CLOSE_BUTTON_NAME = "close";
constexpr int TIPS_Z_ORDER = 128;
constexpr float FRAME_SCALE = 1.2f;
constexpr float CLOSE_INSET = 8.0f;  ///< frame units
constexpr float TEXT_WIDTH = 350.0f;
constexpr float TEXT_SIZE = 30.0f;

// Without its pictures the dialog still needs a frame and two buttons the player can see and press:
// otherwise the cover, which takes every touch, would lock the screen for good.
const Size FALLBACK_FRAME_SIZE(400.0f, 260.0f);
const Size FALLBACK_BUTTON_SIZE(120.0f, 60.0f);

Node* makeFrame() {
    if (Sprite* frame = Sprite::create(getFilePath("xinxikuang", SUFFIX_PNG))) return frame;
    log::error(TAG, "message frame \"xinxikuang\" is missing; showing a plain frame");
    ui::Layout* plain = ui::Layout::create();
    plain->setContentSize(FALLBACK_FRAME_SIZE);
    plain->setAnchorPoint(Vec2(0.5f, 0.5f));
    plain->setBackgroundColor(Color3B::WHITE, 255);
    return plain;
}

ui::Button* makeButton(const char* picture, const std::string& fallbackTitle) {
    ui::Button* button = ui::Button::create(getFilePath(picture, SUFFIX_PNG));
    if (button->getContentSize().width <= 0.0f || button->getContentSize().height <= 0.0f) {
        log::error(TAG, "button picture \"%s\" is missing; showing a plain button", picture);
        button->setContentSize(FALLBACK_BUTTON_SIZE);
        button->setTitleColor(Color3B::BLACK);
        button->setTitleText(fallbackTitle);
    }
    return button;
}

/// Whether `node` lies inside `dialog` (compared by address only, so a dialog already gone is never
/// touched).
bool isInside(const Node* node, const Node* dialog) {
    for (; node; node = node->getParent()) {
        if (node == dialog) return true;
    }
    return false;
}

}  // namespace

void GameController::showTips(const std::string& text, Label* label, ButtonCallback onConfirm, ButtonCallback onClose) {
    tipsLabel = label;
    openDialog(TIPS_LAYER_NAME, text, std::move(onConfirm), std::move(onClose));
}

void GameController::askToLeave(std::function<void()> leave) {
    if (!currentScene) {
        log::error(TAG, "no scene to ask on; leaving");
        if (leave) leave();
        return;
    }
    // Asked already (the play layer and the controller both hear one back key): the player answers
    // with the dialog's buttons, or with the back key again.
    if (currentScene->getChildByName(LEAVE_LAYER_NAME)) return;
    log::debug(TAG, "asking whether to leave the game");
    Node* cover = openDialog(LEAVE_LAYER_NAME, text::tr(texts::LEAVE_GAME_QUESTION), [this, leave = std::move(leave)](Ref*) {
        log::debug(TAG, "the player leaves the game");
        closeLeaveQuestion();
        if (leave) leave();
    }, [this](Ref*) { closeLeaveQuestion(); });
    if (!cover) return;
    // The back key while the question is open is its "no". Front-most in the scene, this listener hears
    // the key before the screen's own and the controller's, and keeps it from them: the same press must
    // neither resume a paused run under the question nor ask again.
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event* event) {
        if (key != KeyCode::KEY_BACK) return;
        event->stopPropagation();
        log::debug(TAG, "the back key answers the leave question: stay");
        closeLeaveQuestion();
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, cover);
    if (auto* screen = dynamic_cast<LeaveQuestionListener*>(currentShowLayer.get())) screen->onLeaveQuestionOpened();
}

void GameController::closeLeaveQuestion() {
    Node* cover = currentScene ? currentScene->getChildByName(LEAVE_LAYER_NAME) : nullptr;
    if (!cover) return;
    cover->removeFromParent();
    if (auto* screen = dynamic_cast<LeaveQuestionListener*>(currentShowLayer.get())) screen->onLeaveQuestionClosed();
}

Node* GameController::openDialog(const char* name, const std::string& text, ButtonCallback onConfirm, ButtonCallback onClose) {
    if (!currentScene) {
        log::error(TAG, "no scene to show \"%s\" on", text.c_str());
        return nullptr;
    }
    const Size window = Director::getInstance()->getWinSize();

    // The cover takes every touch that would reach what lies below: the dialog is modal. It is the
    // dialog's shade too, drawn behind the frame: a dialog over a dialog shades the one it covers.
    ui::Layout* cover = ui::Layout::create();
    cover->setContentSize(window);
    const Color4B shade = screenshade::COLOR;
    cover->setBackgroundColor(Color3B(shade.r, shade.g, shade.b), shade.a);
    cover->setSwallowTouches(true);
    cover->setTouchEnabled(true);
    cover->setName(name);
    currentScene->addChild(cover, TIPS_Z_ORDER);

    Node* frame = makeFrame();
    frame->setScale(FRAME_SCALE);
    frame->setPosition(window.width / 2, window.height / 2);
    cover->addChild(frame);
    const Size frameSize = frame->getContentSize();

    Label* message = Label::createWithSystemFont(text, "Verdana-Bold", TEXT_SIZE, Size(TEXT_WIDTH, 0),
                                                 TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (message) {
        message->setTextColor(Color4B(0, 0, 0, 255));
        message->setAnchorPoint(Vec2(0.5f, 0.5f));
        message->setPosition(frameSize.width / 2, frameSize.height / 2 + 10);
        frame->addChild(message);
    }

    ui::Button* confirm = makeButton("anniuqueding", text::tr(texts::CONFIRM));
    confirm->setName(CONFIRM_BUTTON_NAME);
    confirm->setPosition(frameSize.width / 2, 0);
    frame->addChild(confirm);
    confirm->addClickEventListener([this, onConfirm](Ref* sender) {
        if (onConfirm) {
            onConfirm(sender);
        } else {
            confirmBtn(sender);
        }
    });

    ui::Button* close = makeButton("guanbi", "X");
    close->setName(CLOSE_BUTTON_NAME);
    frame->addChild(close);
    // On the frame's upper right corner, drawn in by a few units so that a 20:9 phone, which cuts 72
    // units off each side, shows the whole button.
    close->setPosition(frameSize.width - CLOSE_INSET, frameSize.height - CLOSE_INSET);
    close->addClickEventListener([cover, onClose](Ref* sender) {
        if (onClose) {
            onClose(sender);
            return;
        }
        if (isInside(dynamic_cast<Node*>(sender), cover)) cover->removeFromParent();
    });
    return cover;
}

void GameController::confirmBtn(Ref* /*sender*/) {
    if (currentScene) currentScene->removeChildByName(TIPS_LAYER_NAME, true);
}
