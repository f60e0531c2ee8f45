// The tips dialog shown by GameController::showTips: its frame, text and buttons, what its buttons do
// with and without call-backs, and that it shields the screen below.

#include <gtest/gtest.h>

#include <engine/event/EventDispatcher.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/Button.h>
#include <engine/ui/Layout.h>

#include "app/GameController.h"
#include "support/EngineTestFixture.h"
#include "ui/TestAssets.h"

namespace {

using namespace engine;

/// The controller's constructor is for getInstance() only; the tests need a controller of their own
/// that runs none of the start-up steps.
class TipsController : public GameController {
public:
    TipsController() = default;
};

// Each test gets a running scene and a controller of its own that shows its dialogs in that scene.
// The pictures are not written here, so a test that needs them calls writePictures() before
// showTips, and the test of missing pictures leaves the call out.
class TipsDialogTest : public engine::testing::EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
        controller = new TipsController();
        // The controller gets the scene the director runs, so a dialog it adds there is within
        // reach of the touches sent by tapOn.
        controller->setCurrentScene(scene);
    }
    void TearDown() override {
        // Gives up the reference held since new, while the engine is still up.
        controller->release();
        EngineTestFixture::TearDown();
    }

    // The three sizes differ, so a content size alone tells which picture a node shows, and the
    // expected positions follow from the frame's 400 x 250.
    void writePictures() {
        assets.writePng("xinxikuang.png", 400, 250);
        assets.writePng("anniuqueding.png", 160, 70);
        assets.writePng("guanbi.png", 60, 60);
    }
    // Null once no dialog is left, which is how the tests see that one was closed. With several
    // open it still gives just one of them.
    Node* dialog() const { return scene->getChildByName("tipsLayer"); }
    // Relies on the frame being the dialog's first child, and needs an open dialog, as does
    // buttons().
    Node* frame() const { return dialog()->getChildren().front(); }
    /// The dialog's buttons: the confirm button first, then the close button.
    std::vector<ui::Button*> buttons() const {
        // Keeps the order of the frame's children, so the indexes 0 and 1 used by the tests depend
        // on the order in which the dialog adds its buttons. The cast passes over the text.
        std::vector<ui::Button*> found;
        for (Node* child : frame()->getChildren()) {
            if (auto* button = dynamic_cast<ui::Button*>(child)) found.push_back(button);
        }
        return found;
    }
    void tapOn(Node* node) {
        // A node's position is in its parent's space, so the parent converts it. For the confirm
        // button at (200, 0) in the centred frame scaled by 1.2, the touch lands at (360, 640 -
        // 125 x 1.2) = (360, 490).
        Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        // Began and ended at the same point with the same touch id make a click. The frame stepped
        // afterwards lets its effects settle before the test looks.
        director().getEventDispatcher().dispatchTouchBegan(0, at);
        director().getEventDispatcher().dispatchTouchEnded(0, at);
        stepFrames(1);
    }

    engine::testing::TempAssetDir assets;
    Scene* scene = nullptr;
    TipsController* controller = nullptr;
};

TEST_F(TipsDialogTest, TheDialogIsAFrameWithTheTextAndTwoButtonsOverTheWholeWindow) {
    writePictures();
    Label* anchor = Label::createWithSystemFont("0", "Arial", 20);
    controller->showTips("金币不足!", anchor, nullptr, nullptr);

    EXPECT_EQ(controller->tipsLabel, anchor);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getLocalZOrder(), 128);
    EXPECT_EQ(dialog()->getContentSize(), Size(720, 1280));
    auto* cover = dynamic_cast<ui::Layout*>(dialog());
    ASSERT_NE(cover, nullptr);
    // The shield needs both: the cover has to take touches at all, and has to keep those it takes
    // from going on to nodes below.
    EXPECT_TRUE(cover->isTouchEnabled());
    EXPECT_TRUE(cover->isSwallowTouches());

    ASSERT_NE(dynamic_cast<Sprite*>(frame()), nullptr);
    EXPECT_EQ(frame()->getContentSize(), Size(400, 250));
    // The content size stays 400 x 250 because it leaves out the node's own scale; on screen the
    // frame measures 480 x 300.
    EXPECT_FLOAT_EQ(frame()->getScale(), 1.2f);
    EXPECT_EQ(frame()->getPosition(), Vec2(360, 640));

    Label* text = nullptr;
    for (Node* child : frame()->getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) text = label;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "金币不足!");
    EXPECT_EQ(text->getSystemFontName(), "Verdana-Bold");
    EXPECT_FLOAT_EQ(text->getSystemFontSize(), 30.0f);
    EXPECT_EQ(text->getTextColor(), Color4B(0, 0, 0, 255));
    // Centred at x 200, a width of 350 leaves 25 units free on either side of the 400 wide frame.
    EXPECT_EQ(text->getDimensions(), Size(350, 0));
    EXPECT_EQ(text->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(text->getVerticalAlignment(), TextVAlignment::CENTER);
    EXPECT_EQ(text->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Half the frame's width, and 10 units above its middle at 125.
    EXPECT_EQ(text->getPosition(), Vec2(200, 135));

    auto found = buttons();
    ASSERT_EQ(found.size(), 2u);
    // The size shows that index 0 is the confirm button, on which the other tests rely.
    EXPECT_EQ(found[0]->getContentSize(), Size(160, 70));
    EXPECT_EQ(found[0]->getPosition(), Vec2(200, 0));    // centred on the frame's lower edge
    EXPECT_EQ(found[1]->getContentSize(), Size(60, 60));
    // On its upper right corner, drawn in by 8 units so that a 20:9 phone shows all of it.
    EXPECT_EQ(found[1]->getPosition(), Vec2(392, 242));
}

TEST_F(TipsDialogTest, WithoutCallbacksConfirmAndCloseEachRemoveTheDialogAndLeaveTheScreenAsItWas) {
    writePictures();
    // Counted before the first dialog, so anything left behind besides the dialog itself would
    // show as well.
    const size_t before = scene->getChildrenCount();
    controller->showTips("a", nullptr, nullptr, nullptr);
    tapOn(buttons()[0]);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), before);

    // The first dialog is gone, so the close button needs a new one, and buttons() has to be asked
    // again.
    controller->showTips("b", nullptr, nullptr, nullptr);
    tapOn(buttons()[1]);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), before);
}

TEST_F(TipsDialogTest, AGivenConfirmCallbackRunsInsteadOfClosingWhileCloseStillRemovesTheDialog) {
    writePictures();
    // Holds the senders and not just a count, so both the number of calls and the button passed
    // are checked.
    std::vector<Ref*> confirmed;
    controller->showTips("c", nullptr, [&](Ref* sender) { confirmed.push_back(sender); }, nullptr);
    ui::Button* confirm = buttons()[0];
    tapOn(confirm);
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], confirm);  // the call-back gets the clicked button
    EXPECT_NE(dialog(), nullptr);      // the dialog is the call-back's to remove

    int closed = 0;
    // Removes dialog "c", still open after its call-back; otherwise dialog() could find it in
    // place of "d".
    controller->confirmBtn(nullptr);
    controller->showTips("d", nullptr, nullptr, [&](Ref*) { ++closed; });
    tapOn(buttons()[1]);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(dialog(), nullptr);
    // A close call-back likewise leaves the dialog up, so the same button can be tapped again and
    // calls it a second time.
    tapOn(buttons()[1]);
    EXPECT_EQ(closed, 2);
}

TEST_F(TipsDialogTest, ASecondDialogGoesOnTopAndConfirmBtnRemovesOneByName) {
    writePictures();
    controller->showTips("first", nullptr, nullptr, nullptr);
    controller->showTips("second", nullptr, nullptr, nullptr);
    int dialogs = 0;
    // Counts by name over the scene's children, since getChildByName would give one dialog however
    // many there are. Each comparison adds 0 or 1.
    for (Node* child : scene->getChildren()) dialogs += child->getName() == "tipsLayer";
    EXPECT_EQ(dialogs, 2);
    controller->confirmBtn(nullptr);
    stepFrames(1);
    dialogs = 0;
    for (Node* child : scene->getChildren()) dialogs += child->getName() == "tipsLayer";
    EXPECT_EQ(dialogs, 1);
}

TEST_F(TipsDialogTest, TheDialogShieldsTheButtonsOfTheScreenBelow) {
    writePictures();
    ui::Button* below = ui::Button::create();
    below->setContentSize(Size(100, 100));
    // The scaled frame covers x 120 to 600 and y 490 to 790, so a tap here can meet only the
    // cover, not the frame or its buttons.
    below->setPosition(100, 100);  // well away from the frame
    int clicks = 0;
    below->addClickEventListener([&](Ref*) { ++clicks; });
    scene->addChild(below);

    controller->showTips("modal", nullptr, nullptr, nullptr);
    tapOn(below);
    EXPECT_EQ(clicks, 0);
    tapOn(buttons()[1]);
    // The same tap now gets through, which proves that the dialog stopped the first one and not a
    // badly placed button.
    tapOn(below);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TipsDialogTest, MissingPicturesAreLoggedAndTheDialogCanStillBeClosed) {
    engine::testing::LogCapture log;
    controller->showTips("no art", nullptr, nullptr, nullptr);
    ASSERT_NE(dialog(), nullptr);
    // A width above zero without the picture means the dialog falls back to some size of its own;
    // a button of no size could not be tapped.
    EXPECT_GT(frame()->getContentSize().width, 0.0f);
    auto found = buttons();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_GT(found[0]->getContentSize().width, 0.0f);
    EXPECT_GE(log.errorsContaining("TIPS", "xinxikuang"), 1);
    EXPECT_GE(log.errorsContaining("TIPS", "anniuqueding"), 1);
    EXPECT_GE(log.errorsContaining("TIPS", "guanbi"), 1);
    tapOn(found[0]);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(TipsDialogTest, WithoutACurrentSceneNothingIsShownAndNothingBreaks) {
    controller->setCurrentScene(nullptr);
    engine::testing::LogCapture log;
    controller->showTips("nowhere", nullptr, nullptr, nullptr);
    controller->confirmBtn(nullptr);
    // The director still runs the scene, so this shows that the controller did not fall back on
    // it.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // One error for the two calls together: showTips and confirmBtn do not each log one.
    EXPECT_EQ(log.errorsContaining("TIPS", "no scene"), 1);
}

}  // namespace
