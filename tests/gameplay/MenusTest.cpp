// The play layer's menus: the prop purchases and their check marks, the magic house sliding over the prop
// panel, and pause and resume under the settings panel.

#include <gtest/gtest.h>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/UserDefault.h>
#include <engine/scene/Label.h>
#include <engine/ui/Button.h>

#include "HandFixture.h"
#include "screens/ShopInterface.h"

using namespace engine;

namespace {

// Adds the two ways into the menus: the back key goes through the event dispatcher as a real key
// would, while the settings helpers call the layer's handlers directly and step no frame.
class InGameMenus : public HandFixture {
protected:
    void pressBack() {
        EventDispatcher& events = Director::getInstance()->getEventDispatcher();
        events.dispatchKeyPressed(KeyCode::KEY_BACK);
        events.dispatchKeyReleased(KeyCode::KEY_BACK);
        step();
    }
    // Calling the handler instead of tapping lets a test ask for a pause when the button could not
    // be reached, such as a second time with the panel already open.
    void openSettings() {
        play->configCallF(play->ui.settingsButton, ui::Widget::TouchEventType::BEGAN);
        play->configCallF(play->ui.settingsButton, ui::Widget::TouchEventType::ENDED);
    }
    // The handler gets no sender and only the end of a touch, so it must work without looking at
    // either the button or the touch's start.
    void closeSettings() { play->onCloseCallF(nullptr, ui::Widget::TouchEventType::ENDED); }
};

/// Where a node stands and how far its animation has got, to see whether it moved.
struct Snapshot {
    // Rotation is not part of it; a test that cares about turning has to record that on its own.
    Vec2 position;
    float frame = 0;
    // A node that is no armature keeps `frame` at 0, so for it only the position can tell that it
    // moved.
    explicit Snapshot(const Node* node) : position(node->getPosition()) {
        if (const auto* armature = dynamic_cast<const Armature*>(node)) frame = armature->getAnimation()->getCurrentFrame();
    }
    // Exact comparison of floats is meant: a paused node is not written to, so its values must
    // stay the same to the last bit.
    bool operator==(const Snapshot& o) const { return position == o.position && frame == o.frame; }
};

}  // namespace

TEST_F(InGameMenus, BuyingAPropTicksItsRowAndSavesBothThePropAndTheCoinsAtOnce) {
    const int price = game->itemList.at(2)->getPrice();
    // Sets the balance to exactly the price, so the purchase must leave 0, a value the checks
    // below can name without knowing the price.
    game->updateMoney(price - game->getMoney());
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    EXPECT_FALSE(play->ui.checkMarks[2]->isVisible());
    tap(play->ui.buyButtons.at(2));
    EXPECT_TRUE(play->ui.checkMarks[2]->isVisible());
    // Read from the stored settings, not from the layer, right after the tap and with no later
    // event that could have saved them.
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("blackHole"), 1);
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("Money"), 0);
    EXPECT_EQ(play->ui.propCountLabels[2]->getString(), "1");
}

TEST_F(InGameMenus, TheMagicHouseSlidesInOverThePropPanelTakesEveryTouchAndTheBackKeySlidesItOutAgain) {
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    tap(play->ui.magicHouseButton);
    EXPECT_EQ(play->playPhase, PHASE_SHOP);
    Node* container = play->menus.shopContainer;
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getLocalZOrder(), 8);
    // The container starts one screen height, 1280, above its place and has not moved yet right
    // after the tap. After the 50 frames below it must stand exactly at 0,0.
    EXPECT_EQ(container->getPosition(), Vec2(0, 1280));
    ASSERT_NE(play->menus.shop, nullptr);
    EXPECT_EQ(play->menus.shop->getParent(), container);
    EXPECT_FALSE(play->ui.propPanel->isVisible());
    EXPECT_FALSE(play->ui.moneyLabel->isVisible());
    step(50);
    EXPECT_EQ(container->getPosition(), Vec2(0, 0));

    tap(play->ui.startButton);  // where the start button was: the cover takes it
    EXPECT_EQ(play->playPhase, PHASE_SHOP);

    // The layer removes the container at the end of the slide. This reference keeps it alive so
    // that its missing parent can still be checked.
    const RefPtr<Node> held(container);
    pressBack();
    // The phase changes only when the slide is over; until then the prop panel must not take
    // touches.
    EXPECT_EQ(play->playPhase, PHASE_SHOP) << "still sliding out";
    step(50);
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(play->menus.shopContainer, nullptr);
    EXPECT_EQ(play->menus.shop, nullptr);
    EXPECT_EQ(play->playPhase, PHASE_OPENING);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_READY);
    EXPECT_TRUE(play->ui.propPanel->isVisible());
    EXPECT_TRUE(play->ui.moneyLabel->isVisible());
    play->finishClosingMagicHouse();  // the shop's own back button after the key: nothing left to close
    play->closeMagicHouse();

    // Starting a run shows that the cover is gone and that the two extra closing calls above left
    // the layer's phase intact.
    tap(play->ui.startButton);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING) << "the prop panel works again";
}

TEST_F(InGameMenus, TheShopsOwnBackButtonSlidesItOutAndHandsThePropPanelBack) {
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    tap(play->ui.magicHouseButton);
    step(50);
    auto* shop = dynamic_cast<ShopInterface*>(play->menus.shop);
    ASSERT_NE(shop, nullptr) << "the magic house holds the shop";
    // The shop's own handler is called in place of a tap. `shop` is not touched after this, since
    // the slide's end clears it from the layer.
    shop->onBackBtnPress(nullptr, ui::Widget::TouchEventType::ENDED);
    step(50);
    EXPECT_EQ(play->menus.shopContainer, nullptr);
    EXPECT_EQ(play->playPhase, PHASE_OPENING);
    EXPECT_TRUE(play->ui.propPanel->isVisible());
    EXPECT_TRUE(play->ui.moneyLabel->isVisible());
}

TEST_F(InGameMenus, PauseStopsEverythingThatMovesAndResumeGoesOnWhereItStood) {
    game->updateProp(1, 1, 1);
    // Thirty orcs are more than the ten the black hole takes, so it closes on its tenth and not on
    // the stage's last. The short refresh interval brings them quickly.
    StageData* stage = plainStage(30);
    stage->setRefreshInterval("0.5");
    useStages({stage});
    ASSERT_NE(startRun(), nullptr);
    ASSERT_EQ(play->playPhase, PHASE_BLACK_HOLE);
    // An orc must be on its way into the hole before the pause, or there would be no pull to
    // freeze.
    ASSERT_TRUE(stepUntil([&] { return !play->blackHoleSprites.empty(); }, 120));
    GameSprite* pulled = play->blackHoleSprites.at(0);
    // No extra comes while the hole is open: this magic ball flies in as it would just after.
    play->playPhase = PHASE_SPAWNING;
    // The phase is switched to spawning just for this call and put back at once, so the hole goes
    // on as if nothing had happened.
    GameSprite* ball = spawnWithExtra(&StageState::magicBallSchedule);
    play->playPhase = PHASE_BLACK_HOLE;
    ASSERT_EQ(ball->getSpriteType(), MagicBall);
    play->princessMove();
    // A few frames bring everything into mid-motion, so the snapshots are not taken at a resting
    // start.
    step(5);

    const std::vector<Node*> moving = {pulled, ball, ball->getArmature(), play->scenery.princess, play->props.fireSpirit,
                                       play->props.shield, play->props.blackHole};
    std::vector<Snapshot> before;
    for (Node* node : moving) before.emplace_back(node);
    // The pulled orc also turns, which the snapshots don't hold, so its rotation is kept apart.
    const float rotation = pulled->getRotation();
    openSettings();
    EXPECT_EQ(play->playPhase, PHASE_PAUSED);
    EXPECT_EQ(play->phaseBeforePause, PHASE_BLACK_HOLE);
    EXPECT_FALSE(play->touch.strokeInputEnabled);
    EXPECT_TRUE(play->menus.pauseShade->isVisible());
    // Long enough for any movement that slipped past the pause to show up in the comparison.
    step(90);
    for (size_t i = 0; i < moving.size(); ++i) EXPECT_EQ(Snapshot(moving[i]), before[i]) << "node " << i << " moved while paused";
    EXPECT_EQ(pulled->getRotation(), rotation);
    EXPECT_EQ(play->blackHoleSprites.at(0), pulled) << "its pull did not finish meanwhile";
    EXPECT_NE(play->menus.settingsPanel->getChildByName("return"), nullptr) << "the panel is open, with its return button";

    closeSettings();
    EXPECT_EQ(play->playPhase, PHASE_BLACK_HOLE);
    EXPECT_TRUE(play->touch.strokeInputEnabled);
    EXPECT_FALSE(play->menus.pauseShade->isVisible());
    step(2);
    for (size_t i = 0; i < moving.size(); ++i) {
        if (moving[i] == play->props.shield || moving[i] == play->props.blackHole) continue;  // they idle in place
        EXPECT_FALSE(Snapshot(moving[i]) == before[i]) << "node " << i << " did not go on";
    }
    EXPECT_NE(pulled->getRotation(), rotation) << "the hole turns it again";
    // Going on must also lead to the end: the hole has to finish its count and be removed, and the
    // layer's pointer then reads null.
    ASSERT_TRUE(stepUntil([&] { return play->props.blackHole == nullptr; }, 60 * 20)) << "and pulls in its ten";
}

TEST_F(InGameMenus, OpeningAndClosingTheSettingsTwiceLeavesNoReturnButtonBehind) {
    ASSERT_NE(runOn(), nullptr);
    // The second round catches what the first leaves behind: a leftover button would still be
    // found by name after closing.
    for (int round = 0; round < 2; ++round) {
        openSettings();
        step(40);
        ASSERT_NE(play->menus.settingsPanel->getChildByName("return"), nullptr);
        closeSettings();
        // The button goes away in the course of the closing animation, so its absence can be
        // checked only after these frames.
        step(40);
        EXPECT_EQ(play->menus.settingsPanel->getChildByName("return"), nullptr) << "round " << round;
        EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    }
    pressBack();  // in play: the host's question, nothing here
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    openSettings();
    pressBack();
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING) << "the back key resumes as the close button does";
    EXPECT_TRUE(play->touch.strokeInputEnabled);
}

TEST_F(InGameMenus, ARunCannotBePausedOnceItIsLostNorTwiceOver) {
    ASSERT_NE(runOn(), nullptr);
    // If the second call stored the phase again, it would store the paused one, and closing would
    // resume into a pause with no way out.
    openSettings();
    openSettings();
    closeSettings();
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING) << "a second pause did not hide the phase to go back to";

    // Placed just above the ground and made to fall at -3, the orc lands within the single step
    // below, which loses the run.
    GameSprite* orc = orcAt(Vec2(360, 21));
    orc->setDropSpeed(-3);
    step();
    ASSERT_EQ(play->playPhase, PHASE_DEFEATED);
    openSettings();
    // Both the phase and the animation step must stay as they were, or the defeat sequence would
    // be cut off by the settings panel.
    EXPECT_EQ(play->playPhase, PHASE_DEFEATED);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_DEFEAT);
}
