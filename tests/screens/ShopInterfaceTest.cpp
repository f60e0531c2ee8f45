// The magic house on the asset pack, hosted in a container as the play layer hosts it: the panels and
// tabs, the upgrades and the magic with what each purchase stores, the sounds, and the way out.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/UserDefault.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>
#include <engine/ui/Button.h>
#include <engine/ui/Helper.h>
#include <engine/ui/ScrollView.h>

#include "FrontEndFixture.h"
#include "app/GameTexts.h"
#include "screens/ShopInterface.h"
#include "screens/ShopInterfaceRules.h"
#include "text/GameTexts.h"

using namespace engine;

namespace {

constexpr int BASE_PRICE = 1000;  ///< the sixth item of the packaged table prices every upgrade
constexpr long FIRST_LAUNCH_COINS = 200000;
constexpr int PHI_PRICE = 3000;

// Holds one shop at a time. Both pointers go null when the shop reports that it has closed; a test
// that removes the container itself must call openShop() again before it uses them.
class ShopInterfaceTest : public FrontEndTest {
protected:
    /// A shop in a container on the running scene, the way the play layer's magic house holds it.
    void openShop() {
        // A test may launch first and change the coins or the item table, so that the shop is
        // built from the changed game.
        if (!game) launch();
        container = Node::create();
        runningScene()->addChild(container, 8);
        shop = ShopInterface::create();
        ASSERT_NE(shop, nullptr);
        container->addChild(shop);
        // The position is copied before the container is removed, because the container is gone
        // from the scene afterwards. Clearing both pointers keeps later code from reaching a shop
        // that went with its holder.
        shop->setOnClosed([this] {
            ++closedCalls;
            containerAtClose = container->getPosition();
            container->removeFromParent();  // the shop goes with it
            container = nullptr;
            shop = nullptr;
        });
        step();
    }
    // Gives null when the name is unknown or belongs to a widget that is no button. press() checks
    // for that; the tests that use the result directly rely on the name being there.
    ui::Button* button(const std::string& name) const {
        return dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(shop, name));
    }
    // The touch goes to the middle of the button, as a finger's would, so a disabled button can be
    // pressed too and the test sees that nothing happens. The frame that follows matters: a button
    // buys once per frame, so without it a second press() would not count.
    void press(const std::string& name) {
        ui::Button* target = button(name);
        ASSERT_NE(target, nullptr) << name;
        tap(centreOf(target));
        step();
    }
    // Image_13 is the tab of the magic panel; Image_7_31 leads back to the upgrades.
    void showMagic() {
        tap(centreOf(ui::Helper::seekWidgetByName(shop, "Image_13")));
        step();
        ASSERT_FALSE(shop->isShowingUpgrades());
    }
    // Slots count from 0 but the button names from 1: slot 1 belongs to advancebtn2.
    std::string priceShown(int slot) const { return shop->getUpgradePrices().at(size_t(slot))->getString(); }
    std::string levelShown(int slot) const { return shop->getUpgradeDescriptions().at(size_t(slot))->getString(); }
    // Reads the saved value rather than the game's own field, so a test can tell a purchase that
    // was written from one held only in memory.
    static int stored(const char* key) { return UserDefault::getInstance().getIntegerForKey(key); }
    // The dialog hangs on the running scene, not inside the shop, so it is looked up there.
    Node* tips() const { return runningScene()->getChildByName("tipsLayer"); }
    /// The text of the open tips dialog, "" when none is open.
    std::string tipsText() const {
        const Node* dialog = tips();
        if (!dialog) return "";
        // The text sits two levels down, and the first label found wins. A dialog without a label
        // gives "" as well, so an empty result alone does not prove that no dialog is open.
        for (const Node* frame : dialog->getChildren())
            for (const Node* child : frame->getChildren())
                if (const auto* label = dynamic_cast<const Label*>(child)) return label->getString();
        return "";
    }
    // Checks that the dialog is really gone, so that the next tipsText() cannot read the old
    // message.
    void closeTips() {
        ASSERT_NE(tips(), nullptr);
        tap(centreOf(ui::Helper::seekWidgetByName(tips(), "close")));
        step();
        ASSERT_EQ(tips(), nullptr);
    }

    Node* container = nullptr;
    ShopInterface* shop = nullptr;
    int closedCalls = 0;
    // Where the container stood when the shop reported its closing, kept because the container
    // itself is removed in that call.
    Vec2 containerAtClose;
};

}  // namespace

// The game counts bought upgrades from 0 while the shop shows levels from 1: nothing bought reads
// as level 1 at the base price.
TEST_F(ShopInterfaceTest, TheUpgradesShowFirstWithLevelOnePricesAtBaseAndTheCoins) {
    openShop();
    EXPECT_TRUE(shop->isShowingUpgrades());
    EXPECT_EQ(shop->getCoinLabel()->getString(), std::to_string(FIRST_LAUNCH_COINS));
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(priceShown(slot), std::to_string(BASE_PRICE)) << slot;
        EXPECT_EQ(levelShown(slot), text::trNumber(text::itemTextKey(shop::upgradeItem(slot), "describtion"), 1));
        ui::Button* buy = button("advancebtn" + std::to_string(slot + 1));
        // Tags run from 104 to 107 for the upgrades and from 113 to 117 for the magic rows.
        EXPECT_EQ(buy->getTag(), 104 + slot);
        EXPECT_TRUE(buy->isEnabled() && buy->isBright() && buy->isPressedActionEnabled());
    }
    for (int row = 1; row <= 5; ++row) {
        ui::Button* learn = button("magicBtn" + std::to_string(row));
        EXPECT_EQ(learn->getTag(), 112 + row);
        EXPECT_TRUE(learn->isEnabled()) << "nothing is learned yet";
    }
    nlohmann::json state = nlohmann::json::object();
    shop->describeState(state);
    // The whole "shop" object is compared, so an added key fails here just as a wrong value does.
    EXPECT_EQ(state["shop"], (nlohmann::json{{"panel", "upgrades"},
                                             {"prices", {BASE_PRICE, BASE_PRICE, BASE_PRICE, BASE_PRICE}},
                                             {"levels", {1, 1, 1, 1}}}));
}

TEST_F(ShopInterfaceTest, AnUpgradeBoughtIsStoredItsPriceDoublesAndItsLevelRises) {
    openShop();
    // The second button is slot 1, which is why the purchase is saved under "Buff1".
    press("advancebtn2");
    EXPECT_EQ(game->buff[BUFF_GOLD], 1);
    EXPECT_EQ(stored("Buff1"), 1) << "written through at once";
    EXPECT_EQ(game->getMoney(), FIRST_LAUNCH_COINS - BASE_PRICE);
    EXPECT_EQ(stored("Money"), FIRST_LAUNCH_COINS - BASE_PRICE);
    EXPECT_EQ(shop->getCoinLabel()->getString(), std::to_string(FIRST_LAUNCH_COINS - BASE_PRICE));
    EXPECT_EQ(priceShown(1), std::to_string(2 * BASE_PRICE));
    EXPECT_EQ(levelShown(1), text::trNumber(text::itemTextKey(shop::upgradeItem(1), "describtion"), 2));
    EXPECT_EQ(priceShown(0), std::to_string(BASE_PRICE)) << "the other upgrades keep their price";

    press("advancebtn2");
    EXPECT_EQ(priceShown(1), std::to_string(4 * BASE_PRICE));
    // The two purchases cost 1000 and 2000, three base prices together, which leaves 197000 coins.
    EXPECT_EQ(game->getMoney(), FIRST_LAUNCH_COINS - 3 * BASE_PRICE);
    EXPECT_EQ(playsOf("upgradebutton.wav"), 2);
    nlohmann::json state = nlohmann::json::object();
    shop->describeState(state);
    EXPECT_EQ(state["shop"]["prices"], nlohmann::json({BASE_PRICE, 4 * BASE_PRICE, BASE_PRICE, BASE_PRICE}));
    EXPECT_EQ(state["shop"]["levels"], nlohmann::json({1, 3, 1, 1}));
}

TEST_F(ShopInterfaceTest, EveryPressSoundsButOnlyCoinsThatCoverThePriceBuy) {
    launch();
    // One coin short of the price. The game must be launched before its coins can be set, and
    // openShop() then keeps that game.
    game->setMoney(BASE_PRICE - 1);
    openShop();
    press("advancebtn1");
    EXPECT_EQ(game->buff[0], 0);
    EXPECT_EQ(game->getMoney(), BASE_PRICE - 1);
    EXPECT_EQ(priceShown(0), std::to_string(BASE_PRICE));
    EXPECT_EQ(playsOf("upgradebutton.wav"), 1) << "a press that buys nothing still sounds";
    EXPECT_EQ(tipsText(), text::tr(texts::NOT_ENOUGH_COINS)) << "and says why, as the prop panel does";
    closeTips();

    // The coins change while the shop is open, so this also shows that a press looks at the game's
    // current coins and not at a sum noted when the shop was built.
    game->setMoney(BASE_PRICE);
    press("advancebtn1");
    EXPECT_EQ(game->buff[0], 1) << "exactly the price buys";
    EXPECT_EQ(game->getMoney(), 0);
    EXPECT_EQ(tips(), nullptr) << "a purchase says nothing";
    // The price is now 2000 and the purse is empty, so the level must stay at 1.
    press("advancebtn1");
    EXPECT_EQ(game->buff[0], 1);
    EXPECT_EQ(game->getMoney(), 0) << "coins never go below 0";
    EXPECT_EQ(playsOf("upgradebutton.wav"), 3);
    EXPECT_EQ(tipsText(), text::tr(texts::NOT_ENOUGH_COINS));
    closeTips();

    showMagic();
    press("magicBtn1");
    EXPECT_EQ(tipsText(), text::tr(texts::NOT_ENOUGH_COINS)) << "the magic too";
    EXPECT_EQ(game->gestureLibrary, std::vector<GestureRecognizer::GestureSymbolType>{GestureRecognizer::Spiral});
}

// Guards against a double tap that would pay twice, the second time at the doubled price.
TEST_F(ShopInterfaceTest, TwoPressesOfOneButtonInOneFrameBuyOnce) {
    openShop();
    const Vec2 first = centreOf(button("advancebtn1"));
    const Vec2 second = centreOf(button("advancebtn3"));
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    // The touches are dispatched by hand because press() runs a frame after each one; here all
    // three must fall into the same frame.
    for (const Vec2& at : {first, first, second}) {
        events.dispatchTouchBegan(0, at);
        events.dispatchTouchEnded(0, at);
    }
    EXPECT_EQ(game->buff[0], 1);
    EXPECT_EQ(game->buff[2], 1) << "another button in the same frame buys on its own";
    // Two purchases at 1000 each. Had the repeated press counted, it would have cost 2000 more.
    EXPECT_EQ(game->getMoney(), FIRST_LAUNCH_COINS - 2 * BASE_PRICE);
    // The press that is held back still sounds, so three presses give three sounds.
    EXPECT_EQ(playsOf("upgradebutton.wav"), 3);
    step();
    press("advancebtn1");
    EXPECT_EQ(game->buff[0], 2) << "a press in a later frame buys again";
}

TEST_F(ShopInterfaceTest, PhiLearnedJoinsTheLibraryOnceAndItsButtonGoesDim) {
    openShop();
    showMagic();
    press("magicBtn1");
    // The order counts: the spiral is known from the start, and a learned gesture is added behind
    // it.
    const std::vector<GestureRecognizer::GestureSymbolType> library = {GestureRecognizer::Spiral, GestureRecognizer::Phi};
    EXPECT_EQ(game->gestureLibrary, library);
    // The saved size includes the spiral, yet Gesture0 holds phi: the numbered keys start with the
    // first gesture after the spiral.
    EXPECT_EQ(stored("Gesture0"), GestureRecognizer::Phi);
    EXPECT_EQ(stored("GestureLibrarySize"), 2);
    EXPECT_EQ(game->getMoney(), FIRST_LAUNCH_COINS - PHI_PRICE);
    EXPECT_EQ(shop->getCoinLabel()->getString(), std::to_string(FIRST_LAUNCH_COINS - PHI_PRICE));
    ui::Button* phi = button("magicBtn1");
    EXPECT_FALSE(phi->isEnabled());
    EXPECT_FALSE(phi->isBright());
    EXPECT_EQ(phi->getLook(), ui::Button::Look::DISABLED);
    EXPECT_EQ(phi->getTitleText(), text::tr(texts::MAGIC_LEARNED)) << "no longer offered as \"learn\"";
    EXPECT_NE(button("magicBtn2")->getTitleText(), text::tr(texts::MAGIC_LEARNED));

    press("magicBtn1");
    EXPECT_EQ(game->gestureLibrary, library) << "learned once";
    EXPECT_EQ(game->getMoney(), FIRST_LAUNCH_COINS - PHI_PRICE);
    EXPECT_TRUE(button("magicBtn2")->isEnabled()) << "the heart is still for sale";

    // Takes the shop away without its back button and builds a new one on the same game. The new
    // buttons must be looked up again, since phi still points into the old shop.
    container->removeFromParent();
    openShop();
    EXPECT_FALSE(button("magicBtn1")->isEnabled()) << "a shop opened later knows phi is learned";
    EXPECT_FALSE(button("magicBtn1")->isBright());
    EXPECT_EQ(button("magicBtn1")->getTitleText(), text::tr(texts::MAGIC_LEARNED));
}

TEST_F(ShopInterfaceTest, TheMagicListHintsAtTheRowBelowItsViewUntilItIsScrolledTo) {
    openShop();
    showMagic();
    auto* list = dynamic_cast<ui::ScrollView*>(ui::Helper::seekWidgetByName(shop, "ScrollView_1"));
    ASSERT_NE(list, nullptr);
    Node* below = ui::Helper::seekNodeByPath(shop, "mofawu/mofa/gengduo_xia");
    Node* above = ui::Helper::seekNodeByPath(shop, "mofawu/mofa/gengduo_shang");
    ASSERT_TRUE(below && above);
    // The fifth row lies wholly below the view when the shop opens: that is what the hint is for.
    const Node* fifth = list->getChildByName("magicsp5");
    // Carries the row's top edge from its parent's space through the world into the list's space,
    // where y grows upwards from the bottom of the view. A result of 0 or less means that no part
    // of the row shows.
    const float fifthTop = list->convertToNodeSpace(fifth->getParent()->convertToWorldSpace(
                               Vec2(0, fifth->getBoundingBox().getMaxY()))).y;
    EXPECT_LE(fifthTop, 0.0f);
    EXPECT_TRUE(below->isVisible());
    EXPECT_FALSE(above->isVisible());

    // The list is moved directly, without a drag, and the hints are read one frame later.
    list->jumpToBottom();
    step();
    EXPECT_FALSE(below->isVisible()) << "nothing more below";
    EXPECT_TRUE(above->isVisible()) << "the first row is above now";
    list->jumpToTop();
    step();
    EXPECT_TRUE(below->isVisible());
    EXPECT_FALSE(above->isVisible());
}

TEST_F(ShopInterfaceTest, TheTabsSwitchBetweenThePanels) {
    openShop();
    showMagic();
    nlohmann::json state = nlohmann::json::object();
    shop->describeState(state);
    EXPECT_EQ(state["shop"]["panel"], "magic");
    tap(centreOf(ui::Helper::seekWidgetByName(shop, "Image_7_31")));
    step();
    EXPECT_TRUE(shop->isShowingUpgrades());
}

// The shop slides by moving its container, so the container's position is what tells how far it
// has come.
TEST_F(ShopInterfaceTest, TheBackButtonSlidesTheShopOutAndThenTellsItsHolderOnce) {
    openShop();
    press("Button_1");
    EXPECT_EQ(playsOf("normalbutton.wav"), 1);
    EXPECT_TRUE(shop->isClosing());
    step(20);
    EXPECT_GT(container->getPositionY(), 0.0f) << "sliding up";
    // The shop has not reported its closing yet, so its button can still be found and touched.
    press("Button_1");
    EXPECT_EQ(playsOf("normalbutton.wav"), 1) << "a second press while it slides does nothing";
    ASSERT_GE(stepUntil([this] { return closedCalls > 0; }, 60), 0);
    // The container has moved up by 1280, the full height of the design area.
    EXPECT_EQ(containerAtClose, Vec2(0, 1280)) << "out of sight when the holder hears of it";
    // Runs on well past the end of the slide, so a second report would be counted.
    step(60);
    EXPECT_EQ(closedCalls, 1);
}

// Six items are indexes 0 to 5. Slots 0 to 2 use items 3 to 5 and still sell, slot 3 needs item 6
// and the magic starts at 7. Item 5, which sets the base price, is still there.
TEST_F(ShopInterfaceTest, AnItemTableWithoutTheMagicSellsOnlyWhatItHas) {
    launch();
    // The tables need only six items; the upgrade of slot 3 and every magic are then missing.
    while (game->itemList.size() > 6) game->itemList.erase(game->itemList.size() - 1);
    openShop();
    EXPECT_FALSE(button("advancebtn4")->isEnabled());
    EXPECT_FALSE(button("magicBtn1")->isEnabled());
    press("advancebtn1");
    EXPECT_EQ(game->buff[0], 1) << "what is there still sells";
    // The button is found but disabled, so the press must leave the upgrade at 0.
    press("advancebtn4");
    EXPECT_EQ(game->buff[3], 0);
}
