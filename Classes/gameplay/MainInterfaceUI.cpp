// The play layer's UI: the "mainUI" layout with its panels and timelines, the buttons and their
// handlers, the digit labels, and the princess.

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/base/Director.h>
#include <engine/platform/AudioEngine.h>
#include <engine/platform/Log.h>
#include <engine/scene/Label.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/ActionTimeline.h>
#include <engine/ui/Button.h>
#include <engine/ui/LayoutReader.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Text.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "app/ScreenShade.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/PlayUiLookup.h"
#include "objects/PlayField.h"
#include "text/GameTexts.h"
#include "text/LanguageSwitch.h"
#include "text/SceneTexts.h"

using namespace engine;
using playui::child;
using playui::makeDigits;

namespace {

// Builds the play layer's screen from one loaded layout: nodes are looked up by name, given
// listeners and digit labels, and kept in the layer's ui and menus members for later use. The
// entry point is initStageUI, which loads the tree first and then runs the other init methods over
// it. Their order matters, because initCounters writes on the bar that initPanels finds. Lookups
// are chained without a test at each step and the results are tested before use, so a layout that
// lacks a node loses that feature and the rest still comes up.
const char* const TAG = "PLAY";
constexpr float COUNT_SCALE = 1.5f;

// The node names of one row in the prop panel. They are spelled out per row because the layout
// numbers the same kind of node differently in each. All rows share one buy handler, and the tag
// set on the button tells them apart.
struct PropRow {
    const char* row;
    const char* coinIcon;
    const char* text;
    const char* buyButton;
    int tag;
    const char* checkMark;
};
// The index ties several lists together: row i shows items[i] and counts[i] (fire, shield, black
// hole) and fills propCountLabels[i] and checkMarks[i]. Moving a line here means moving the
// matching entry in the others.
const PropRow PROP_ROWS[3] = {
    {"daoju1", "jinbi_8", "Text_1", "Button_3", 107, "gou_7"},
    {"daoju2", "jinbi_8_15", "Text_2", "Button_3_5", 108, "gou_7_13"},
    {"daoju3", "jinbi_8_22", "Text_3", "Button_3_7", 109, "gou_7_20"},
};

using TouchHandler = void (MainInterface::*)(Ref*, ui::Widget::TouchEventType);
// Turns a member function into a listener. Every touch event type is passed on, so the handler
// itself has to pick the one it acts on. The layer is captured as a plain pointer, so it must
// outlive the widgets that hold the listener.
ui::Widget::TouchEventCallback bindTouch(MainInterface* layer, TouchHandler handler) {
    return [layer, handler](Ref* sender, ui::Widget::TouchEventType type) { (layer->*handler)(sender, type); };
}

// Loads the timeline of a layout and runs it as an action on the given root, which need not come
// from the same layout: three timelines end up on ui.root. Callers keep the returned pointer and
// must expect null.
ui::ActionTimeline* runTimelineOf(Node* root, const char* layout) {
    ui::ActionTimeline* timeline = ui::LayoutReader::createTimeline(getFilePath(layout, SUFFIX_LAYOUT));
    if (!timeline) {
        log::error(TAG, "the timeline of \"%s\" is missing; its animation will not play", layout);
        return nullptr;
    }
    root->runAction(timeline);
    return timeline;
}

}  // namespace

void MainInterface::initStageUI() {
    GameController* game = GameController::getInstance();
    // Has to come before initPropRows, which reads names and prices from this list.
    items = game->itemList;

    ui.root = ui::LayoutReader::createNodeWithFile(getFilePath("mainUI", SUFFIX_LAYOUT));
    if (!ui.root) {
        // The reader has said why. The layer goes on with an empty tree: nothing to press, but no crash.
        ui.root = Node::create();
        ui.root->setName("mainUI");
    }
    addChild(ui.root, playlooks::UI_Z);
    ui.playUITimeline = runTimelineOf(ui.root, "mainUI");

    initPropRows();
    initPanels();
    ui.princessTimeline = runTimelineOf(ui.root, "gongzhuku");
    // The princess timeline is the one started here, looping from frame 0; the other two are only
    // attached and kept.
    if (ui.princessTimeline) ui.princessTimeline->gotoFrameAndPlay(0, true);
    initCounters();
    initBanner();
    ui.bannerTimeline = runTimelineOf(ui.root, "wenzizhuan");

    const Size window = Director::getInstance()->getWinSize();
    scenery.princess = Armature::create("gongzhu");
    // The anchor is at the middle of her lower edge, so GROUND_Y is the height of her feet and
    // scaling her does not lift her off the ground.
    scenery.princess->setAnchorPoint(Vec2(0.5f, 0.0f));
    scenery.princess->setPosition(window.width * 0.5f, playfield::GROUND_Y);
    scenery.princess->getAnimation()->playWithIndex(0);
    // Must agree with PRINCESS_SCALE in the frame update: princessMove rewrites the horizontal
    // scale alone, so a different value here would leave her stretched after the first walk.
    scenery.princess->setScale(0.6f);
    scenery.princess->setVisible(false);
    addChild(scenery.princess, playlooks::EFFECT_Z);

    animationStep = STEP_READY;
    playAnimation(STEP_READY);
}

void MainInterface::initPropRows() {
    GameController* game = GameController::getInstance();
    ui.propPanel = child(ui.root, "daojuxuanze");
    Node* panel = child(ui.propPanel, "Panel_1");
    const int counts[3] = {game->getFire(), game->getShield(), game->getBlackHole()};
    for (int i = 0; i < 3; ++i) {
        const PropRow& names = PROP_ROWS[i];
        // With fewer than three items the row is still built: it keeps the layout's own
        // description, shows a price of 0, and its button is wired like the others.
        ItemData* item = size_t(i) < items.size() ? items.at(size_t(i)) : nullptr;
        Node* row = child(panel, names.row);
        Node* coin = child(row, names.coinIcon);
        if (auto* description = child<ui::Text>(row, names.text); description && item)
            text::showText(description, text::itemTextKey(item->getItemID(), "describtion"));
        if (Label* price = makeDigits("jinbiziti", 28, 33, std::to_string(item ? item->getPrice() : 0)); price && coin) {
            price->setAlignment(TextHAlignment::LEFT);
            // Measured from the coin's position in the row: a coin 30 wide puts the price 50 to
            // its right. The price is not attached when the coin is missing, as it would have no
            // place.
            price->setPosition(coin->getPositionX() + coin->getContentSize().width * 5 / 3, coin->getPositionY());
            row->addChild(price);
        }

        auto* button = child<ui::Button>(row, names.buyButton);
        // The remaining count is placed relative to the button, so it is left out as well. A
        // skipped button also shifts the later ones in buyButtons; the tag, not the list index,
        // identifies the row.
        if (!button) continue;
        ui.buyButtons.pushBack(button);
        button->setTag(names.tag);
        button->setPressedActionEnabled(true);
        button->setEnabled(true);
        button->setBright(true);
        button->addTouchEventListener(bindTouch(this, &MainInterface::onPressBuyBtn));

        Sprite* remaining = Sprite::create(getFilePath("shengyu", SUFFIX_PNG));
        // The plate stands 200 left of the button and the number 70 right of the plate, so a
        // button at x 500 has them at 300 and 370.
        const Vec2 remainingAt = button->getPosition() - Vec2(200, 0);
        if (remaining) {
            remaining->setScale(COUNT_SCALE);
            remaining->setPosition(remainingAt);
            row->addChild(remaining);
        }
        if (Label* count = makeDigits("num_shengyu", 18, 22, std::to_string(counts[i]))) {
            count->setScale(COUNT_SCALE);
            count->setPosition(remainingAt + Vec2(70, 0));
            row->addChild(count);
            ui.propCountLabels[i] = count;
        }
    }
    for (ui::Button* button : ui.buyButtons) ui.propButtons.pushBack(button);

    for (int i = 0; i < 3; ++i) {
        ui.checkMarks[i] = child(panel ? panel->getChildByName(PROP_ROWS[i].row) : nullptr, PROP_ROWS[i].checkMark);
        // All marks are hidden first, so that showCheckMarks starts from a known state.
        if (ui.checkMarks[i]) ui.checkMarks[i]->setVisible(false);
    }
    showCheckMarks();

    // A child of the layer and not of the layout, so that OVERLAY_Z ranks it against the whole UI
    // tree at UI_Z. It is created once, hidden.
    menus.pauseShade = LayerColor::create(screenshade::COLOR);
    menus.pauseShade->setVisible(false);
    addChild(menus.pauseShade, playlooks::OVERLAY_Z);

    if ((ui.startButton = child<ui::Button>(panel, "Button_1"))) {
        ui.startButton->setTouchEnabled(true);
        ui.startButton->setPressedActionEnabled(true);
        ui.startButton->addTouchEventListener(bindTouch(this, &MainInterface::startGameCallF));
    }
    if ((ui.magicHouseButton = child<ui::Button>(panel, "Button_2"))) {
        ui.magicHouseButton->setTouchEnabled(true);
        ui.magicHouseButton->setPressedActionEnabled(true);
        ui.magicHouseButton->addTouchEventListener(bindTouch(this, &MainInterface::magicHouseCallF));
    }
}

void MainInterface::initPanels() {
    GameController* game = GameController::getInstance();

    menus.mainGamePanel = child<ui::Widget>(ui.root, "maingame");
    if ((ui.settingsButton = child<ui::Button>(menus.mainGamePanel, "Button_1"))) {
        ui.settingsButton->setTouchEnabled(false);  // until play begins
        ui.settingsButton->setPressedActionEnabled(true);
        ui.settingsButton->addTouchEventListener(bindTouch(this, &MainInterface::configCallF));
    }

    menus.settingsPanel = child<ui::Widget>(ui.root, "shezhi");
    Node* board = child(menus.settingsPanel, "Image_62");
    if (auto* ok = child<ui::Button>(board, "queding")) {
        ok->setTouchEnabled(true);
        // The close button of the results panel is bound to this same handler, so a change to
        // onCloseCallF affects both panels.
        ok->addTouchEventListener(bindTouch(this, &MainInterface::onCloseCallF));
    }
    if (auto* music = child<ui::Slider>(board, "Slider_1")) {
        // Set before the listener is attached, so showing the stored volume cannot come back as a
        // change made by the player.
        music->setPercent(game->getMusicVolume());
        music->addEventListener([](Ref* sender, ui::Slider::EventType type) {
            if (type != ui::Slider::EventType::ON_PERCENTAGE_CHANGED) return;
            const int percent = static_cast<ui::Slider*>(sender)->getPercent();
            GameController* controller = GameController::getInstance();
            controller->updateMusicVolume(percent);
            // The slider and the stored setting use percent, the audio engine a fraction: 45
            // becomes 0.45. The track that is playing is changed at once, besides the stored
            // value.
            AudioEngine::setVolume(controller->getMusicID(), static_cast<float>(percent) / 100.0f);
        });
    }
    if (auto* sound = child<ui::Slider>(board, "Slider_1_0")) {
        sound->setPercent(game->getSoundVolume());
        sound->addEventListener([](Ref* sender, ui::Slider::EventType type) {
            if (type != ui::Slider::EventType::ON_PERCENTAGE_CHANGED) return;
            // Only the setting is stored; unlike the music slider, nothing that is already playing
            // is adjusted here.
            GameController::getInstance()->updateSoundVolume(static_cast<ui::Slider*>(sender)->getPercent());
        });
    }

    text::wireLanguageSwitch(board, [this] { playSound("normalbutton"); });

    Node* defeat = child(ui.root, "youxishibai");
    ui.reviveCountdownHolder = child(defeat, "ProjectNode_3");
    if ((ui.reviveCountdownLabel = makeDigits("countdown", 60, 70, "10")) && ui.reviveCountdownHolder) {
        ui.reviveCountdownLabel->setVisible(false);
        ui.reviveCountdownHolder->addChild(ui.reviveCountdownLabel, playlooks::ON_PANEL_Z);
    }
    if ((ui.reliveButton = child<ui::Button>(child(defeat, "ProjectNode_4"), "Button_1"))) {
        ui.reliveButton->setTouchEnabled(true);
        ui.reliveButton->addTouchEventListener(bindTouch(this, &MainInterface::onReliveCallF));
        ui.reliveButton->setPressedActionEnabled(true);
    }
    if (auto* skip = child<ui::Widget>(ui.root, "Image_82")) {
        skip->addClickEventListener([this](Ref* sender) { onSkipToResult(sender); });
        skip->setTouchEnabled(true);
    }
}

void MainInterface::initCounters() {
    GameController* game = GameController::getInstance();
    // Found by initPanels, which must have run. If it is null, the counters go straight on the
    // layer instead.
    Node* bar = menus.mainGamePanel;
    ui.moneyLabel = makeDigits("shuzi", 29, 35, std::to_string(game->getMoney()));
    ui.scoreLabel = makeDigits("shuzi", 29, 35, "0");
    Node* coinIcon = child(bar, "Image_1");
    Node* scoreIcon = child(bar, "Image_2");
    // The counters are written on the bar, so that what passes in front of the bar (the prop panel
    // dropping in and leaving) passes in front of them too. The bar covers the whole design area from
    // its origin, so their places are the same as on the layer.
    auto addCounter = [this, bar](Label* counter) {
        if (bar) bar->addChild(counter, playlooks::ON_PANEL_Z);
        else addChild(counter, playlooks::FRONT_Z);
    };
    if (ui.moneyLabel) {
        // Anchored at the left edge, so a longer number grows to the right and does not run over
        // its icon.
        ui.moneyLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
        if (coinIcon) ui.moneyLabel->setPosition(coinIcon->getPosition() + Vec2(50, 4));
        addCounter(ui.moneyLabel);
    }
    if (ui.scoreLabel) {
        ui.scoreLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
        if (scoreIcon) ui.scoreLabel->setPosition(scoreIcon->getPosition() + Vec2(50, 4));
        ui.scoreLabel->setVisible(false);
        addCounter(ui.scoreLabel);
    }
    results.shownScore = 0;

    Node* panel = child(ui.root, "zhanjitongji");
    if (auto* close = child<ui::Button>(panel, "Button_4")) {
        close->setTouchEnabled(true);
        close->setPressedActionEnabled(true);
        close->addTouchEventListener(bindTouch(this, &MainInterface::onCloseCallF));
    }
    // Rows 0-4, the kills per kind; then the score (6) and the coins (7).
    auto addRow = [this](Node* plate, const char* image, int width, int height, Vec2 at) {
        Label* label = makeDigits(image, width, height, "0");
        if (!label) label = Label::createWithSystemFont("0", "Arial", 30);  // keeps the rows in step
        if (plate) plate->addChild(label, playlooks::ON_PANEL_Z);
        label->setPosition(at);
        // The order of the addRow calls is the order of statLabels, so every call must add a label
        // even if its plate is missing. In a list that starts empty, the plate "fs1" gives index 0
        // and "fs5" index 4, followed by the score and then the coins.
        ui.statLabels.pushBack(label);
    };
    for (int k = 1; k <= 5; ++k) {
        Node* plate = child(panel, "fs" + std::to_string(k));
        const Size size = plate ? plate->getContentSize() : Size();
        addRow(plate, "fenshuziti", 38, 45, Vec2(size.width / 2, size.height / 2));
    }
    Node* scorePlate = child(panel, "Image_6");
    const Size scoreSize = scorePlate ? scorePlate->getContentSize() : Size();
    // The position is in the plate's own coordinates and lies beyond its right edge: a plate 40
    // wide has the number centred at x 120.
    addRow(scorePlate, "fenshuziti", 38, 45, Vec2(3 * scoreSize.width, scoreSize.height / 2));
    Node* coinPlate = child(panel, "Image_33");
    const Size coinSize = coinPlate ? coinPlate->getContentSize() : Size();
    addRow(coinPlate, "jinbiziti", 28, 33, Vec2(2 * coinSize.width, coinSize.height / 2));
}

void MainInterface::initBanner() {
    Node* warning = child(ui.root, "warning");
    Node* ring = child(warning, "yuanquanzhuan");
    if ((ui.startCountdownLabel = makeDigits("warningcountdown", 85, 102, "3")) && ring) {
        ui.startCountdownLabel->setPosition(ring->getContentSize().width / 2, ring->getContentSize().height / 2);
        ring->addChild(ui.startCountdownLabel, playlooks::ON_PANEL_Z);
    }
    ui.bannerStrips[0] = child(warning, "Image_3_0");
    ui.bannerStrips[1] = child(warning, "Image_3");
    // Both strips are needed, since the size of the second one sets the starting places on both.
    if (!ui.bannerStrips[0] || !ui.bannerStrips[1]) return;
    const Size strip = ui.bannerStrips[1]->getContentSize();
    // Each sprite starts centred half a strip width outside its strip, the first to the left and
    // the second to the right. For a strip 400 by 80 that is (-200, 40) and (600, 40).
    const Vec2 places[2] = {Vec2(-0.5f * strip.width, 0.5f * strip.height), Vec2(1.5f * strip.width, 0.5f * strip.height)};
    for (int i = 0; i < 2; ++i) {
        ui.bannerTiao[i] = Sprite::create(getFilePath("warning/tiao", SUFFIX_PNG));
        if (!ui.bannerTiao[i]) continue;
        ui.bannerTiao[i]->setPosition(places[i]);
        ui.bannerStrips[i]->addChild(ui.bannerTiao[i], playlooks::ON_PANEL_Z);
    }
}
