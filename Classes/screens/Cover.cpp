/*
 * Builds the title screen: a layout with its entrance animation and start button, two sky pictures
 * scrolling behind it and, in the Chinese game, a health notice. init() puts it all together and
 * schedules bgScroll, which moves the sky. The layout and the sky may be missing, in which case
 * their pointers are null and the later handlers check for that. Releasing the start button ends
 * the entrance and passes control to the game controller, which goes to loading with play set as
 * the status to follow.
 */
#include "screens/Cover.h"

#include <engine/platform/AudioEngine.h>
#include <engine/platform/Log.h>
#include <engine/scene/Label.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/ActionTimeline.h>
#include <engine/ui/Button.h>
#include <engine/ui/Helper.h>
#include <engine/ui/LayoutReader.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "screens/FrontEndRules.h"
#include "text/GameTexts.h"
#include "text/SceneTexts.h"

using namespace engine;

namespace {

const char* const TAG = "COVER";
// Names both the layout file and the node inside it that holds the start button; addLayout relies
// on the two being equal.
const char* const LAYOUT_NAME = "fengmian";
const char* const SKY_PICTURE = "lantianback";
const char* const BG_SCROLL_KEY = "bgScroll";

// Drawing order from back to front; it does not depend on the order in which initCoverUI adds the
// parts.
constexpr int SKY_Z = 1;
constexpr int LAYOUT_Z = 2;
constexpr int NOTICE_Z = 3;
constexpr float SKY_Y = 640.0f;

const char* const HEALTH_NOTICE = "cover.health_notice";
const Vec2 HEALTH_NOTICE_POSITION(360.0f, 1150.0f);
constexpr float HEALTH_NOTICE_SIZE = 24.0f;

// Where the layout would have put its start button.
const Vec2 FALLBACK_START_POSITION(360.0f, 510.0f);
const Size FALLBACK_START_SIZE(320.0f, 116.0f);

}  // namespace

Cover* Cover::create() { return makeAutoreleased<Cover>(); }

bool Cover::init() {
    if (!Layer::init()) return false;
    initCoverUI();
    return true;
}

void Cover::initCoverUI() {
    addLayout();
    addSky();
    // Scheduled even when the sky could not be made; bgScroll then returns at once.
    schedule([this](float dt) { bgScroll(dt); }, BG_SCROLL_KEY);
    addHealthNotice();
}

void Cover::addLayout() {
    const std::string file = getFilePath(LAYOUT_NAME, SUFFIX_LAYOUT);
    root = ui::LayoutReader::createNodeWithFile(file);
    ui::Widget* start = nullptr;
    if (root) {
        addChild(root, LAYOUT_Z, "root");
        if (ui::ActionTimeline* entrance = ui::LayoutReader::createTimeline(file)) {
            // The tag is how startButtonCallB finds the entrance again; no pointer to it is kept.
            entrance->setTag(ENTRANCE_TIMELINE_TAG);
            root->runAction(entrance);
            entrance->gotoFrameAndPlay(ENTRANCE_FIRST_FRAME, ENTRANCE_LAST_FRAME, false);
        }
        // A layout without the title node and a title without the button both leave `start` null,
        // and both end in the fallback.
        if (Node* title = root->getChildByName(LAYOUT_NAME)) start = ui::Helper::seekWidgetByName(title, "start");
        if (!start) log::error(TAG, "layout \"%s\" has no button \"%s/start\"", file.c_str(), LAYOUT_NAME);
    }
    // Without its button the title would be a dead end: the player could only leave the game.
    if (!start) start = addFallbackStartButton();
    start->setTouchEnabled(true);
    // The search yields a plain widget, and the pressed effect belongs to buttons only; a start
    // widget of another type still gets the listener.
    if (auto* button = dynamic_cast<ui::Button*>(start)) button->setPressedActionEnabled(true);
    start->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { startButtonCallB(sender, type); });
}

// Added to the layer itself, because `root` is null when the layout failed to load. Touch and the
// listener are set by addLayout, the same way as for the layout's own button.
ui::Widget* Cover::addFallbackStartButton() {
    log::error(TAG, "showing a plain start button");
    ui::Button* button = ui::Button::create();
    button->setContentSize(FALLBACK_START_SIZE);
    text::showTitle(button, "cover.start");
    button->setTitleFontSize(40.0f);
    button->setPosition(FALLBACK_START_POSITION);
    button->setName("start");
    addChild(button, LAYOUT_Z);
    return button;
}

void Cover::addSky() {
    const std::string picture = getFilePath(SKY_PICTURE, SUFFIX_PNG);
    const frontend::SkyPositions start;
    skyA = Sprite::create(picture);
    skyB = Sprite::create(picture);
    // Both pictures are made before either is added, so a single failure cannot leave half a sky
    // on the layer.
    if (!skyA || !skyB) {
        // Missing art leaves the title without its sky; the sprites' own log line names the file.
        skyA = skyB = nullptr;
        return;
    }
    addChild(skyA, SKY_Z);
    addChild(skyB, SKY_Z);
    skyA->setPosition(start.a, SKY_Y);
    skyB->setPosition(start.b, SKY_Y);
}

void Cover::addHealthNotice() {
    // Chinese games show the health notice on their title; the English game has none.
    if (text::GameTexts::getInstance().getLanguage() != text::Language::CHINESE) return;
    Label* notice = Label::createWithSystemFont("", "Arial", HEALTH_NOTICE_SIZE);
    if (!notice) return;
    text::showText(notice, HEALTH_NOTICE);
    notice->setTextColor(Color4B(0, 0, 0, 255));
    notice->setPosition(HEALTH_NOTICE_POSITION);
    addChild(notice, NOTICE_Z);
}

// The elapsed time is ignored: the sky moves one step a call, so its speed follows the rate of
// calls. The sprites' own x positions are the only scroll state.
void Cover::bgScroll(float) {
    if (!skyA || !skyB) return;
    const frontend::SkyPositions next = frontend::scrollSky({skyA->getPositionX(), skyB->getPositionX()});
    skyA->setPosition(next.a, SKY_Y);
    skyB->setPosition(next.b, SKY_Y);
}

void Cover::startButtonCallB(Ref* sender, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    // The entrance keys the button's visibility on every frame until its end; let it end now, or it
    // would show the pressed button again under the loading overlay.
    if (root) {
        // Null when the timeline is no longer running on the layout; there is then nothing to
        // stop.
        if (auto* entrance = dynamic_cast<ui::ActionTimeline*>(root->getActionByTag(ENTRANCE_TIMELINE_TAG))) {
            if (entrance->isPlaying()) entrance->gotoFrameAndPause(ENTRANCE_LAST_FRAME);
        }
    }
    if (auto* button = dynamic_cast<Node*>(sender)) button->setVisible(false);

    GameController* game = GameController::getInstance();
    game->setPreGameStatus(STATUS_LOADING);
    game->setGameStatusBeforeLoading(STATUS_COVER);
    game->switchGameStatus(STATUS_LOADING);
    // Set once switchGameStatus has returned, so code that runs inside the switch does not see
    // this value yet.
    game->setGameStatusAfterLoading(STATUS_PLAYING);
    AudioEngine::play2d(getFilePath("normalbutton", SUFFIX_WAV), false, static_cast<float>(game->getSoundVolume()));
}
