// The play layer's buttons and keys: start, the prop purchases, the magic house, the settings panel and
// the back key.

#include <engine/platform/AudioEngine.h>
#include <engine/platform/Log.h>
#include <engine/platform/UserDefault.h>
#include <engine/scene/Label.h>
#include <engine/ui/Button.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayUiLookup.h"

using namespace engine;
using playui::showNumber;

namespace {
constexpr int FIRST_PROP_TAG = 107;  ///< fire 107, shield 108, black hole 109
}  // namespace

void MainInterface::startGameCallF(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED || playPhase != PHASE_OPENING) return;
    UserDefault& store = UserDefault::getInstance();
    if (!store.getBoolForKey("isRepeat")) store.setBoolForKey("isRepeat", true);
    playSound("normalbutton");
    if (menus.mainGamePanel) menus.mainGamePanel->setSwallowTouches(false);  // the field takes strokes now
    playPhase = PHASE_SPAWNING;
    initProp();
    switchAnimation(STEP_START);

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
        game->showTips("金币不足!", ui.moneyLabel, nullptr, nullptr);
        return;
    }
    game->updateMoney(-price);
    showNumber(ui.moneyLabel, before - price);
    int counts[3] = {game->getFire(), game->getShield(), game->getBlackHole()};
    ++counts[prop];
    showNumber(ui.propCountLabels[prop], counts[prop]);
    game->updateProp(counts[0], counts[1], counts[2]);
}

// --- coming with the in-game menus: the shop, pause and resume, the back key -------------------------

void MainInterface::magicHouseCallF(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED || animationStep == STEP_START || playPhase != PHASE_OPENING) return;
    log::debug("PLAY", "the magic house opens once the shop is built");
}

void MainInterface::configCallF(Ref*, ui::Widget::TouchEventType) {
    playSound("normalbutton");
    // Pausing under the settings panel comes with the in-game menus.
}

void MainInterface::onCloseCallF(Ref*, ui::Widget::TouchEventType type) {
    playSound("normalbutton");
    if (type != ui::Widget::TouchEventType::ENDED) return;
    if (animationStep == STEP_RESULT) {
        closeResults();
    }
    // Resuming from the settings panel (step 8) comes with the in-game menus.
}

void MainInterface::onKeyReleased(KeyCode, Event*) {
    // The play layer's back key (exit, close the shop, resume) comes with the in-game menus; the
    // controller's own back-key listener answers meanwhile.
}
