// Score, defeat and revive: the defeat, the revive for 10000 coins, the results counting up and the
// banking of the run's coins and best score through the controller, and the return to the prop panel.

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/platform/AudioEngine.h>
#include <engine/scene/Label.h>

#include "app/GameController.h"
#include "app/GameTexts.h"
#include "app/ResourcePaths.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/PlayRules.h"
#include "gameplay/PlayUiLookup.h"
#include "text/GameTexts.h"

using namespace engine;
using playui::showNumber;

namespace {
constexpr double COUNTING_TICK = 0.02;  ///< seconds per step of the results counting
const char* const TIPS_LAYER = "tipsLayer";

/// Removes the first open tips dialog of the current scene.
void closeTips() {
    if (Scene* scene = GameController::getInstance()->getCurrentScene()) scene->removeChildByName(TIPS_LAYER);
}
}  // namespace

void MainInterface::pupLoseLayer() {
    touch.strokeInputEnabled = false;
    playSound("gamelose");
    unscheduleUpdate();
    switchAnimation(STEP_DEFEAT);
}

void MainInterface::onReliveCallF(Ref*, ui::Widget::TouchEventType type) {
    playSound("normalbutton");
    if (type != ui::Widget::TouchEventType::ENDED || playPhase != PHASE_DEFEATED) return;
    GameController* game = GameController::getInstance();
    pause();  // the countdown waits while the player decides
    auto cancel = [this](Ref*) {
        resume();
        closeTips();
    };
    auto confirm = [this, cancel](Ref*) {
        GameController* controller = GameController::getInstance();
        if (controller->getMoney() < playlooks::REVIVE_PRICE) {
            controller->showTips(text::tr(texts::NOT_ENOUGH_COINS), nullptr, cancel, cancel);
        } else if (playPhase == PHASE_DEFEATED) {
            controller->updateMoney(-playlooks::REVIVE_PRICE);
            showNumber(ui.moneyLabel, controller->getMoney());
            relive();
            resume();
        } else {
            resume();
        }
        closeTips();  // the question; the shortage notice, if any, stays until its own buttons
    };
    game->showTips(text::tr(texts::REVIVE_QUESTION), nullptr, confirm, cancel);
}

void MainInterface::relive() {
    ++GameController::getInstance()->runStatistics.revives;
    ableToTouch = true;
    touch.strokeInputEnabled = true;
    // A fireball in flight ends as at the end of its flight.
    endFireball();
    if (effects.slowActive) {
        endSlowSpell();
        effects.slowTimeLeft = 0.0f;
    }
    if (ui.reviveCountdownLabel) ui.reviveCountdownLabel->setVisible(false);

    // Everything still on the field comes down: orcs fall, bombs explode; the one that reached the ground
    // is finished. The frame step counts them as usual.
    const std::vector<GameSprite*> field(activeSprites.begin(), activeSprites.end());
    for (GameSprite* object : field) {
        if (object->offScreen) continue;
        if (object->reachedGround) object->deathFinished = true;
        if (isOrcKind(object->getSpriteType())) {
            burstAllBalloons(object);
            orcDrop(object, DROP_POPPED);
        } else if (object->getSpriteType() == Bomb) {
            bombExplode(static_cast<NoneBalloonSprite*>(object));
        }
    }
    unschedule("timer");
    if (phaseBeforePause != PHASE_DEFEATED) {
        playPhase = phaseBeforePause;
        phaseBeforePause = PHASE_DEFEATED;
    }
    switchAnimation(STEP_REVIVED);
    scheduleUpdate();
    showNumber(ui.reviveCountdownLabel, 10);
}

void MainInterface::onSkipToResult(Ref*) {
    if (animationStep != STEP_DEFEAT) return;  // the skip button belongs to the defeat panel
    unschedule("timer");
    switchAnimation(STEP_RESULT);
}

void MainInterface::computeResults() {
    if (results.resultsComputed) return;
    results.resultsComputed = true;
    const GameController* game = GameController::getInstance();
    const playrules::RunTotals totals =
        playrules::runTotals(results.killsByKind, results.doubleKillsByKind, game->enemyGold, game->enemyScore);
    results.runCoins = playrules::addToTotal(results.runCoins, totals.coins);
    results.runScore = playrules::addToTotal(results.runScore, totals.score);
    std::array<int, 5> kills{};
    for (int k = 0; k < 5; ++k) kills[size_t(k)] = results.killsByKind[k];
    results.counter.start(kills, results.runScore, results.runCoins);
}

void MainInterface::scoreAddSE(float dt) {
    results.resultsCounting = true;
    if (double(stage.countdownTimer) < COUNTING_TICK) {
        stage.countdownTimer += dt;
        return;
    }
    stage.countdownTimer = 0.0f;
    const ResultCounter::Tick tick = results.counter.tick();
    results.resultRow = results.counter.row();
    showResultRows();
    if (tick == ResultCounter::Tick::Counted) playSound("result_couting");
    if (tick == ResultCounter::Tick::Bank) bankResults();
}

void MainInterface::bankResults() {
    if (!results.resultsBanked) {
        results.resultsBanked = true;
        GameController* game = GameController::getInstance();
        const int coins = playrules::bankedAmount(results.runCoins, game->buff[BUFF_GOLD]);
        const int score = playrules::bankedAmount(results.runScore, game->buff[BUFF_SCORE]);
        results.counter.showBanked(score, coins);
        showResultRows();
        game->updateMoney(coins);
        setShownScore(score);
        showNumber(ui.moneyLabel, game->getMoney());
        game->updateHighest(score);
        game->runStatistics.bankRun(coins, score);
    }
    results.resultsCounting = false;
    unschedule("scoreAddSE");
}

void MainInterface::closeResults() {
    // Closed before the counting began or while it runs: the run still pays, in full, once.
    computeResults();
    bankResults();
    unscheduleUpdate();
    unschedule("timer");
    setShownScore(0);
    clearStageData();
    initStageData();
    if (scenery.princess) scenery.princess->setVisible(false);
    for (Armature** prop : {&props.shield, &props.blackHole}) {
        if (*prop) (*prop)->removeFromParent();
        *prop = nullptr;
    }
    props.fireSpirit = nullptr;
    unschedule("adjustAnggle");
    switchAnimation(STEP_READY);

    GameController* game = GameController::getInstance();
    if (game->getMusicID() != -1) AudioEngine::stop(game->getMusicID());
    game->setMusicID(AudioEngine::play2d(getFilePath("coverfinal", SUFFIX_MP3), true, 1.0f));
    if (ui.scoreLabel) ui.scoreLabel->setVisible(false);
}

void MainInterface::onReturnCover(Ref*) {
    GameController* game = GameController::getInstance();
    game->runStatistics.abandonRun();
    game->switchGameStatus(STATUS_COVER);
}

void MainInterface::setShownScore(int score) {
    results.shownScore = score;
    showNumber(ui.scoreLabel, score);
}

void MainInterface::showResultRows() {
    const auto& shown = results.counter.shown();
    for (size_t row = 0; row < ui.statLabels.size() && row < shown.size(); ++row) showNumber(ui.statLabels.at(row), shown[row]);
}

void MainInterface::playSound(const char* name) const {
    AudioEngine::play2d(getFilePath(name, SUFFIX_MP3), false, static_cast<float>(GameController::getInstance()->getSoundVolume()));
}
