// The whole way from the first frame to what follows the intro, as the player takes it: the title,
// the start button, the loading overlay, the intro and its skip button, on a fresh save and on the
// save a first launch left behind.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <engine/scene/Scene.h>
#include <engine/ui/Helper.h>
#include <engine/ui/Widget.h>

#include "FrontEndFixture.h"
#include "app/StateSource.h"

using namespace engine;

namespace {

class FrontEndFlowTest : public FrontEndTest {
protected:
    /// Waits for the title's start button to come in and presses it.
    void pressStart() {
        ASSERT_EQ(shownLayer(), "Cover");
        ui::Widget* start = ui::Helper::seekWidgetByName(runningScene(), "start");
        ASSERT_NE(start, nullptr);
        ASSERT_GE(stepUntil([start] { return start->isVisibleInTree(); }, 120), 0);
        tap(centreOf(start));
    }
    /// From the first frame through the loading overlay to the intro's first movement.
    void reachTheIntro() {
        pressStart();
        step();
        ASSERT_EQ(shownLayer(), "Loading");
        ASSERT_GE(stepUntil([] { return shownLayer() == "CGInterface"; }, 600), 0);
        EXPECT_EQ(playsOf("coverfinal.mp3"), 1) << "the title music plays on into the intro";
    }
    void skipTheIntro() {
        step(30);
        ui::Widget* skip = ui::Helper::seekWidgetByName(runningScene(), "skip");
        ASSERT_NE(skip, nullptr);
        tap(centreOf(skip));
        step();
    }
};

}  // namespace

TEST_F(FrontEndFlowTest, OnTheFirstLaunchSkippingTheIntroLeadsToTheTutorial) {
    launch();
    ASSERT_TRUE(game->firstPlay);
    reachTheIntro();
    skipTheIntro();
    EXPECT_EQ(game->getGameStatus(), STATUS_GUIDE);
    EXPECT_EQ(game->getPreGameStatus(), STATUS_CG);
    EXPECT_EQ(shownLayer(), "GuideInterface");
}

TEST_F(FrontEndFlowTest, OnALaterLaunchSkippingTheIntroLeadsStraightToPlay) {
    launch();
    shutDown();
    launch();
    ASSERT_FALSE(game->firstPlay);
    reachTheIntro();
    skipTheIntro();
    EXPECT_EQ(game->getGameStatus(), STATUS_PLAYING);
    EXPECT_EQ(game->getPreGameStatus(), STATUS_CG);
    EXPECT_EQ(shownLayer(), "MainInterface");
}

TEST_F(FrontEndFlowTest, TheOverlayAndTheIntroTellTheRemoteControlHowFarTheyAre) {
    launch();
    pressStart();
    step(90);
    auto* loading = dynamic_cast<StateSource*>(runningScene()->getChildren().back());
    ASSERT_NE(loading, nullptr);
    nlohmann::json state = nlohmann::json::object();
    loading->describeState(state);
    EXPECT_NEAR(state["loading"]["percent"].get<double>(), 50.0, 1.0);
    EXPECT_EQ(state["loading"]["fullFor"].get<double>(), 0.0);

    ASSERT_GE(stepUntil([] { return shownLayer() == "CGInterface"; }, 600), 0);
    auto* intro = dynamic_cast<StateSource*>(runningScene()->getChildren().back());
    ASSERT_NE(intro, nullptr);
    state = nlohmann::json::object();
    intro->describeState(state);
    EXPECT_EQ(state["intro"], (nlohmann::json{{"movement", 0}, {"movements", 7}}));
}
