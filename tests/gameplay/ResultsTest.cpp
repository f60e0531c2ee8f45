// Defeat, the revive countdown, the revive for coins, and the results counted and banked through the
// controller.

#include <gtest/gtest.h>

#include <engine/armature/Armature.h>
#include <engine/platform/UserDefault.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>
#include <engine/ui/ActionTimeline.h>

#include "PlayFixture.h"
#include "gameplay/PlayRules.h"

using namespace engine;

namespace {

// Loses a run on purpose and checks both ways on from there: the revive paid for in coins, and the
// results that count the run up and bank it. A test first calls defeated(), then writes kills,
// buffs or spell state straight into play and game, and steps frames until the phase, animation
// step or schedule it waits for appears. Kills must be written before the counting begins, because
// the run's totals are worked out from them. Balances are compared with one read after the defeat,
// so the starting amount does not matter to those checks.
class Results : public PlayFixture {
protected:
    /// A run on a plain stage that has just been lost: an orc reached the ground with its balloon. The
    /// first opens the play layer; later ones start again from its prop panel.
    MainInterface* defeated() {
        // Once the layer is open, a second call in the same test keeps that layer and its stage.
        // The earlier results must have been closed by then, or there is no prop panel to start
        // from.
        if (!play) {
            useStages({plainStage(50)});
            if (!openPlay()) return nullptr;
        }
        step(31);
        tap(play->ui.startButton);
        // Stroke input marks the start of play; after 600 frames, ten seconds, the wait gives up
        // and the caller's ASSERT_NE ends the test.
        if (!stepUntil([&] { return play->touch.strokeInputEnabled; }, 600)) return nullptr;
        // Far below zero, so the stage adds no orcs of its own while a test runs. The kill counts
        // checked later rely on spawnOrc() being the source of orcs.
        play->stage.spawnTimer = -1000.0f;
        GameSprite* orc = spawnOrc();
        orc->setPosition(360, 21);
        // Already low and falling, the orc needs a single step to end the run, and the phase is
        // checked right after it.
        orc->setDropSpeed(-3);
        step();
        return play->playPhase == PHASE_DEFEATED ? play : nullptr;
    }
    /// Steps until the defeat panel's countdown has started.
    bool countdownShown() {
        // The countdown runs as a schedule named "timer" on the play layer, so its presence marks
        // the start; the panel gets two seconds to reach it.
        return stepUntil([&] { return play->isScheduled("timer"); }, 120);
    }
    // Rows 0 and 1 hold the kills of kinds 0 and 1, row 5 the score and row 6 the coins. Text
    // without a leading number reads as 0.
    int stat(int row) const { return std::atoi(play->ui.statLabels.at(size_t(row))->getString().c_str()); }
    Node* tipsDialog() const { return game->getCurrentScene()->getChildByName("tipsLayer"); }
};

}  // namespace

TEST_F(Results, WithCoinsForARevivalTheDefeatPanelCountsTenSecondsDownThenShowsTheResults) {
    ASSERT_NE(defeated(), nullptr);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_DEFEAT);
    ASSERT_TRUE(countdownShown());
    EXPECT_TRUE(play->ui.reviveCountdownLabel->isVisible());
    EXPECT_EQ(play->ui.reviveCountdownLabel->getString(), "10");
    int frames = 0;
    // The cap keeps a stuck countdown from looping forever; the frame count below then fails
    // instead.
    while (play->ui.reviveCountdownLabel->getString() != "5" && frames < 600) {
        step();
        ++frames;
    }
    // From 10 to 5 is five changes, 305 frames at 61 each, so 299 to 311 pass.
    EXPECT_NEAR(frames, 5 * 61, 6) << "a second a number";
    ASSERT_TRUE(stepUntil([&] { return play->animationStep == MainInterface::STEP_RESULT; }, 60 * 6));
    EXPECT_EQ(play->ui.reviveCountdownLabel->getString(), "0");
    // One sound goes with each number after the first: 9 down to 0 makes ten.
    EXPECT_EQ(soundsPlayed("deathCountDown.mp3"), 10);
}

TEST_F(Results, TheReviveCountdownsCaptionFadesInWithItsRingAndNeverStandsAlone) {
    ASSERT_NE(defeated(), nullptr);
    const Node* ring = uiNode("youxishibai/ProjectNode_3");
    const Node* caption = uiNode("youxishibai/daojishi");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(caption, nullptr);
    // Comparing before each step takes in the moment of defeat itself; a check at the end alone
    // would miss a caption that showed ahead of its ring.
    for (int frame = 0; frame < 70; ++frame) {
        EXPECT_EQ(caption->getDisplayedOpacity(), ring->getDisplayedOpacity()) << "frame " << frame << " of the defeat panel";
        step();
    }
    EXPECT_EQ(caption->getDisplayedOpacity(), 255);
}

TEST_F(Results, WithoutCoinsForARevivalTheCountdownStopsAtNineAndTheResultsFollow) {
    // One coin short of the 10000 a revive costs, and set before the defeat so that the panel
    // opens on this balance.
    game->setMoney(9999);
    ASSERT_NE(defeated(), nullptr);
    ASSERT_TRUE(countdownShown());
    // A second and a half leaves room for one number, far too little for the full countdown.
    ASSERT_TRUE(stepUntil([&] { return play->animationStep == MainInterface::STEP_RESULT; }, 90));
    EXPECT_EQ(play->ui.reviveCountdownLabel->getString(), "9");
    EXPECT_EQ(soundsPlayed("deathCountDown.mp3"), 1);
}

TEST_F(Results, TheResultsCountUpAndBankCoinsWithTheGoldBuffAndTheBestScoreWithTheScoreBuff) {
    ASSERT_NE(defeated(), nullptr);
    const long before = game->getMoney();
    play->results.killsByKind[0] = 3;  // the orc that reached the ground is no kill
    play->results.killsByKind[1] = 1;
    play->results.doubleKillsByKind[0] = 1;
    game->buff[BUFF_GOLD] = 10;
    game->buff[BUFF_SCORE] = 20;
    play->onSkipToResult(nullptr);
    ASSERT_TRUE(stepUntil([&] { return play->results.resultsCounting; }, 120));
    // Three kills of kind 0 pay its gold three times and the double kill pays it twice more, five
    // in all. In the score the double kill adds just one, which makes four.
    const int coins = 3 * game->enemyGold[0] + game->enemyGold[1] + 2 * game->enemyGold[0];
    const int score = 4 * game->enemyScore[0] + game->enemyScore[1];
    EXPECT_EQ(play->results.runCoins, coins);
    EXPECT_EQ(play->results.runScore, score);
    // The rows tick about every third frame, so three frames show the count begun but not
    // finished.
    step(3);
    EXPECT_GE(stat(0), 1);
    EXPECT_LT(stat(0), 3) << "the kills count up one at a time";
    ASSERT_TRUE(stepUntil([&] { return play->results.resultsBanked; }, 600));
    EXPECT_FALSE(play->results.resultsCounting);
    EXPECT_FALSE(play->isScheduled("scoreAddSE"));
    // runCoins and runScore hold the plain totals; the buffs come in through bankedAmount, and
    // rows 5 and 6 end on the buffed figures.
    const int bankedCoins = playrules::bankedAmount(coins, 10);
    const int bankedScore = playrules::bankedAmount(score, 20);
    EXPECT_EQ(stat(0), 3);
    EXPECT_EQ(stat(1), 1);
    EXPECT_EQ(stat(5), bankedScore);
    EXPECT_EQ(stat(6), bankedCoins);
    EXPECT_EQ(game->getMoney(), before + bankedCoins);
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("Money"), before + bankedCoins) << "saved";
    EXPECT_EQ(game->getHighestScore(), bankedScore);
    EXPECT_EQ(play->ui.scoreLabel->getString(), std::to_string(bankedScore));
    EXPECT_EQ(play->ui.moneyLabel->getString(), std::to_string(before + bankedCoins));
    EXPECT_GE(soundsPlayed("result_couting.mp3"), 4);
}

TEST_F(Results, ClosingTheResultsEarlyBanksTheWholeRunOnceAndReturnsToTheReadyState) {
    ASSERT_NE(defeated(), nullptr);
    const long before = game->getMoney();
    play->results.killsByKind[2] = 5;
    play->onSkipToResult(nullptr);
    step(5);  // the results panel is still rising: the counting has not begun
    EXPECT_FALSE(play->results.resultsComputed);
    // No totals exist yet, so closing has to work them out itself before it pays.
    play->closeResults();
    const int coins = 5 * game->enemyGold[2];
    EXPECT_EQ(game->getMoney(), before + coins) << "the run still pays";
    EXPECT_EQ(play->playPhase, PHASE_OPENING);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_READY);
    EXPECT_EQ(play->stage.stageCounter, 1);
    EXPECT_TRUE(play->activeSprites.empty());
    EXPECT_FALSE(play->ui.scoreLabel->isVisible());
    EXPECT_FALSE(play->scenery.princess->isVisible());
    EXPECT_EQ(play->results.shownScore, 0);
    EXPECT_EQ(game->getMusicID(), audio->calls().back().id);
    EXPECT_TRUE(audio->calls().back().path.ends_with("coverfinal.mp3"));
    EXPECT_TRUE(audio->calls().back().loop);
    // Two seconds is as long as the other tests allow for the counting to begin, so a count left
    // running would show up as a second payment.
    step(120);
    EXPECT_EQ(game->getMoney(), before + coins) << "banked once";

    // A second run closed while its rows are counting banks its full amount at once too.
    ASSERT_NE(defeated(), nullptr);
    const long second = game->getMoney();
    // The five kills of kind 2 from the first run must be gone by now: the sum expected below
    // holds these nine alone.
    play->results.killsByKind[1] = 9;
    play->onSkipToResult(nullptr);
    ASSERT_TRUE(stepUntil([&] { return play->results.resultsCounting; }, 120));
    tap(uiNode("zhanjitongji/Button_4"));
    EXPECT_EQ(game->getMoney(), second + 9 * game->enemyGold[1]);
    EXPECT_EQ(play->playPhase, PHASE_OPENING);
}

TEST_F(Results, ARevivalForTenThousandCoinsBringsEverythingDownAndPlayGoesOnWhereItWas) {
    ASSERT_NE(defeated(), nullptr);
    GameSprite* aloft = spawnOrc();
    aloft->setPosition(200, 800);
    const long before = game->getMoney();
    ASSERT_TRUE(countdownShown());
    // The button fades in with the panel, so the tap waits for full opacity.
    ASSERT_TRUE(stepUntil([&] { return play->ui.reliveButton->isVisibleInTree() && play->ui.reliveButton->getDisplayedOpacity() == 255; }, 120));
    tap(play->ui.reliveButton);
    ASSERT_NE(tipsDialog(), nullptr);
    const std::string countdown = play->ui.reviveCountdownLabel->getString();
    // A running countdown would lose about two numbers in these two seconds.
    step(120);
    EXPECT_EQ(play->ui.reviveCountdownLabel->getString(), countdown) << "the countdown waits for the answer";

    tap(tipsButton(0));
    EXPECT_EQ(tipsDialog(), nullptr);
    EXPECT_EQ(game->getMoney(), before - 10000);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    EXPECT_EQ(play->animationStep, MainInterface::STEP_REVIVED);
    EXPECT_EQ(play->ui.playUITimeline->getCurrentFrame(), 61);
    EXPECT_FALSE(play->ui.playUITimeline->isPlaying());
    EXPECT_TRUE(ableToTouch);
    EXPECT_TRUE(play->touch.strokeInputEnabled);
    EXPECT_FALSE(play->ui.reviveCountdownLabel->isVisible());
    EXPECT_EQ(play->ui.reviveCountdownLabel->getString(), "10");
    EXPECT_TRUE(aloft->balloons.empty());
    EXPECT_TRUE(aloft->dropping);
    // The orc on the ground is finished and counted; the one aloft falls and is counted when it lands.
    ASSERT_TRUE(stepUntil([&] { return play->activeSprites.empty(); }, 600));
    // Unlike in the results, where the orc on the ground is no kill, a revive finishes it and
    // counts it together with the one aloft.
    EXPECT_EQ(play->results.killsByKind[0], 2);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
}

TEST_F(Results, ARevivalWithoutEnoughCoinsTakesNothingAndLeavesTheDefeatPanel) {
    game->setMoney(5000);
    ASSERT_NE(defeated(), nullptr);
    ASSERT_TRUE(countdownShown());
    // Calling the handler directly means the test need not wait for the button to fade in during
    // the short countdown.
    play->onReliveCallF(play->ui.reliveButton, ui::Widget::TouchEventType::ENDED);
    ASSERT_NE(tipsButton(0), nullptr);
    tap(tipsButton(0));
    // Confirming without the coins leads to another dialog under the same name, so the lookup must
    // find one again.
    ASSERT_NE(tipsDialog(), nullptr) << "\"金币不足!\"";
    EXPECT_EQ(game->getMoney(), 5000);
    EXPECT_EQ(play->playPhase, PHASE_DEFEATED);
    tap(tipsButton(1));
    EXPECT_EQ(tipsDialog(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return play->animationStep == MainInterface::STEP_RESULT; }, 120)) << "the countdown goes on";
}

TEST_F(Results, ARevivalEndsTheTimeSpellAndRestoresTheDropSpeeds) {
    ASSERT_NE(defeated(), nullptr);
    GameSprite* aloft = spawnOrc();
    aloft->setPosition(200, 800);
    play->effects.slowActive = true;
    play->effects.slowTimeLeft = 5.0f;
    play->effects.slowEffectNodes[0] = Node::create();
    play->addChild(play->effects.slowEffectNodes[0]);
    aloft->setDropSpeed(-1.0f);  // halved by the spell
    // No frame is stepped afterwards, so the checks show the spell ending inside this call and not
    // by its five seconds running out.
    play->relive();
    EXPECT_FALSE(play->effects.slowActive);
    EXPECT_EQ(play->effects.slowTimeLeft, 0.0f);
    EXPECT_EQ(play->effects.slowEffectNodes[0], nullptr);
    EXPECT_EQ(aloft->getDropSpeed(), 0.0f) << "then it starts its fall";
}
