// The loading overlay: it takes every touch, registers every animation in the background, fills its
// bar in three seconds and hands over to the intro only when the bar is full and nothing is left to
// register.

#include <gtest/gtest.h>

#include <engine/armature/ArmatureDataManager.h>
#include <engine/scene/ProgressTimer.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/Helper.h>
#include <engine/ui/Widget.h>

#include "FrontEndFixture.h"
#include "app/ResourcePaths.h"
#include "screens/FrontEndRules.h"
#include "screens/Loading.h"

using namespace engine;

namespace {

class LoadingTest : public FrontEndTest {
protected:
    /// Launches, waits for the title's button and presses it.
    void SetUp() override {
        FrontEndTest::SetUp();
        launch();
        start = ui::Helper::seekWidgetByName(runningScene(), "start");
        ASSERT_NE(start, nullptr);
        ASSERT_GE(stepUntil([this] { return start->isVisibleInTree(); }, 120), 0);
        tap(centreOf(start));
        loading = dynamic_cast<Loading*>(runningScene()->getChildren().back());
        ASSERT_NE(loading, nullptr);
        bar = dynamic_cast<ProgressTimer*>(loading->getChildByTag(Loading::BAR_TAG));
        ASSERT_NE(bar, nullptr);
    }

    ui::Widget* start = nullptr;
    Loading* loading = nullptr;
    ProgressTimer* bar = nullptr;
};

}  // namespace

TEST_F(LoadingTest, TheBarSitsLowOnTheScreenAndFillsFromTheLeftInThreeSeconds) {
    Node* background = loading->getChildByTag(Loading::BAR_BACKGROUND_TAG);
    Node* spot = loading->getChildByTag(Loading::LIGHT_SPOT_TAG);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(background->getPosition(), Vec2(360, 200));
    EXPECT_EQ(bar->getPosition(), Vec2(360, 200));
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(bar->getType(), ProgressTimer::Type::BAR);
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
    EXPECT_EQ(spot->getLocalZOrder(), 1);
    const float width = bar->getContentSize().width;
    ASSERT_GT(width, 0.0f) << "the bar picture is missing";
    EXPECT_FLOAT_EQ(spot->getPositionX(), 360 - width / 2 - 15) << "the spot starts left of the empty bar";
    EXPECT_FLOAT_EQ(spot->getPositionY(), 205.0f);

    // The spot follows the bar as the frame finds it, before the frame's actions fill it further.
    for (int frame = 0; frame < 184; ++frame) {
        const float before = bar->getPercentage();
        step();
        ASSERT_FLOAT_EQ(spot->getPositionX(), frontend::lightSpotX(360, width, before)) << "frame " << frame;
        if (frame == 90) {
            EXPECT_NEAR(bar->getPercentage(), 50.0f, 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(spot->getPositionX(), 360 + width / 2 - 15) << "the spot ends left of the bar's right edge";
}

TEST_F(LoadingTest, TouchesOnTheTitleBelowHaveNoEffect) {
    start->setVisible(true);  // even a button that could take the touch gets none while the overlay is up
    tap(centreOf(start));
    tap(Vec2(360, 640));
    EXPECT_EQ(playsOf("normalbutton.wav"), 1);
    EXPECT_EQ(game->getGameStatus(), STATUS_LOADING);
    EXPECT_EQ(runningScene()->getChildrenCount(), 2u);
}

TEST_F(LoadingTest, TheIntroStartsATenthOfASecondAfterTheBarIsFullWithEveryAnimationRegistered) {
    ArmatureDataManager& animations = ArmatureDataManager::getInstance();
    EXPECT_GT(animations.getPendingLoadCount(), 0u) << "the registrations run in the background";
    int fullAt = -1;
    int frame = 0;
    for (; game->getGameStatus() == STATUS_LOADING && frame < 400; ++frame) {
        if (fullAt < 0 && bar->getPercentage() >= 100.0f) fullAt = frame;
        step();
    }
    ASSERT_EQ(game->getGameStatus(), STATUS_CG) << "the intro never came";
    EXPECT_EQ(game->getPreGameStatus(), STATUS_LOADING);
    // However slowly the loader ran beside the frames, the intro comes on the same frame.
    EXPECT_EQ(fullAt, 181) << "3 s of filling";
    EXPECT_EQ(frame - fullAt, 6) << "0.1 s of full bar";
    EXPECT_EQ(animations.getPendingLoadCount(), 0u);
    for (const char* name : ANIMATION_NAMES) EXPECT_TRUE(animations.hasArmatureData(name)) << name;
    step();
    EXPECT_EQ(shownLayer(), "CGInterface");
}
