// The play layer's UI: the prop rows with their prices and counts, buying a prop, the volume sliders,
// the money and score labels.

#include <gtest/gtest.h>

#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/UserDefault.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/Button.h>
#include <engine/ui/Slider.h>

#include "PlayFixture.h"

using namespace engine;

namespace {

// Opens the play layer through the shared fixture and compares what its prop rows, sliders and
// labels show with what the game controller holds. Prices and coins are read from the controller,
// so the expected texts follow its data instead of fixed numbers. State that a label must show on
// opening is set before openPlay(), and taps and touches then go through the real widgets. A
// purchase is followed from the button to the coins, the prop count, the saved key, the labels and
// the sound.
class PlayLayerUi : public PlayFixture {
protected:
    /// The label that shows how many of prop `prop` (0 fire, 1 shield, 2 black hole) the player holds.
    Label* countLabel(int prop) const { return play->ui.propCountLabels[prop]; }
};

}  // namespace

TEST_F(PlayLayerUi, ThePropRowsShowPricesAndTheCountsTheControllerHolds) {
    game->setFire(12);
    ASSERT_NE(openPlay(), nullptr);
    Label* fire = countLabel(0);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getString(), "12");
    EXPECT_FLOAT_EQ(fire->getScale(), 1.5f);
    EXPECT_EQ(countLabel(1)->getString(), "0");
    Node* row = uiNode("daojuxuanze/Panel_1/daoju1");
    Node* button = uiNode("daojuxuanze/Panel_1/daoju1/Button_3");
    EXPECT_EQ(fire->getParent(), row);
    // The label sits 130 left of the button's position (-200 + 70) at the same height, so moving
    // the button in the layout moves the expected place with it.
    EXPECT_EQ(fire->getPosition(), button->getPosition() + Vec2(-200 + 70, 0)) << "to the right of \"shengyu\"";
    const int tags[] = {107, 108, 109};
    ASSERT_EQ(play->ui.buyButtons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(play->ui.buyButtons.at(size_t(i))->getTag(), tags[i]);
        EXPECT_EQ(play->ui.propButtons.at(size_t(i)), play->ui.buyButtons.at(size_t(i)));
        EXPECT_EQ(play->ui.checkMarks[i]->isVisible(), i == 0) << "only the fire row holds props for the run";
    }
    bool pricedFire = false;
    for (Node* child : row->getChildren()) {
        // The price label is found by type and text among the row's children. The count label is
        // left out so that a count equal to the price cannot pass for it.
        if (auto* label = dynamic_cast<Label*>(child); label && label != fire)
            pricedFire = label->getString() == std::to_string(game->itemList.at(0)->getPrice());
    }
    EXPECT_TRUE(pricedFire);
    EXPECT_TRUE(play->ui.moneyLabel->isVisible());
    EXPECT_EQ(play->ui.moneyLabel->getString(), std::to_string(game->getMoney()));
    EXPECT_FALSE(play->ui.scoreLabel->isVisible());
}

TEST_F(PlayLayerUi, BuyingAPropWithExactlyItsPriceLeavesNoCoinsAndCountsIt) {
    const int price = game->itemList.at(1)->getPrice();
    // Coins equal to the price are the boundary case: the purchase must go through at exactly the
    // price and leave 0, which also sets up the refused second tap below.
    game->setMoney(price);
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    tap(play->ui.buyButtons.at(1));
    EXPECT_EQ(game->getMoney(), 0);
    EXPECT_EQ(game->getShield(), 1);
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("shield"), 1);
    EXPECT_EQ(countLabel(1)->getString(), "1");
    EXPECT_EQ(play->ui.moneyLabel->getString(), "0");
    EXPECT_EQ(soundsPlayed("upgradebutton.mp3"), 1);

    // Short of coins: a notice the player can close, and nothing bought.
    tap(play->ui.buyButtons.at(1));
    Node* notice = game->getCurrentScene()->getChildByName("tipsLayer");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(game->getShield(), 1);
    EXPECT_EQ(game->tipsLabel, play->ui.moneyLabel);
    tap(tipsButton(0));
    EXPECT_EQ(game->getCurrentScene()->getChildByName("tipsLayer"), nullptr);
}

TEST_F(PlayLayerUi, TheMusicSliderSetsTheSettingAndTheRunningMusicAtOnce) {
    ASSERT_NE(openPlay(), nullptr);
    auto* slider = dynamic_cast<ui::Slider*>(uiNode("shezhi/Image_62/Slider_1"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), game->getMusicVolume());
    play->menus.settingsPanel->setVisible(true);
    uiNode("shezhi/Image_62")->setScale(1.0f);
    const Rect box = slider->getBoundingBox();
    // The bounding box is in the parent's space, so the point 40% along the bar is converted to
    // world space for the dispatcher.
    const Vec2 at = slider->getParent()->convertToWorldSpace(Vec2(box.getMinX() + 0.4f * box.size.width, box.getMidY()));
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.dispatchTouchBegan(0, at);
    // No frame is stepped between the touch and the checks, so the setting and the audio must
    // change inside the touch handling itself.
    events.dispatchTouchEnded(0, at);
    EXPECT_NEAR(game->getMusicVolume(), 40, 1);
    bool volumeSet = false;
    for (const auto& call : audio->calls()) {
        // The setting runs from 0 to 100 and the audio volume from 0 to 1, so 40 must arrive as
        // 0.4. Each later call for the same music overwrites the flag, so the last volume set
        // decides.
        if (call.what == "setVolume" && call.id == game->getMusicID()) volumeSet = std::abs(call.volume - game->getMusicVolume() / 100.0f) < 1e-6f;
    }
    EXPECT_TRUE(volumeSet);
}
