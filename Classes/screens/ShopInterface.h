#pragma once
// ShopInterface: the magic house, where the player spends coins between runs. The "mofawu" layout has
// two panels behind tabs: the upgrades ("jinjie"), four buff levels whose price doubles with each
// purchase, and the magic ("mofa"), five spell gestures that join the player's gesture library. The
// upgrades show first. The play layer slides the shop in inside a container of its own; the back
// button slides that container out again and then tells the play layer through the close call-back.
//
// Every purchase writes through to the controller (coins, buff level, gesture library) before its
// sound plays and its labels change, so a purchase is kept even if nothing after it runs. Coins never
// go below 0, and two presses of one button within a frame buy once.
//
// Ownership: the layout and the labels are children of the shop (the labels of the rows children of
// their rows); every widget and label pointer below only observes them and lives as long as the shop.
// `items` retains the controller's item records, which it shares.
//
// ShopInterface.cpp builds the shop; ShopInterfaceActions.cpp holds the tab, buy and back handlers
// and what the shop tells the remote-control interface.

#include <array>
#include <functional>
#include <map>
#include <vector>

#include <engine/base/Ref.h>
#include <engine/scene/Scene.h>
#include <engine/ui/Widget.h>

#include "app/ItemData.h"
#include "app/StateSource.h"

namespace engine {
class Label;
namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui
}  // namespace engine

class ItemBar;

class ShopInterface : public engine::Layer, public StateSource {
public:
    static ShopInterface* create();
    /// The layer, then initUI. Always true: a damaged pack gives a plainer shop that can still be left.
    bool init() override;
    void initUI();
    /// Every upgrade row's description and price for the buff levels now, and the upgrade items'
    /// prices with them.
    void updateAdvanceDescription();

    // Widget handlers; each acts when the touch ends on the widget.
    /// A tab: 101 shows the magic, 103 the upgrades.
    void onSwitchBtnPress(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    /// Plays its sound, slides the container out in 0.8 s, then calls the close call-back. Once.
    void onBackBtnPress(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    /// A buy button: always its sound; a purchase when the coins pay for it, else the "not enough coins"
    /// notice.
    void buyItemCallFunc(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    /// Called when the back button's slide has ended; the holder removes the container (and the shop)
    /// there. The container is the shop's parent.
    void setOnClosed(std::function<void()> onClosed) { closed = std::move(onClosed); }

    /// `shop`: {`panel`: "upgrades" or "magic", `prices`: the four upgrade prices, `levels`: the level
    /// each upgrade's description shows (its buff level + 1)}.
    void describeState(nlohmann::json& state) const override;
    std::string getDescription() const override { return "ShopInterface"; }

    // What the shop shows now, for tests and tools.
    bool isShowingUpgrades() const;
    engine::Label* getCoinLabel() const { return coinLabel; }
    const std::vector<engine::Label*>& getUpgradeDescriptions() const { return upgradeDescriptions; }
    const std::vector<engine::Label*>& getUpgradePrices() const { return upgradePrices; }
    bool isClosing() const { return closing; }

private:
    void addLayout();
    /// The back button of a layout that could not be read: plain, but it lets the player out.
    void addFallbackBackButton();
    void addCoinLabel();
    void setUpTab(engine::Node* panel, const char* name, int tag);
    void setUpUpgradeRow(ItemBar* bar, int slot);
    void setUpMagicRow(ItemBar* bar, int row);
    /// The row's buy button with its tag, handler and pressed zoom; false (logged, the button dead) when
    /// the layout lacks the row or its button.
    bool setUpBuyButton(ItemBar* bar, int tag, const char* goods, int number);
    /// The item at `index` of the list, or null (logged) when the table is too short for it.
    ItemData* item(int index) const;
    void showPanel(bool upgrades);
    void refreshCoinLabel();
    /// A magic row whose gesture is learned: dim, deaf to presses, and saying so.
    void showLearned(engine::ui::Button* button);
    /// The magic list's "more below" and "more above" hints, for where the list is scrolled now.
    void showScrollHints();
    enum class Purchase { BOUGHT, TOO_FEW_COINS, NOT_FOR_SALE };
    /// Stores the purchase when the coins pay for it; with nothing changed when they do not.
    Purchase buyUpgrade(int slot);
    Purchase buyMagic(int row);

    engine::Node* root = nullptr;          ///< the "mofawu" layout, or null when it could not be read
    engine::Node* magicPanel = nullptr;    ///< "mofa"
    engine::Node* upgradePanel = nullptr;  ///< "jinjie"
    std::vector<engine::ui::ImageView*> tabButtons;
    engine::ui::ScrollView* magicScroll = nullptr;  ///< "ScrollView_1", holding the magic rows
    engine::Node* moreBelowHint = nullptr;          ///< "gengduo_xia", in the magic panel
    engine::Node* moreAboveHint = nullptr;          ///< "gengduo_shang"
    engine::ui::Button* backButton = nullptr;
    engine::RefVector<ItemData> items;
    engine::Label* coinLabel = nullptr;
    std::vector<engine::Label*> upgradeDescriptions;  ///< by BuffIndex; null for a row that is missing
    std::vector<engine::Label*> upgradePrices;        ///< likewise

    std::function<void()> closed;
    bool closing = false;
    std::map<int, unsigned> lastPurchaseFrame;  ///< by button tag: the frame of its last purchase
};
