// The autoplay player on the real game in process, from a first launch: through the title, the
// loading, the intro and the tutorial to play, through the input queue alone; the same seed plays the
// same run; and handing the game back lifts its finger as a cancelled touch and stops it for good.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/event/InputQueue.h>
#include <engine/platform/HeadlessSession.h>

#include "app/GameController.h"
#include "autoplay/AutoPlayer.h"
#include "gameplay/MainInterface.h"
#include "remote/RunSummary.h"
#include "support/GameHarness.h"

namespace {

using engine::InputEvent;

engine::InputQueue& inputQueue() { return engine::Director::getInstance()->getInputQueue(); }

/// Plays `frames` frames with `player`, or until `enough` holds; the frames it played.
template <class Enough>
int play(GameHarness& game, AutoPlayer& player, int frames, Enough enough) {
    engine::HeadlessSession& session = game.headless();
    int played = 0;
    while (played < frames && !enough()) {
        player.beforeFrame(unsigned(session.getFrameCount()), inputQueue());
        session.stepFrame();
        ++played;
    }
    return played;
}

/// The summary of a run of `frames` frames from a first launch.
std::string summaryOfRun(AutoplaySkill skill, long seed, int frames) {
    GameHarness game(GameHarnessOptions().withSeed(seed));
    EXPECT_TRUE(game.launched()) << game.launchError();
    AutoPlayer player(skill, uint64_t(seed));
    play(game, player, frames, [] { return false; });
    return describeRunSummary(game.controller().runStatistics, unsigned(frames)).dump();
}

TEST(AutoplayRunTest, FromAFirstLaunchThePlayerTakesTheTutorialAndClearsTheFirstStages) {
    GameHarness game(GameHarnessOptions().withSeed(2026));
    ASSERT_TRUE(game.launched()) << game.launchError();
    AutoPlayer player(AutoplaySkill::GOOD, 2026);
    const RunStatistics& counted = game.controller().runStatistics;
    // The black hole it takes along clears the first stage; the second is drawn.
    const int played = play(game, player, 60 * 240, [&] { return counted.stagesCleared >= 2; });
    EXPECT_EQ(counted.stagesCleared, 2) << "after " << played << " frames";
    EXPECT_EQ(game.controller().getGameStatus(), STATUS_PLAYING);
    EXPECT_EQ(game.state()["stage"], 3);
    EXPECT_TRUE(game.hostCalls().empty()) << "it never pressed the back key on the way";
    EXPECT_TRUE(counted.defeats.empty());
    EXPECT_GE(counted.killsByKind[0], 8 + 10);
    EXPECT_GT(counted.strokesRecognized, 0);
    // It bought the three props it lacked on the prop panel and took them into the run.
    EXPECT_EQ(counted.propsUsed, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(player.strokesStarted(), counted.strokesDrawn + 2) << "and the tutorial's two lessons";
}

TEST(AutoplayRunTest, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    const std::string first = summaryOfRun(AutoplaySkill::NOVICE, 11, 60 * 80);
    EXPECT_EQ(summaryOfRun(AutoplaySkill::NOVICE, 11, 60 * 80), first);
    EXPECT_NE(summaryOfRun(AutoplaySkill::NOVICE, 12, 60 * 80), first);
}

TEST(AutoplayRunTest, HandingBackMidStrokeCancelsTheTouchAndThePlayerTouchesNothingMore) {
    GameHarness game(GameHarnessOptions().inPlay().withSeed(5));
    ASSERT_TRUE(game.launched()) << game.launchError();
    AutoPlayer player(AutoplaySkill::GOOD, 5);
    std::vector<InputEvent> seen;
    inputQueue().setObserver([&seen](unsigned, const InputEvent& event) { seen.push_back(event); });
    auto midStroke = [&seen] { return !seen.empty() && seen.back().kind == InputEvent::Kind::TOUCH_MOVED; };
    play(game, player, 60 * 60, midStroke);
    ASSERT_TRUE(midStroke()) << "the player began a stroke on the field";
    ASSERT_FALSE(ableToTouch) << "the stroke holds the field's one-touch gate";

    player.handBack(inputQueue());
    EXPECT_FALSE(player.isPlaying());
    const size_t before = seen.size();
    play(game, player, 600, [] { return false; });
    ASSERT_EQ(seen.size(), before + 1) << "one cancel, then nothing";
    EXPECT_EQ(seen.back().kind, InputEvent::Kind::TOUCH_CANCELLED);
    EXPECT_TRUE(ableToTouch) << "the cancel opened the gate for the player's own finger";
    inputQueue().setObserver(nullptr);
}

}  // namespace
