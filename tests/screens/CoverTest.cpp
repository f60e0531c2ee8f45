// The title screen: what it shows, how its sky moves, and what the start button does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/FileUtils.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/ActionTimeline.h>
#include <engine/ui/Button.h>
#include <engine/ui/Helper.h>
#include <engine/ui/Text.h>

#include "FrontEndFixture.h"
#include "app/GameTexts.h"
#include "screens/Cover.h"
#include "screens/FrontEndRules.h"
#include "text/GameLanguage.h"
#include "text/GameTexts.h"

using namespace engine;

namespace {

// Starts the whole game once per test and keeps raw pointers into the title it opens: the cover
// layer, its layout root and the start button. The scene owns all three, so they hold only while
// the title is alive. A test that needs another language or another resource root before the
// launch derives from FrontEndTest directly, since SetUp here has already launched.
class CoverTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // The title as the Chinese game shows it, health notice and all.
        text::setForcedLanguage(text::Language::CHINESE);
        // The title is built during this call, so the language has to be forced before it. It also
        // runs one frame, which is why a running scene can be asked for on the next line.
        launch();
        cover = dynamic_cast<Cover*>(runningScene()->getChildren().front());
        ASSERT_NE(cover, nullptr);
        root = cover->getChildByName("root");
        ASSERT_NE(root, nullptr);
        start = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(root->getChildByName("fengmian"), "start"));
        ASSERT_NE(start, nullptr);
    }
    // Looks only at the cover's direct children, so pictures inside the layout root are not
    // counted. The order is that of the children, and the scrolling test relies on it: index 0 is
    // followed as position a and index 1 as position b.
    std::vector<Sprite*> skies() const {
        std::vector<Sprite*> found;
        for (Node* child : cover->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child)) found.push_back(sprite);
        return found;
    }
    /// A node's box on the screen, as drawn now (its own scale and every parent's included).
    static Rect screenBox(const Node* node) {
        const Rect box(Vec2(), node->getContentSize());
        const Vec2 low = node->convertToWorldSpace(box.origin);
        const Vec2 high = node->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
        // A negative scale swaps the two corners, so the smaller coordinate is taken as the origin
        // and the size is made positive: corners at x 300 and 100 give a left edge of 100 and a
        // width of 200. Two opposite corners describe the box only while the node is not rotated.
        return Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y));
    }
    // Returns the first label directly on the cover, or null when there is none, so callers assert
    // on it before use.
    Label* healthNotice() const {
        for (Node* child : cover->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) return label;
        return nullptr;
    }
    Node* titlePart(const char* name) const { return root->getChildByName("fengmian")->getChildByName(name); }
    /// Waits for the entrance to bring the button in.
    void waitForStart() { ASSERT_GE(stepUntil([this] { return start->isVisibleInTree(); }, 120), 0); }

    Cover* cover = nullptr;
    Node* root = nullptr;
    ui::Button* start = nullptr;
};

}  // namespace

TEST_F(CoverTest, TheTitleShowsItsLayoutOverTheSkyWithTheHealthNoticeOnTop) {
    EXPECT_EQ(game->getGameStatus(), STATUS_COVER);
    // The layout lies between the sky copies at 1 and the notice at 3.
    EXPECT_EQ(root->getLocalZOrder(), 2);

    std::vector<Sprite*> sky = skies();
    ASSERT_EQ(sky.size(), 2u);
    for (Sprite* copy : sky) {
        EXPECT_EQ(copy->getLocalZOrder(), 1);
        EXPECT_GT(copy->getContentSize().width, 0.0f) << "the sky picture is missing";
    }

    Label* notice = nullptr;
    for (Node* child : cover->getChildren())
        if (auto* label = dynamic_cast<Label*>(child)) notice = label;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(),
              "        健康游戏忠告\n抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n"
              "适度游戏益脑，沉迷游戏伤身。\n合理安排时间，享受健康生活。");
    // The four line breaks in the expected text make five lines.
    EXPECT_EQ(notice->getStringNumLines(), 5);
    EXPECT_EQ(notice->getSystemFontName(), "Arial");
    EXPECT_FLOAT_EQ(notice->getSystemFontSize(), 24.0f);
    EXPECT_EQ(notice->getTextColor(), Color4B(0, 0, 0, 255));
    EXPECT_EQ(notice->getPosition(), Vec2(360, 1150));
    EXPECT_EQ(notice->getLocalZOrder(), 3);

    EXPECT_TRUE(start->isTouchEnabled());
    EXPECT_TRUE(start->isPressedActionEnabled());
}

TEST_F(CoverTest, TheEntrancePlaysItsSixtyFramesOnceAndBringsTheButtonIn) {
    // The timeline runs as an action on the layout root and is found by its tag; the cast gives
    // null if the tag belongs to another kind of action.
    auto* entrance = dynamic_cast<ui::ActionTimeline*>(root->getActionByTag(Cover::ENTRANCE_TIMELINE_TAG));
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->getStartFrame(), 0);
    EXPECT_EQ(entrance->getEndFrame(), 60);
    EXPECT_FALSE(entrance->isLooping());
    EXPECT_FALSE(start->isVisible()) << "the button comes in with the entrance";
    // Ten frames more than the timeline has, so a looping one would have started over and the
    // current frame would not rest at 60.
    step(70);
    EXPECT_FALSE(entrance->isPlaying());
    EXPECT_EQ(entrance->getCurrentFrame(), 60);
    EXPECT_TRUE(start->isVisible());
}

TEST_F(CoverTest, NothingOfTheEntranceCoversTheHealthNoticeAndTheBalloonsLeaveTheTaglineClear) {
    Label* notice = healthNotice();
    ASSERT_NE(notice, nullptr);
    Node* logo = titlePart("biaoti");
    Node* orc = titlePart("shouren");
    Node* tagline = titlePart("fubiaoti");
    ASSERT_TRUE(logo && orc && tagline);
    const Rect noticeBox = screenBox(notice);
    // Frame 0 is checked before any further step, and the range runs past the entrance's 60 frames
    // so that the resting layout is checked as well.
    for (int frame = 0; frame <= 70; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (Node* part : {logo, orc}) {
            // A part that is hidden, fully transparent or scaled to nothing cannot cover the
            // notice, wherever its box lies.
            if (part->isVisible() && part->getOpacity() > 0 && part->getScale() > 0) {
                EXPECT_FALSE(screenBox(part).intersectsRect(noticeBox)) << part->getName() << " over the notice";
            }
        }
        // The orc's picture holds its balloons and ropes: its whole box stays off the tagline's.
        if (tagline->getOpacity() > 0) {
            EXPECT_FALSE(screenBox(orc).intersectsRect(screenBox(tagline)));
        }
        step();
    }
}

// Uses the plain fixture because the language must be chosen before the launch, and CoverTest
// would already have launched in Chinese.
TEST_F(FrontEndTest, TheEnglishTitleSpeaksEnglishAndShowsNoHealthNotice) {
    text::setForcedLanguage(text::Language::ENGLISH);
    launch();
    Node* cover = runningScene()->getChildren().front();
    for (Node* child : cover->getChildren()) EXPECT_EQ(dynamic_cast<Label*>(child), nullptr) << "a notice on the English title";
    auto* start = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(cover, "start"));
    auto* tagline = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(cover, "fubiaoti"));
    ASSERT_TRUE(start && tagline);
    EXPECT_EQ(start->getTitleText(), *text::GameTexts::builtIn().find("cover.start"));
    EXPECT_EQ(tagline->getString(), *text::GameTexts::builtIn().find("cover.tagline"));
    // The comparison above would also pass if the English table itself held the Chinese line, so
    // that line is ruled out separately.
    EXPECT_NE(tagline->getString(), "画出气球上的符号，守护公主！");
}

TEST_F(CoverTest, TheRibbonUnderTheLogoCarriesItsText) {
    // Lets the entrance finish, so the logo and its ribbon are measured where they come to rest.
    step(70);
    Node* logo = titlePart("biaoti");
    auto* ribbon = dynamic_cast<ui::Text*>(logo->getChildByName("biaotiwenzi"));
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->getString(), "气球兽人大进军");
    const Rect text = screenBox(ribbon);
    // With the lower left and upper right corners both inside the logo's box, the whole text box
    // is inside it.
    EXPECT_TRUE(screenBox(logo).containsPoint(Vec2(text.getMinX(), text.getMinY())));
    EXPECT_TRUE(screenBox(logo).containsPoint(Vec2(text.getMaxX(), text.getMaxY())));
}

TEST_F(CoverTest, TheSkyScrollsRightEveryFrameWithoutASeam) {
    std::vector<Sprite*> sky = skies();
    ASSERT_EQ(sky.size(), 2u);
    // Starts from the positions actually on screen, then advances by the same rule once per frame,
    // so a skipped or doubled scroll shows at the frame where it happens.
    frontend::SkyPositions expected{sky[0]->getPositionX(), sky[1]->getPositionX()};
    for (int frame = 0; frame < 400; ++frame) {  // past the first wrap at 360 frames
        step();
        expected = frontend::scrollSky(expected);
        ASSERT_FLOAT_EQ(sky[0]->getPositionX(), expected.a) << "frame " << frame;
        ASSERT_FLOAT_EQ(sky[1]->getPositionX(), expected.b) << "frame " << frame;
        ASSERT_FLOAT_EQ(sky[0]->getPositionY(), 640.0f);
    }
    // After the wrap the copies still lie exactly one screen width apart, with the first now on
    // the right.
    EXPECT_FLOAT_EQ(sky[0]->getPositionX() - sky[1]->getPositionX(), 720.0f);
}

TEST_F(CoverTest, ReleasingStartHidesItRecordsTheStatusesAndOpensTheLoadingOverlay) {
    waitForStart();
    Scene* title = runningScene();
    // The touch is dispatched at once, without a frame in between, so the checks up to the next
    // step see what the release itself did.
    tap(centreOf(start));

    EXPECT_FALSE(start->isVisible());
    EXPECT_EQ(game->getGameStatus(), STATUS_LOADING);
    EXPECT_EQ(game->getPreGameStatus(), STATUS_COVER) << "the switch itself records what was shown";
    EXPECT_EQ(game->getGameStatusBeforeLoading(), STATUS_COVER);
    EXPECT_EQ(game->getGameStatusAfterLoading(), STATUS_PLAYING);
    EXPECT_EQ(playsOf("normalbutton.wav"), 1);
    EXPECT_EQ(playsOf("coverfinal.mp3"), 1) << "the title music goes on under the overlay";

    step();
    EXPECT_EQ(runningScene(), title) << "the overlay covers the title; the scene stays";
    EXPECT_EQ(shownLayer(), "Loading");

    tap(centreOf(start));  // where the button was: nothing more happens
    EXPECT_EQ(playsOf("normalbutton.wav"), 1);
    // The title's layer and the overlay; the second tap has added no further layer.
    EXPECT_EQ(title->getChildrenCount(), 2u);
}

TEST_F(CoverTest, AButtonPressedDuringTheEntranceStaysHidden) {
    // Returns on the first frame that shows the button, while the entrance is still running, so
    // the timeline goes on after the tap.
    ASSERT_GE(stepUntil([this] { return start->isVisibleInTree(); }, 60), 0);
    tap(centreOf(start));
    EXPECT_FALSE(start->isVisible());
    step(40);  // past the entrance's last frame, which keys the button visible
    EXPECT_FALSE(start->isVisible());
}

TEST_F(CoverTest, ATouchThatSlidesOffTheButtonStartsNothing) {
    waitForStart();
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    // Sent by hand because tap() begins and ends at one point; here the same touch, id 0, is
    // released in the lower left corner.
    events.dispatchTouchBegan(0, centreOf(start));
    events.dispatchTouchEnded(0, Vec2(40, 40));
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(game->getGameStatus(), STATUS_COVER);
    EXPECT_EQ(playsOf("normalbutton.wav"), 0);
}

TEST_F(FrontEndTest, ATitleWhoseLayoutCannotBeReadStillLetsThePlayerStart) {
    // The save directory was created empty by SetUp, so no layout is found there. It must be set
    // before the launch builds the title; shutDown puts the real asset root back.
    FileUtils::getInstance().setDefaultResourceRootPath(saveDir.string());  // a pack without the layout
    launch();
    auto* start = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(runningScene(), "start"));
    ASSERT_NE(start, nullptr);
    // Checked right after the launch's single frame: without the layout there is no entrance to
    // wait for.
    EXPECT_TRUE(start->isVisibleInTree());
    EXPECT_GT(start->getContentSize().width, 0.0f);
    EXPECT_EQ(start->getTitleText(), text::tr("cover.start"));
    tap(centreOf(start));
    EXPECT_EQ(game->getGameStatus(), STATUS_LOADING);
}
