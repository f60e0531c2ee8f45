// The play layer's buttons and keys: start, the prop purchases, the magic house sliding in over the prop
// panel and out again, the settings button (over the prop panel, or pausing play, or shown disabled),
// the settings panel's return with its question, and the back key in every phase.

#include <engine/action/Actions.h>
#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/event/EventListener.h>
#include <engine/platform/AudioEngine.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/Log.h>
#include <engine/platform/UserDefault.h>
#include <engine/scene/Label.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/Button.h>

#include "app/GameController.h"
#include "app/GameTexts.h"
#include "app/ResourcePaths.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/MenuRules.h"
#include "gameplay/PlayUiLookup.h"
#include "objects/PlayField.h"
#include "screens/ShopInterface.h"
#include "text/GameTexts.h"

using namespace engine;
using playui::showNumber;

namespace {
const char* const TAG = "PLAY";
constexpr int FIRST_PROP_TAG = 107;  ///< fire 107, shield 108, black hole 109
constexpr float SHOP_SLIDE = 0.8f;
const Vec2 SHOP_OPEN(0, 0);
const Vec2 SHOP_PARKED(0, playfield::TOP);  ///< just above the screen
const char* const RETURN_BUTTON = "return";
const char* const RETURN_PICTURE = "tuichu.png";
const char* const SETTINGS_OK_BUTTON = "queding";
}  // namespace

void MainInterface::startGameCallF(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED || playPhase != PHASE_OPENING) return;
    UserDefault& store = UserDefault::getInstance();
    if (!store.getBoolForKey("isRepeat")) store.setBoolForKey("isRepeat", true);
    playSound("normalbutton");
    if (menus.mainGamePanel) menus.mainGamePanel->setSwallowTouches(false);  // the field takes strokes now
    playPhase = PHASE_SPAWNING;
    RunStatistics& statistics = GameController::getInstance()->runStatistics;
    statistics.startRun();
    statistics.beginStage(stage.stageCounter);
    initProp();
    switchAnimation(STEP_START);
    log::debug(TAG, "a run starts");

    GameController* game = GameController::getInstance();
    if (game->getMusicID() != -1) AudioEngine::stop(game->getMusicID());
    game->setMusicID(AudioEngine::play2d(getFilePath("gaming", SUFFIX_MP3), true, 1.0f));
}

void MainInterface::onPressBuyBtn(Ref* sender, ui::Widget::TouchEventType type) {
    if (type == ui::Widget::TouchEventType::BEGAN) playSound("upgradebutton");
    if (type != ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    const int prop = button ? button->getTag() - FIRST_PROP_TAG : -1;
    if (prop < 0 || prop > 2 || size_t(prop) >= items.size()) return;

    GameController* game = GameController::getInstance();
    const int price = items.at(size_t(prop))->getPrice();
    const long before = game->getMoney();
    if (before < price) {
        // The dialog's own buttons close it (call-backs that did nothing would leave it on screen for good).
        game->showTips(text::tr(texts::NOT_ENOUGH_COINS), ui.moneyLabel, nullptr, nullptr);
        return;
    }
    int counts[3] = {game->getFire(), game->getShield(), game->getBlackHole()};
    ++counts[prop];
    // Both are saved at once, the prop first: a purchase cut short in between never costs coins for nothing.
    game->updateProp(counts[0], counts[1], counts[2]);
    game->updateMoney(-price);
    showNumber(ui.moneyLabel, before - price);
    showNumber(ui.propCountLabels[prop], counts[prop]);
    showCheckMarks();
    log::debug(TAG, "prop %d bought for %d coins; %d owned", prop, price, counts[prop]);
}

// --- the magic house ------------------------------------------------------------------------------------

void MainInterface::magicHouseCallF(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED || animationStep == STEP_START || playPhase != PHASE_OPENING) return;
    if (Scene* scene = GameController::getInstance()->getCurrentScene()) scene->removeChildByName("tipsLayer");
    playSound("normalbutton");
    playPhase = PHASE_SHOP;
    if (ui.moneyLabel) ui.moneyLabel->setVisible(false);
    if (ui.propPanel) ui.propPanel->setVisible(false);

    Sprite* container = Sprite::create();
    container->setAnchorPoint(Vec2(0.0f, 0.0f));
    container->setPosition(SHOP_PARKED);
    // While the shop is open nothing beneath it answers a touch.
    EventListenerTouchOneByOne* cover = EventListenerTouchOneByOne::create();
    cover->setSwallowTouches(true);
    cover->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(cover, container);
    addChild(container, playlooks::SHOP_Z);
    menus.shopContainer = container;
    menus.shop = createShopLayer();
    if (menus.shop) container->addChild(menus.shop);
    container->runAction(MoveTo::create(SHOP_SLIDE, SHOP_OPEN));
}

Layer* MainInterface::createShopLayer() {
    ShopInterface* shop = ShopInterface::create();
    // The shop's own back button slides the container out and then hands it back here.
    if (shop) shop->setOnClosed([this] { finishClosingMagicHouse(); });
    return shop;
}

void MainInterface::closeMagicHouse() {
    Node* container = menus.shopContainer;
    if (!container) return;
    // A slide already under way (in, or out by the shop's own button) gives way to this one.
    container->stopAllActions();
    container->runAction(Sequence::create(MoveTo::create(SHOP_SLIDE, SHOP_PARKED), CallFunc::create([this] { finishClosingMagicHouse(); })));
}

void MainInterface::finishClosingMagicHouse() {
    Node* container = menus.shopContainer;
    if (!container) return;
    if (ui.moneyLabel) ui.moneyLabel->setVisible(true);
    if (ui.propPanel) ui.propPanel->setVisible(true);
    switchAnimation(STEP_READY);
    updateProp();  // the shop may have changed what the player owns
    menus.shopContainer = nullptr;
    menus.shop = nullptr;
    container->removeFromParent();  // this may run inside the container's own action, which keeps it alive
}

// --- the settings panel and the back key -------------------------------------------------------------

void MainInterface::configCallF(Ref*, ui::Widget::TouchEventType type) {
    playSound("normalbutton");
    if (type != ui::Widget::TouchEventType::ENDED) return;
    switch (menurules::settingsUse(playPhase, animationStep, menus.stepEnded)) {
    case menurules::SettingsUse::OVER_PROP_PANEL: openPropSettings(); break;
    case menurules::SettingsUse::PAUSE_PLAY: pausePlay(); break;
    case menurules::SettingsUse::NONE: break;
    }
}

void MainInterface::onCloseCallF(Ref*, ui::Widget::TouchEventType type) {
    playSound("normalbutton");
    if (type != ui::Widget::TouchEventType::ENDED) return;
    if (animationStep == STEP_RESULT) {
        closeResults();
    } else if (animationStep == STEP_SETTINGS_OPEN) {
        resumePlay();
    } else if (animationStep == STEP_PROP_SETTINGS_OPEN) {
        closePropSettings();
    }
}

void MainInterface::openPropSettings() {
    if (playPhase != PHASE_OPENING || animationStep != STEP_READY) return;
    if (menus.settingsPanel) menus.settingsPanel->setSwallowTouches(true);
    switchAnimation(STEP_PROP_SETTINGS_OPEN);
}

void MainInterface::closePropSettings() {
    if (animationStep != STEP_PROP_SETTINGS_OPEN) return;
    if (menus.settingsPanel) menus.settingsPanel->setSwallowTouches(false);
    switchAnimation(STEP_PROP_SETTINGS_CLOSE);
}

void MainInterface::refreshSettingsButton() {
    ui::Button* button = ui.settingsButton;
    if (!button) return;
    const bool acts = menurules::settingsUse(playPhase, animationStep, menus.stepEnded) != menurules::SettingsUse::NONE;
    button->setEnabled(acts);
    button->setBright(acts);
    button->setTouchEnabled(acts);
}

void MainInterface::addReturnButton() {
    Node* board = menus.settingsPanel ? menus.settingsPanel->getChildByName("Image_62") : nullptr;
    if (!board || board->getChildByName(RETURN_BUTTON)) return;
    ui::Button* back = ui::Button::create(RETURN_PICTURE);
    back->setName(RETURN_BUTTON);
    // On the board's bottom row, mirroring the close button, so that both stay inside its border.
    const Size size = board->getContentSize();
    const Node* ok = board->getChildByName(SETTINGS_OK_BUTTON);
    back->setPosition(ok ? Vec2(size.width - ok->getPositionX(), ok->getPositionY()) : Vec2(size.width * 0.75f, size.height * 0.16f));
    back->addClickEventListener([this](Ref* sender) { onReturnCallF(sender); });
    board->addChild(back);
}

void MainInterface::removeReturnButton() {
    if (Node* board = menus.settingsPanel ? menus.settingsPanel->getChildByName("Image_62") : nullptr) board->removeChildByName(RETURN_BUTTON);
}

void MainInterface::onReturnCallF(Ref* sender) {
    if (animationStep == STEP_PROP_SETTINGS_OPEN) {
        onReturnCover(sender);  // no run yet: nothing to lose
        return;
    }
    if (playPhase != PHASE_PAUSED) return;
    GameController* game = GameController::getInstance();
    // Only the confirm leaves; the close keeps the panel open over the paused run.
    auto keepPlaying = [](Ref*) { GameController::getInstance()->confirmBtn(nullptr); };
    game->showTips(text::tr(texts::ABANDON_RUN_QUESTION), nullptr, [this](Ref* button) { onReturnCover(button); }, keepPlaying);
}

void MainInterface::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::KEY_BACK) return;
    switch (playPhase) {
    case PHASE_SPAWNING:
        // Whether to leave is the host's question to the player; the controller asks its own too.
        HostBridge::callStaticVoidMethod("CppCallJava", "exitGame", "()V");
        break;
    case PHASE_SHOP:
        closeMagicHouse();
        break;
    case PHASE_PAUSED:
        // With the return's question open, the key answers it "no"; the panel stays.
        if (Scene* scene = GameController::getInstance()->getCurrentScene(); scene && scene->getChildByName("tipsLayer")) {
            scene->removeChildByName("tipsLayer");
        } else {
            resumePlay();
        }
        break;
    case PHASE_OPENING:
        closePropSettings();  // nothing when the settings are not open
        break;
    default:
        break;  // the key does nothing in the other phases
    }
}
