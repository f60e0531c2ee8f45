// The intro cut-scene: its seven movements in turn on their own pictures, and where it leads when it
// has been watched to its end.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/armature/ArmatureDataManager.h>
#include <engine/scene/Scene.h>
#include <engine/ui/Button.h>

#include "FrontEndFixture.h"
#include "app/ResourcePaths.h"
#include "screens/CGInterface.h"

using namespace engine;

namespace {

class CGInterfaceTest : public FrontEndTest {
protected:
    /// The intro straight from the title, its animation registered as the loading overlay leaves it.
    void openIntro() {
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(getFilePath("shourenCG", SUFFIX_ANIMATION)));
        game->switchGameStatus(STATUS_CG);
        step();
        intro = dynamic_cast<CGInterface*>(runningScene()->getChildren().front());
        ASSERT_NE(intro, nullptr);
    }
    /// The pictures on the layer, back to front, as "movement:z:shown" (movement -1 before it plays).
    std::string pictures() const {
        std::ostringstream out;
        for (Node* child : intro->getChildren()) {
            auto* picture = dynamic_cast<Armature*>(child);
            if (!picture) continue;
            EXPECT_EQ(picture->getPosition(), Vec2(360, 640));
            EXPECT_EQ(picture->getArmatureName(), "shourenCG");
            int movement = picture->getAnimation()->getCurrentMovementIndex();
            out << movement << ":" << picture->getLocalZOrder() << ":" << (picture->isVisible() ? "shown" : "hidden") << " ";
        }
        return out.str();
    }

    CGInterface* intro = nullptr;
};

}  // namespace

TEST_F(CGInterfaceTest, SevenMovementsPlayInTurnEachStartedByTheEndOfTheOneBefore) {
    launch();
    openIntro();
    // What the layer holds while each movement plays.
    const char* const expected[CGInterface::MOVEMENT_COUNT] = {
        "0:1:shown -1:1:hidden -1:1:hidden -1:1:hidden ",
        "0:1:shown 1:1:shown -1:1:hidden -1:1:hidden ",
        "0:1:shown 1:1:shown 2:1:shown -1:1:hidden ",
        "0:1:shown 1:1:shown 2:1:shown 3:1:shown ",
        "4:2:shown ",
        "4:2:shown 5:2:shown ",
        "6:3:shown ",
    };
    std::vector<int> startFrames;
    int frame = 0;
    for (int movement = 0; movement < CGInterface::MOVEMENT_COUNT; ++movement) {
        while (intro->getCurrentMovement() < movement && frame < 2000) {
            step();
            ++frame;
        }
        ASSERT_EQ(intro->getCurrentMovement(), movement);
        EXPECT_EQ(pictures(), expected[movement]) << "movement " << movement;
        startFrames.push_back(frame);
    }
    // Each movement starts when the one before completes, after its duration. A stacked picture that
    // is updated later in the frame that started it takes its first step at once: one frame less.
    const ArmatureData& data = *ArmatureDataManager::getInstance().getArmatureData("shourenCG");
    for (size_t m = 1; m < startFrames.size(); ++m)
        EXPECT_NEAR(startFrames[m] - startFrames[m - 1], data.movements[m - 1].duration, 1) << "movement " << m;

    EXPECT_EQ(game->getGameStatus(), STATUS_CG);
    intro->retain();  // the switch lets the intro go at the end of the frame; look at it once more
    ASSERT_GE(stepUntil([this] { return game->getGameStatus() != STATUS_CG; }, data.movements[6].duration + 2), 0);
    EXPECT_EQ(pictures(), "") << "the last picture leaves with the intro";
    intro->release();
    EXPECT_EQ(game->getGameStatus(), STATUS_GUIDE);
    EXPECT_EQ(game->getPreGameStatus(), STATUS_CG);
    step();
    EXPECT_EQ(shownLayer(), "GuideInterface");
}

TEST_F(CGInterfaceTest, TheSkipButtonSitsBottomRightAboveThePictures) {
    launch();
    openIntro();
    auto* skip = dynamic_cast<ui::Button*>(intro->getChildByName("skip"));
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->getPosition(), Vec2(520, 100));
    EXPECT_EQ(skip->getLocalZOrder(), 4);
    EXPECT_TRUE(skip->isTouchEnabled());
    EXPECT_TRUE(skip->isPressedActionEnabled());
    EXPECT_GT(skip->getContentSize().width, 0.0f) << "the skip picture is missing";
}

TEST_F(CGInterfaceTest, AnIntroWatchedToItsEndLeadsToTheTutorialOnALaterLaunchToo) {
    launch();
    shutDown();
    launch();
    ASSERT_FALSE(game->firstPlay);
    openIntro();
    ASSERT_GE(stepUntil([this] { return game->getGameStatus() != STATUS_CG; }, 2000), 0);
    EXPECT_EQ(game->getGameStatus(), STATUS_GUIDE);
}
