// What the magic house does when it is touched: the tabs switch panels, the buy buttons buy, the back
// button slides the shop out; and what it tells the remote-control interface.

#include <nlohmann/json.hpp>

#include <engine/action/Actions.h>
#include <engine/base/Director.h>
#include <engine/platform/AudioEngine.h>
#include <engine/platform/Log.h>
#include <engine/scene/Label.h>
#include <engine/ui/Button.h>

#include "app/GameController.h"
#include "app/GameTexts.h"
#include "app/ResourcePaths.h"
#include "screens/ShopInterface.h"
#include "screens/ShopInterfaceRules.h"
#include "text/GameTexts.h"

using namespace engine;

namespace {

const char* const TAG = "SHOP";
const Vec2 CONTAINER_OUT(0.0f, 1280.0f);
constexpr float SLIDE_SECONDS = 0.8f;

void playEffect(const char* name) {
    AudioEngine::play2d(getFilePath(name, SUFFIX_WAV), false,
                        static_cast<float>(GameController::getInstance()->getSoundVolume()));
}

bool ended(ui::Widget::TouchEventType type) { return type == ui::Widget::TouchEventType::ENDED; }

}  // namespace

void ShopInterface::onSwitchBtnPress(Ref* sender, ui::Widget::TouchEventType type) {
    const auto* tab = dynamic_cast<Node*>(sender);
    if (!ended(type) || !tab) return;
    if (tab->getTag() == shop::TAG_SHOW_MAGIC) showPanel(false);
    if (tab->getTag() == shop::TAG_SHOW_UPGRADES) showPanel(true);
}

void ShopInterface::showPanel(bool upgrades) {
    if (upgradePanel) upgradePanel->setVisible(upgrades);
    if (magicPanel) magicPanel->setVisible(!upgrades);
}

bool ShopInterface::isShowingUpgrades() const { return !upgradePanel || upgradePanel->isVisible(); }

void ShopInterface::onBackBtnPress(Ref*, ui::Widget::TouchEventType type) {
    // A second press while the shop slides out would close it twice.
    if (!ended(type) || closing) return;
    closing = true;
    playEffect("normalbutton");
    // The call-back may take the container, and the shop with it, away: nothing here runs after it.
    auto notify = [callback = closed] {
        if (callback) callback();
    };
    Node* container = getParent();
    if (!container) {
        notify();
        return;
    }
    container->runAction(Sequence::create(MoveTo::create(SLIDE_SECONDS, CONTAINER_OUT), CallFunc::create(notify)));
}

void ShopInterface::buyItemCallFunc(Ref* sender, ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!ended(type) || !button) return;
    const int tag = button->getTag();
    const int upgrade = tag - shop::FIRST_UPGRADE_TAG;
    const int magic = tag - shop::FIRST_MAGIC_TAG;
    // The second press of a button within the frame that bought with it finds the purchase made.
    const bool boughtThisFrame = lastPurchaseFrame.count(tag) && lastPurchaseFrame[tag] == Director::getInstance()->getTotalFrames();
    Purchase purchase = Purchase::NOT_FOR_SALE;
    if (!boughtThisFrame && upgrade >= 0 && upgrade < shop::UPGRADE_COUNT) purchase = buyUpgrade(upgrade);
    if (!boughtThisFrame && magic >= 0 && magic < shop::MAGIC_COUNT) purchase = buyMagic(magic);
    if (purchase == Purchase::BOUGHT) lastPurchaseFrame[tag] = Director::getInstance()->getTotalFrames();

    // The purchase is stored; now the shop says so.
    playEffect("upgradebutton");
    if (purchase == Purchase::TOO_FEW_COINS) {
        // As the prop panel says it; the dialog's own buttons close it.
        GameController::getInstance()->showTips(text::tr(texts::NOT_ENOUGH_COINS), coinLabel, nullptr, nullptr);
        return;
    }
    if (purchase != Purchase::BOUGHT) return;
    refreshCoinLabel();
    if (upgrade >= 0 && upgrade < shop::UPGRADE_COUNT) updateAdvanceDescription();
    if (magic >= 0 && magic < shop::MAGIC_COUNT) showLearned(button);  // learned once: no more presses
}

ShopInterface::Purchase ShopInterface::buyUpgrade(int slot) {
    GameController* game = GameController::getInstance();
    const ItemData* upgrade = item(shop::upgradeItem(slot));
    if (!upgrade || upgrade->getPrice() < 0) return Purchase::NOT_FOR_SALE;  // a damaged table sells nothing
    if (!shop::canAfford(game->getMoney(), upgrade->getPrice())) return Purchase::TOO_FEW_COINS;
    const int price = upgrade->getPrice();
    game->setBuff(slot, game->buff[slot] + 1);
    game->updateMoney(-price);
    log::debug(TAG, "upgrade %d bought for %d; level %d", slot, price, game->buff[slot]);
    return Purchase::BOUGHT;
}

ShopInterface::Purchase ShopInterface::buyMagic(int row) {
    GameController* game = GameController::getInstance();
    const GestureRecognizer::GestureSymbolType symbol = shop::MAGIC_SYMBOLS[size_t(row)];
    const ItemData* magic = item(shop::magicItem(row));
    if (!magic || magic->getPrice() < 0 || shop::ownsGesture(game->gestureLibrary, symbol)) return Purchase::NOT_FOR_SALE;
    if (!shop::canAfford(game->getMoney(), magic->getPrice())) return Purchase::TOO_FEW_COINS;
    game->gestureLibrary.push_back(symbol);
    game->saveGesture(symbol);
    game->updateMoney(-magic->getPrice());
    log::debug(TAG, "magic %d bought for %d", int(symbol), magic->getPrice());
    return Purchase::BOUGHT;
}

void ShopInterface::describeState(nlohmann::json& state) const {
    const GameController* game = GameController::getInstance();
    nlohmann::json prices = nlohmann::json::array();
    nlohmann::json levels = nlohmann::json::array();
    for (int slot = 0; slot < shop::UPGRADE_COUNT; ++slot) {
        prices.push_back(shop::upgradePrice(game->buffBasePrice[slot], game->buff[slot]));
        levels.push_back(game->buff[slot] + 1);
    }
    state["shop"] = {{"panel", isShowingUpgrades() ? "upgrades" : "magic"}, {"prices", prices}, {"levels", levels}};
}
