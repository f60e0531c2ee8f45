// A whole run without strokes, as a player who never draws sees it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlayFixture.h"
#include "app/GameController.h"

TEST_F(PlayFixture, ARunWithoutStrokesGoesFromThePropPanelToDefeatResultsAndBack) {
    ASSERT_NE(startRun(), nullptr);
    EXPECT_EQ(play->playPhase, PHASE_SPAWNING);
    ASSERT_TRUE(stepUntil([&] { return !play->activeSprites.empty(); }, 600));
    ASSERT_TRUE(stepUntil([&] { return play->playPhase == PHASE_DEFEATED; }, 3000));
    nlohmann::json state;
    play->describeState(state);
    std::printf("%s\n", state.dump().c_str());
    ASSERT_TRUE(stepUntil([&] { return play->animationStep == MainInterface::STEP_RESULT; }, 1200));
    ASSERT_TRUE(stepUntil([&] { return play->results.resultsBanked; }, 600));
    tap(uiNode("zhanjitongji/Button_4"));
    EXPECT_EQ(play->playPhase, PHASE_OPENING);
}
