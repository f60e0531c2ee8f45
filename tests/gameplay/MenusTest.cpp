// The play layer's menus: the prop purchases and their check marks, the magic house sliding over the prop
// panel, the settings button on every screen, pause and resume under the settings panel, the return
// button with its question, and the hold under the question whether to leave the game.

#include <gtest/gtest.h>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/UserDefault.h>
#include <engine/scene/Label.h>
#include <engine/ui/ActionTimeline.h>
#include <engine/ui/Button.h>

#include "HandFixture.h"
#include "screens/ShopInterface.h"

using namespace engine;
using nlohmann::json;

namespace {

// Drives the play layer in two ways. tap() and pressBack() send input as a player would, so
// covers, disabled buttons and open questions can stop it; openSettings() and closeSettings() call
// the handlers directly, so they also reach handlers that the screen would block, and no frame
// passes in them.
class InGameMenus : public HandFixture {
protected:
    // Press and release are both sent, then one frame runs, so what a test reads afterwards is
    // already one frame on.
    void pressBack() {
        EventDispatcher& events = Director::getInstance()->getEventDispatcher();
        events.dispatchKeyPressed(KeyCode::KEY_BACK);
        events.dispatchKeyReleased(KeyCode::KEY_BACK);
        step();
    }
    void openSettings() {
        play->configCallF(play->ui.settingsButton, ui::Widget::TouchEventType::BEGAN);
        play->configCallF(play->ui.settingsButton, ui::Widget::TouchEventType::ENDED);
    }
    void closeSettings() { play->onCloseCallF(nullptr, ui::Widget::TouchEventType::ENDED); }
    Node* board() const { return play->menus.settingsPanel->getChildByName("Image_62"); }
    // The button is a child of the board only while the panel is open, so a null here is how the
    // tests tell that the panel has closed.
    Node* returnButton() const { return board()->getChildByName("return"); }
    bool tipsOpen() const { return game->getCurrentScene()->getChildByName("tipsLayer") != nullptr; }
    /// The settings as a player opens them: a tap on the button, then the panel's opening frames.
    void tapSettings() {
        tap(play->ui.settingsButton);
        step(40);
    }
    bool settingsShown() const { return play->menus.settingsPanel->isVisible() && returnButton() != nullptr; }

    /// The host's "leave the game?" as the desktop answers it: the game's own question in the scene;
    /// `leaves` counts its confirms.
    void askInTheScene() {
        // Both names lead to the same question, because the back key asks through exitGame1 on
        // every screen and through exitGame as well in live play. The handlers capture this
        // fixture, so they hold only while the test runs.
        for (auto [host, method] : {std::pair{"CppCallJava", "exitGame"}, std::pair{"AppActivity", "exitGame1"}}) {
            HostBridge::registerStaticMethod(host, method, "()V", [this] { game->askToLeave([this] { ++leaves; }); });
        }
    }
    Node* leaveQuestion() const { return game->getCurrentScene()->getChildByName("leaveLayer"); }
    /// "confirm" or "close" of the open leave question.
    Node* leaveButton(const char* name) const {
        // The buttons hang on the question's first child. Without a question, or with an empty
        // one, the result is null, so the tests open the question before they ask for a button.
        Node* question = leaveQuestion();
        return question && !question->getChildren().empty() ? question->getChildren().front()->getChildByName(name) : nullptr;
    }
    int leaves = 0;
};

/// Where a node stands and how far its animation has got, to see whether it moved.
struct Snapshot {
    Vec2 position;
    float frame = 0;
    explicit Snapshot(const Node* node) : position(node->getPosition()) {
        // Only an Armature has a frame to read; for other nodes `frame` stays 0 and the comparison
        // rests on the position alone.
        if (const auto* armature = dynamic_cast<const Armature*>(node)) frame = armature->getAnimation()->getCurrentFrame();
    }
    // Exact comparison of floats is right here: a held node keeps the very same values, so even
    // the smallest drift counts as movement.
    bool operator==(const Snapshot& o) const { return position == o.position && frame == o.frame; }
};

}  // namespace

TEST_F(InGameMenus, BuyingAPropTicksItsRowAndSavesBothThePropAndTheCoinsAtOnce) {
    const int price = game->itemList.at(2)->getPrice();
    // updateMoney() adds the difference, negative when there is more money than needed, so that
    // the purchase takes the last coin and the saved total must read 0.
    game->updateMoney(price - game->getMoney());
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    EXPECT_FALSE(play->ui.checkMarks[2]->isVisible());
    tap(play->ui.buyButtons.at(2));
    EXPECT_TRUE(play->ui.checkMarks[2]->isVisible());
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
    // The container starts 1280 above its final place and slides down to 0, so the shop stands
    // over the panel only after the slide.
    EXPECT_EQ(container->getPosition(), Vec2(0, 1280));
    ASSERT_NE(play->menus.shop, nullptr);
    EXPECT_EQ(play->menus.shop->getParent(), container);
    EXPECT_FALSE(play->ui.propPanel->isVisible());
    EXPECT_FALSE(play->ui.moneyLabel->isVisible());
    // 50 frames at 60 a second are about 0.83 s, just over the 0.8 s the slide takes.
    step(50);
    EXPECT_EQ(container->getPosition(), Vec2(0, 0));

    tap(play->ui.startButton);  // where the start button was: the cover takes it
    EXPECT_EQ(play->playPhase, PHASE_SHOP);

    // Holding a reference keeps the container alive after its removal from the scene, so that its
    // parent can still be read below.
    const RefPtr<Node> held(container);
    pressBack();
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
    // A second close must leave the layer as it is: with shopContainer null neither call may touch
    // the phase or the panel, which the start button then confirms.
    play->closeMagicHouse();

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
    shop->onBackBtnPress(nullptr, ui::Widget::TouchEventType::ENDED);
    step(50);
    EXPECT_EQ(play->menus.shopContainer, nullptr);
    EXPECT_EQ(play->playPhase, PHASE_OPENING);
    EXPECT_TRUE(play->ui.propPanel->isVisible());
    EXPECT_TRUE(play->ui.moneyLabel->isVisible());
}

TEST_F(InGameMenus, PauseStopsEverythingThatMovesAndResumeGoesOnWhereItStood) {
    // All three props have to be owned before the run starts, because the fire spirit, the shield
    // and the black hole are all among the nodes watched below.
    game->updateProp(1, 1, 1);
    StageData* stage = plainStage(30);
    stage->setRefreshInterval("0.5");
    useStages({stage});
    ASSERT_NE(startRun(), nullptr);
    ASSERT_EQ(play->playPhase, PHASE_BLACK_HOLE);
    ASSERT_TRUE(stepUntil([&] { return !play->blackHoleSprites.empty(); }, 120));
    GameSprite* pulled = play->blackHoleSprites.at(0);
    // No extra comes while the hole is open: this magic ball flies in as it would just after.
    play->playPhase = PHASE_SPAWNING;
    GameSprite* ball = spawnWithExtra(&StageState::magicBallSchedule);
    // The phase goes back before the pause, which has to remember PHASE_BLACK_HOLE and return to
    // it.
    play->playPhase = PHASE_BLACK_HOLE;
    ASSERT_EQ(ball->getSpriteType(), MagicBall);
    play->princessMove();
    step(5);

    const std::vector<Node*> moving = {pulled, ball, ball->getArmature(), play->scenery.princess, play->props.fireSpirit,
                                       play->props.shield, play->props.blackHole};
    std::vector<Snapshot> before;
    // The snapshots are taken with no frame between them and the pause, so a later difference can
    // only be movement during the pause.
    for (Node* node : moving) before.emplace_back(node);
    // Snapshot does not hold the rotation, so the turn that the hole gives its sprite is kept
    // apart.
    const float rotation = pulled->getRotation();
    openSettings();
    EXPECT_EQ(play->playPhase, PHASE_PAUSED);
    EXPECT_EQ(play->phaseBeforePause, PHASE_BLACK_HOLE);
    EXPECT_FALSE(play->touch.strokeInputEnabled);
    EXPECT_TRUE(play->menus.pauseShade->isVisible());
    step(90);
    for (size_t i = 0; i < moving.size(); ++i) EXPECT_EQ(Snapshot(moving[i]), before[i]) << "node " << i << " moved while paused";
    EXPECT_EQ(pulled->getRotation(), rotation);
    EXPECT_EQ(play->blackHoleSprites.at(0), pulled) << "its pull did not finish meanwhile";
    EXPECT_NE(returnButton(), nullptr) << "the panel is open, with its return button";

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
    ASSERT_TRUE(stepUntil([&] { return play->props.blackHole == nullptr; }, 60 * 20)) << "and pulls in its ten";
}

TEST_F(InGameMenus, OpeningAndClosingTheSettingsTwiceLeavesNoReturnButtonBehind) {
    ASSERT_NE(runOn(), nullptr);
    for (int round = 0; round < 2; ++round) {
        openSettings();
        step(40);
        ASSERT_NE(returnButton(), nullptr);
        closeSettings();
        step(40);
        EXPECT_EQ(returnButton(), nullptr) << "round " << round;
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
    openSettings();
    // If the second call stored the current phase again, phaseBeforePause would be PHASE_PAUSED
    // and closing would resume into the pause.
    openSettings();
    closeSettings();
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING) << "a second pause did not hide the phase to go back to";

    GameSprite* orc = orcAt(Vec2(360, 21));
    // The ground is at y 20, so from 21 a speed of -3 brings the orc to 18 and it lands in the
    // single step that follows.
    orc->setDropSpeed(-3);
    step();
    ASSERT_EQ(play->playPhase, PHASE_DEFEATED);
    // openSettings() calls the handler itself and so gets past the disabled button: the handler
    // has to refuse the pause on its own once the run is lost.
    openSettings();
    EXPECT_EQ(play->playPhase, PHASE_DEFEATED);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_DEFEAT);
}

// One play layer is led through its screens in order: prop panel, countdown, live play, defeat,
// results and back to the prop panel. Each part starts from where the one before ended, so they
// cannot be reordered.
TEST_F(InGameMenus, TheSettingsButtonActsOnEveryScreenWhereItIsShownEnabledAndNowhereElse) {
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    // The prop panel: the settings open over it, both sliders with them, and nothing else changes.
    ASSERT_TRUE(play->ui.settingsButton->isEnabled());
    tapSettings();
    EXPECT_TRUE(settingsShown());
    EXPECT_TRUE(play->ui.propPanel->isVisible()) << "the prop panel stays under the settings";
    EXPECT_EQ(play->playPhase, PHASE_OPENING);
    const json shown = state();
    EXPECT_EQ(shown["panels"], json({"maingame", "daojuxuanze", "shezhi"}));
    for (const char* slider : {"Slider_1", "Slider_1_0"}) EXPECT_NE(board()->getChildByName(slider), nullptr) << slider;
    EXPECT_FALSE(play->ui.settingsButton->isEnabled()) << "the panel is open already";
    tap(play->ui.startButton);  // under the open panel: the panel takes it
    EXPECT_EQ(play->playPhase, PHASE_OPENING);
    closeSettings();
    step(40);
    EXPECT_EQ(returnButton(), nullptr);
    EXPECT_TRUE(play->ui.propPanel->isVisible());
    EXPECT_EQ(play->animationStep, MainInterface::STEP_READY);
    EXPECT_TRUE(play->ui.settingsButton->isEnabled());
    tapSettings();
    pressBack();
    step(40);
    EXPECT_FALSE(play->menus.settingsPanel->isVisible()) << "the back key closes them too";

    // The start countdown: shown disabled.
    tap(play->ui.startButton);
    step(40);
    // The countdown already runs in PHASE_SPAWNING, so only animationStep tells it from live play
    // here, and the unchanged phase after the tap shows that nothing was paused.
    ASSERT_EQ(play->animationStep, MainInterface::STEP_COUNTDOWN);
    EXPECT_FALSE(play->ui.settingsButton->isEnabled());
    tap(play->ui.settingsButton);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);

    // Live play: it pauses.
    ASSERT_TRUE(stepUntil([&] { return play->touch.strokeInputEnabled; }, 600));
    // Puts the next spawn far off, so that no orc of the stage lands while the panel is opened and
    // closed.
    play->stage.spawnTimer = -1000.0f;
    EXPECT_TRUE(play->ui.settingsButton->isEnabled());
    tapSettings();
    EXPECT_EQ(play->playPhase, PHASE_PAUSED);
    EXPECT_TRUE(settingsShown());
    closeSettings();
    step(40);
    EXPECT_TRUE(play->ui.settingsButton->isEnabled()) << "after the resume";

    // The defeat panel: disabled, and its revive countdown goes on.
    GameSprite* orc = orcAt(Vec2(360, 21));
    orc->setDropSpeed(-3);
    ASSERT_TRUE(stepUntil([&] { return play->playPhase == PHASE_DEFEATED; }, 10));
    step(70);
    EXPECT_FALSE(play->ui.settingsButton->isEnabled());
    // The text is kept to see it change: were the run held by the tap, the label would still read
    // the same 60 frames later.
    const std::string countdown = play->ui.reviveCountdownLabel->getString();
    tap(play->ui.settingsButton);
    step(60);
    EXPECT_NE(play->ui.reviveCountdownLabel->getString(), countdown) << "the settings did not stop the countdown";
    EXPECT_FALSE(play->menus.settingsPanel->isVisible());

    // The results: disabled.
    play->onSkipToResult(nullptr);
    step(70);
    ASSERT_EQ(play->animationStep, MainInterface::STEP_RESULT);
    EXPECT_FALSE(play->ui.settingsButton->isEnabled());
    tap(play->ui.settingsButton);
    step(40);
    EXPECT_FALSE(play->menus.settingsPanel->isVisible());

    // Back at the prop panel it acts again.
    closeSettings();
    step(31);
    EXPECT_TRUE(play->ui.settingsButton->isEnabled());
}

TEST_F(InGameMenus, TheReturnButtonAsksDuringARunAndOnlyItsConfirmAbandonsTheRun) {
    enum class Answer { CLOSE, BACK_KEY, CONFIRM };
    // CONFIRM has to come last: it leaves the play layer and returns from the test, while the
    // other two answers go back to the run and set up the next round.
    for (Answer answer : {Answer::CLOSE, Answer::BACK_KEY, Answer::CONFIRM}) {
        SCOPED_TRACE(int(answer));
        ASSERT_NE(runOn(), nullptr);
        tapSettings();
        ASSERT_TRUE(settingsShown());
        tap(returnButton());
        ASSERT_TRUE(tipsOpen()) << "the return asks first";
        EXPECT_EQ(game->getGameStatus(), STATUS_PLAYING);
        step(5);
        EXPECT_EQ(game->getGameStatus(), STATUS_PLAYING) << "nothing leaves while the question is open";
        if (answer == Answer::CONFIRM) {
            tap(tipsButton(0));
            step();
            EXPECT_EQ(game->getGameStatus(), STATUS_COVER);
            EXPECT_EQ(game->getCurrentShowLayer()->getDescription(), "Cover");
            return;
        }
        if (answer == Answer::CLOSE) tap(tipsButton(1));
        // The key answers the topmost thing only: the question closes, while the settings panel
        // stays open and the run stays paused.
        if (answer == Answer::BACK_KEY) pressBack();
        EXPECT_FALSE(tipsOpen());
        EXPECT_EQ(play->playPhase, PHASE_PAUSED) << "the run waits under the settings";
        EXPECT_TRUE(settingsShown());
        closeSettings();
        step(40);
        EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
        EXPECT_EQ(game->getGameStatus(), STATUS_PLAYING);
        game->switchGameStatus(STATUS_COVER);  // the next answer starts from a fresh play layer
        step();
    }
}

TEST_F(InGameMenus, FromThePropPanelTheReturnButtonLeavesAtOnceSinceNoRunIsLost) {
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    tapSettings();
    tap(returnButton());
    EXPECT_FALSE(tipsOpen());
    step();
    EXPECT_EQ(game->getGameStatus(), STATUS_COVER);
}

TEST_F(InGameMenus, BothSettingsButtonsLieInsideTheBoardsBorder) {
    ASSERT_NE(runOn(), nullptr);
    tapSettings();
    // A bounding box is in the parent's coordinates, here the panel's. With a board of 600 by 400
    // at (60, 440) the inner box would start at (80, 460) and measure 560 by 360.
    const Rect boardBox = board()->getBoundingBox();
    constexpr float BORDER = 20.0f;  // the board picture's wooden frame
    const Rect inner(boardBox.getMinX() + BORDER, boardBox.getMinY() + BORDER, boardBox.size.width - 2 * BORDER,
                     boardBox.size.height - 2 * BORDER);
    for (const char* name : {"return", "queding"}) {
        const Node* button = board()->getChildByName(name);
        ASSERT_NE(button, nullptr) << name;
        const Rect box = button->getBoundingBox();
        // The button's box is in the board's coordinates. Going through world space and taking off
        // the panel's origin puts both corners into the panel's coordinates, where `inner` lies;
        // comparing the boxes directly would mix two systems.
        const Vec2 low = board()->convertToWorldSpace(box.origin) - play->menus.settingsPanel->convertToWorldSpace(Vec2());
        const Vec2 high = board()->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY())) -
                          play->menus.settingsPanel->convertToWorldSpace(Vec2());
        EXPECT_GE(low.x, inner.getMinX()) << name;
        EXPECT_GE(low.y, inner.getMinY()) << name;
        EXPECT_LE(high.x, inner.getMaxX()) << name;
        EXPECT_LE(high.y, inner.getMaxY()) << name;
    }
    const Rect ok = board()->getChildByName("queding")->getBoundingBox();
    EXPECT_FALSE(ok.intersectsRect(returnButton()->getBoundingBox())) << "side by side";
}

TEST_F(InGameMenus, TheLeaveQuestionHoldsLivePlaySoThatNothingLandsAndItsCloseOrTheBackKeyGoesOnWhereItStood) {
    askInTheScene();
    for (const char* answer : {"close", "back key"}) {
        SCOPED_TRACE(answer);
        ASSERT_NE(runOn(), nullptr);
        play->princessMove();
        GameSprite* landing = orcAt(Vec2(300, 60));
        landing->setDropSpeed(-2);  // 20 frames from the ground
        GameSprite* inReach = orcAt(Vec2(420, 700));
        const GestureRecognizer::GestureSymbolType symbol = inReach->balloons.at(0)->getSymbolType();
        // Five frames at -2 bring the landing orc from y 60 to 50, so it is held 15 frames short
        // of the ground.
        step(5);
        const std::vector<Node*> moving = {landing, landing->getArmature(), play->scenery.princess};
        std::vector<Snapshot> before;
        for (Node* node : moving) before.emplace_back(node);

        // pressBack() runs one frame after the key, and the snapshots still have to match
        // afterwards, so the hold must take effect before that frame moves anything.
        pressBack();
        ASSERT_NE(leaveQuestion(), nullptr) << "the back key in play asks whether to leave";
        EXPECT_EQ(play->playPhase, PHASE_PAUSED);
        EXPECT_EQ(play->phaseBeforePause, PHASE_SPAWNING);
        EXPECT_FALSE(play->touch.strokeInputEnabled);
        EXPECT_FALSE(settingsShown()) << "the question pauses without the settings panel";
        EXPECT_FALSE(play->menus.pauseShade->isVisible());
        // The stroke matches the balloon, so it would burst it if strokes were taken; a wrong
        // symbol would prove nothing.
        drawStroke(strokeOf(symbol));
        step(600);
        for (size_t i = 0; i < moving.size(); ++i) EXPECT_EQ(Snapshot(moving[i]), before[i]) << "node " << i << " moved under the question";
        EXPECT_FALSE(landing->reachedGround);
        EXPECT_EQ(play->playPhase, PHASE_PAUSED) << "the run is not lost while the player reads";
        EXPECT_EQ(inReach->balloons.size(), 1u) << "no stroke is taken under the question";

        // Compared as std::string, because == on two char pointers would compare addresses, not
        // text.
        if (std::string(answer) == "close") {
            tap(leaveButton("close"));
        } else {
            pressBack();
        }
        EXPECT_EQ(leaveQuestion(), nullptr);
        EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
        EXPECT_TRUE(play->touch.strokeInputEnabled);
        EXPECT_EQ(leaves, 0);
        // The step that answered moved the field on by one frame from where it stood: no more.
        EXPECT_FLOAT_EQ(landing->getPositionY(), before[0].position.y - 2);
        // From y 48 the ground is 14 frames away, so 30 are enough, and a run that stayed held
        // would fail here.
        ASSERT_TRUE(stepUntil([&] { return play->playPhase == PHASE_DEFEATED; }, 30)) << "and the orc lands as it would have";

        game->switchGameStatus(STATUS_COVER);  // the next answer starts from a fresh play layer
        step();
    }
}

TEST_F(InGameMenus, TheLeaveQuestionHoldsTheStartCountdownAndTheReviveCountdownButNoScreenWhereNothingMoves) {
    askInTheScene();
    useStages({plainStage(50)});
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    // The prop panel waits for the player anyway: nothing to hold.
    pressBack();
    ASSERT_NE(leaveQuestion(), nullptr);
    EXPECT_EQ(play->playPhase, PHASE_OPENING);
    pressBack();
    EXPECT_EQ(leaveQuestion(), nullptr) << "the back key again answers it";
    EXPECT_EQ(play->playPhase, PHASE_OPENING);

    // The start: the layout's frames and the countdown's seconds wait, so the wave does not start behind it.
    tap(play->ui.startButton);
    step(10);
    ASSERT_EQ(play->animationStep, MainInterface::STEP_START);
    // The timeline's frame number is compared exactly: the start must stand still for the 600
    // frames, and for the one that pressBack() steps.
    const int frame = play->ui.playUITimeline->getCurrentFrame();
    pressBack();
    step(600);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_START);
    EXPECT_EQ(play->ui.playUITimeline->getCurrentFrame(), frame);
    tap(leaveButton("close"));
    ASSERT_TRUE(stepUntil([&] { return play->animationStep == MainInterface::STEP_COUNTDOWN; }, 120));
    step(45);
    const std::string shown = play->ui.startCountdownLabel->getString();
    pressBack();
    step(600);
    EXPECT_EQ(play->ui.startCountdownLabel->getString(), shown);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_COUNTDOWN);
    EXPECT_FALSE(play->touch.strokeInputEnabled);
    tap(leaveButton("close"));
    // Closing the question gives back the flag as it was before, not simply true; otherwise
    // strokes would be taken while the countdown still runs.
    EXPECT_FALSE(play->touch.strokeInputEnabled) << "strokes are taken once the countdown has run, as before";
    ASSERT_TRUE(stepUntil([&] { return play->touch.strokeInputEnabled; }, 600));
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    play->stage.spawnTimer = -1000.0f;

    // Under the settings panel the back key resumes, and then asks: the question holds the field again.
    openSettings();
    // One key does two things here: the play layer resumes, then the question asked on every
    // screen pauses it again. The phase to return to must therefore be the live one, which the
    // second key press confirms.
    pressBack();
    ASSERT_NE(leaveQuestion(), nullptr);
    EXPECT_EQ(play->playPhase, PHASE_PAUSED);
    EXPECT_FALSE(play->touch.strokeInputEnabled);
    pressBack();
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    EXPECT_TRUE(play->touch.strokeInputEnabled);

    // The defeat panel: the revive countdown waits while the player reads; the chance to revive stays.
    GameSprite* orc = orcAt(Vec2(360, 21));
    orc->setDropSpeed(-3);
    ASSERT_TRUE(stepUntil([&] { return play->playPhase == PHASE_DEFEATED; }, 10));
    step(130);
    const std::string countdown = play->ui.reviveCountdownLabel->getString();
    pressBack();
    ASSERT_NE(leaveQuestion(), nullptr);
    step(60 * 15);
    EXPECT_EQ(play->ui.reviveCountdownLabel->getString(), countdown);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_DEFEAT);
    // The phase stays PHASE_DEFEATED, unlike in live play, so here the hold cannot be read from
    // the phase, only from the countdown that stands still.
    EXPECT_EQ(play->playPhase, PHASE_DEFEATED);
    tap(leaveButton("close"));
    step(70);
    EXPECT_NE(play->ui.reviveCountdownLabel->getString(), countdown) << "it counts on";

    // Its confirm leaves.
    pressBack();
    tap(leaveButton("confirm"));
    // Exactly 1 after all the questions of this test, so none of those closed before was taken for
    // a confirm.
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(leaveQuestion(), nullptr);
}
