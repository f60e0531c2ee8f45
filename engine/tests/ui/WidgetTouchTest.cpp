/*
 * Drives real widgets through the director's event dispatcher with scripted fingers and checks
 * what their listeners hear. The base fixture puts an empty scene on the director, and each test
 * adds widgets to it, sends began, moved, ended or cancelled touches at world points, then
 * compares the recorded strings, counts or positions. Touches go through the dispatcher, not
 * straight to a widget, so draw order, visibility and swallowing decide who answers. A second
 * fixture adds a scroll view on top of the first one's scene. Animated results need stepFrames
 * before they can be read.
 */
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "support/EngineTestFixture.h"

namespace engine::ui {
namespace {

using Type = Widget::TouchEventType;

class WidgetTouchTest : public testing::EngineTestFixture {
protected:
    // The base SetUp has to run first, because the lines after it already use the director.
    void SetUp() override {
        EngineTestFixture::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
    }

    EventDispatcher& events() { return director().getEventDispatcher(); }
    void tap(Vec2 at) {
        events().dispatchTouchBegan(0, at);
        events().dispatchTouchEnded(0, at);
    }
    // The moves are evenly spaced and the last one lands on `to`, so the release adds no distance.
    // From y 200 to 400 in 4 steps the moves are at 250, 300, 350 and 400.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        events().dispatchTouchBegan(0, from);
        for (int i = 1; i <= steps; ++i) events().dispatchTouchMoved(0, from + (to - from) * (float(i) / float(steps)));
        events().dispatchTouchEnded(0, to);
    }

    /// A 100 x 50 button centred on `at`, recording its events as "began", "moved", "ended",
    /// "canceled" and "click".
    Button* addButton(Node* parent, Vec2 at, std::vector<std::string>* record, int z = 0) {
        Button* button = Button::create();
        button->setContentSize(Size(100, 50));
        button->setPosition(at);
        // The listener keeps the bare `record` pointer, so the vector must outlive the touches
        // sent to the button. The enum value indexes `names`, which therefore has to keep the
        // order of TouchEventType.
        button->addTouchEventListener([record](Ref*, Type type) {
            const char* names[] = {"began", "moved", "ended", "canceled"};
            record->push_back(names[static_cast<int>(type)]);
        });
        button->addClickEventListener([record](Ref*) { record->push_back("click"); });
        parent->addChild(button, z);
        return button;
    }

    Scene* scene = nullptr;
};

TEST_F(WidgetTouchTest, AButtonHearsBeganEndedAndClickOrCanceledWhenTheFingerLeaves) {
    std::vector<std::string> heard;
    addButton(scene, Vec2(200, 200), &heard);
    // The button is centred on (200, 200), so it spans x 150 to 250 and y 175 to 225.
    tap(Vec2(240, 220));  // inside, near the corner
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended", "click"}));

    heard.clear();
    // One step keeps the expected list to a single "moved". The finger is at (400, 400) when it
    // lifts, so "canceled" takes the place of both "ended" and "click".
    drag(Vec2(200, 200), Vec2(400, 400), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "moved", "canceled"}));

    heard.clear();
    tap(Vec2(260, 200));  // outside: nothing at all
    EXPECT_TRUE(heard.empty());

    // Here the finger is still on the button; the cancel comes from the dispatcher, and it too
    // must not click.
    events().dispatchTouchBegan(0, Vec2(200, 200));
    events().dispatchTouchCancelled(0, Vec2(200, 200));
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "canceled"}));
}

TEST_F(WidgetTouchTest, ASwallowingPanelInFrontShieldsTheButtonBelowIt) {
    std::vector<std::string> heard;
    addButton(scene, Vec2(360, 640), &heard);
    Layout* cover = Layout::create();
    cover->setContentSize(Size(720, 1280));
    cover->setTouchEnabled(true);
    // The z order of 128 puts the cover above the button, which was added with 0.
    scene->addChild(cover, 128);

    tap(Vec2(360, 640));
    EXPECT_TRUE(heard.empty());

    cover->setSwallowTouches(false);  // takes the touch but lets it through
    tap(Vec2(360, 640));
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended", "click"}));

    heard.clear();
    cover->setSwallowTouches(true);
    cover->setVisible(false);  // a hidden cover shields nothing
    tap(Vec2(360, 640));
    // The three entries are "began", "ended" and "click".
    EXPECT_EQ(heard.size(), 3u);

    heard.clear();
    cover->setVisible(true);
    cover->removeFromParent();  // gone: the button answers again
    tap(Vec2(360, 640));
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(WidgetTouchTest, AButtonOnAPanelIsInFrontOfItAndTakesTheTouchFirst) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(400, 400));
    panel->setTouchEnabled(true);
    scene->addChild(panel);
    std::vector<std::string> heard;
    addButton(panel, Vec2(200, 200), &heard);
    int panelEvents = 0;
    panel->addTouchEventListener([&](Ref*, Type) { ++panelEvents; });

    tap(Vec2(200, 200));
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(panelEvents, 0);
    tap(Vec2(20, 20));  // the panel around the button
    // One tap gives the panel two events, began and ended; the earlier tap on the button gave it
    // none.
    EXPECT_EQ(panelEvents, 2);
}

TEST_F(WidgetTouchTest, DisabledOrHiddenWidgetsTakeNoTouchWhileDimmedOnesStillDo) {
    std::vector<std::string> heard;
    Node* holder = Node::create();
    scene->addChild(holder);
    Button* button = addButton(holder, Vec2(200, 200), &heard);

    // Three ways of blocking touch are tried in turn, and each is undone before the next, so every
    // tap meets exactly one of them. A single check at the end covers all three.
    button->setEnabled(false);
    tap(Vec2(200, 200));
    button->setEnabled(true);
    // The parent is hidden, not the button, so the test also covers visibility inherited from
    // above.
    holder->setVisible(false);
    tap(Vec2(200, 200));
    holder->setVisible(true);
    button->setTouchEnabled(false);
    tap(Vec2(200, 200));
    EXPECT_TRUE(heard.empty());

    button->setTouchEnabled(true);
    // Brightness changes the look alone: the button is drawn as disabled yet still gives its three
    // events.
    button->setBright(false);
    EXPECT_EQ(button->getLook(), Button::Look::DISABLED);
    tap(Vec2(200, 200));
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(WidgetTouchTest, ThePressedZoomGrowsThePictureOnlyWhileTheFingerIsOnTheButton) {
    std::vector<std::string> heard;
    Button* button = addButton(scene, Vec2(200, 200), &heard);
    button->setPressedActionEnabled(true);
    EXPECT_FLOAT_EQ(button->getCurrentZoom(), 1.0f);
    events().dispatchTouchBegan(0, Vec2(200, 200));
    EXPECT_EQ(button->getLook(), Button::Look::PRESSED);
    EXPECT_FLOAT_EQ(button->getCurrentZoom(), 1.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);  // the node itself keeps its scale
    events().dispatchTouchMoved(0, Vec2(500, 500));
    EXPECT_FLOAT_EQ(button->getCurrentZoom(), 1.0f);
    // Coming back inside during the same touch restores the press, so the release at (210, 200)
    // counts as a click although the finger had left.
    events().dispatchTouchMoved(0, Vec2(210, 200));
    EXPECT_FLOAT_EQ(button->getCurrentZoom(), 1.1f);
    events().dispatchTouchEnded(0, Vec2(210, 200));
    EXPECT_FLOAT_EQ(button->getCurrentZoom(), 1.0f);
    EXPECT_EQ(heard.back(), "click");
}

TEST_F(WidgetTouchTest, AClickListenerMayRemoveTheDialogThatHoldsItsButton) {
    Layout* dialog = Layout::create();
    dialog->setContentSize(Size(720, 1280));
    dialog->setTouchEnabled(true);
    scene->addChild(dialog, 128);
    Button* close = Button::create();
    close->setContentSize(Size(80, 80));
    close->setPosition(600, 1000);
    int clicks = 0;
    // The dialog leaves the scene from inside its own button's click, while that touch is still
    // being dispatched, so the dispatch has to cope with losing the widget it is serving.
    close->addClickEventListener([&](Ref*) {
        ++clicks;
        dialog->removeFromParent();
    });
    dialog->addChild(close);

    tap(Vec2(600, 1000));
    stepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The same point again: neither the button nor the full-screen dialog may still be listening.
    tap(Vec2(600, 1000));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, AWidgetTakenOutWithCleanUpAndPutBackStillAnswersTouches) {
    std::vector<std::string> heard;
    Button* button = addButton(scene, Vec2(200, 200), &heard);
    // This reference keeps the button alive while it has no parent. It is given back only after
    // addChild, when the scene holds the button again.
    button->retain();
    button->removeFromParent();  // clean-up drops its listener
    tap(Vec2(200, 200));
    EXPECT_TRUE(heard.empty());
    scene->addChild(button);
    button->release();
    tap(Vec2(200, 200));
    // The callbacks added in addButton outlive the clean-up, so they need not be registered again.
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended", "click"}));
}

TEST_F(WidgetTouchTest, TheSliderFollowsTheFingerAndReportsEachChangeOfPercent) {
    Slider* slider = Slider::create();
    slider->setContentSize(Size(400, 20));
    slider->setPosition(360, 640);  // the bar runs from x 160 to 560
    std::vector<int> changes;
    slider->addEventListener([&](Ref* sender, Slider::EventType type) {
        if (type == Slider::EventType::ON_PERCENTAGE_CHANGED) changes.push_back(static_cast<Slider*>(sender)->getPercent());
    });
    scene->addChild(slider);

    slider->setPercent(50);  // from code: no report
    EXPECT_TRUE(changes.empty());
    events().dispatchTouchBegan(0, Vec2(260, 640));
    events().dispatchTouchMoved(0, Vec2(480, 650));
    events().dispatchTouchMoved(0, Vec2(480, 600));  // off the bar vertically: still dragging
    events().dispatchTouchMoved(0, Vec2(900, 640));  // past the end: clamped
    events().dispatchTouchEnded(0, Vec2(900, 640));
    // Percent is (x - 160) / 400: x 260 gives 25 and x 480 gives 80. The second move at x 480 and
    // the release at x 900 leave the value as it was, so they add no report.
    EXPECT_EQ(changes, (std::vector<int>{25, 80, 100}));
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-20);
    EXPECT_EQ(slider->getPercent(), 0);
}

// The content is 900 high in a window of 400, so its y runs from 400 - 900 = -500, with the top
// showing, to 0, with the bottom showing. The widths are equal, which leaves no sideways travel.
class ScrollViewTouchTest : public WidgetTouchTest {
protected:
    void SetUp() override {
        WidgetTouchTest::SetUp();
        scroll = ScrollView::create();
        scroll->setContentSize(Size(600, 400));
        scroll->setPosition(60, 100);  // the window covers x 60-660, y 100-500
        scroll->setInnerContainerSize(Size(600, 900));
        scene->addChild(scroll);
    }
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTouchTest, DraggingMovesTheContentAndStopsAtItsEdgesWithoutBounce) {
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -500));
    drag(Vec2(300, 200), Vec2(300, 400));  // the finger goes up: the content follows
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -300));
    // The finger moves 330 from -300, which would give 30, so the content stops at 0.
    drag(Vec2(300, 150), Vec2(320, 480));  // past the bottom end; sideways moves are ignored
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, 0));
    drag(Vec2(300, 480), Vec2(300, 103));
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -377));
}

TEST_F(ScrollViewTouchTest, WithBounceTheContentGoesPastItsEdgeAndSpringsBack) {
    scroll->setBounceEnabled(true);
    events().dispatchTouchBegan(0, Vec2(300, 300));
    events().dispatchTouchMoved(0, Vec2(300, 200));  // pulling the top further down
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -550));  // half of the 100 past the edge
    events().dispatchTouchEnded(0, Vec2(300, 200));
    // The spring back is animated, so frames have to pass before the content is at its edge again.
    stepFrames(60);
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -500));
}

TEST_F(ScrollViewTouchTest, ADragThatStartsOnAButtonInsideScrollsAndCancelsThePress) {
    std::vector<std::string> heard;
    // World y is 100 for the window, -500 for the content and 700 for the button, which makes 300;
    // world x is 60 + 300 = 360.
    addButton(scroll, Vec2(300, 700), &heard);  // inner y 700 is shown at world y 300
    tap(Vec2(360, 300));
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended", "click"}));

    heard.clear();
    drag(Vec2(360, 300), Vec2(360, 360));
    // There is no "moved" entry: the first step of 15 already hands the touch to the scroll view.
    // The content still travels the whole 60, from -500 to -440.
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "canceled"}));
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -440));

    heard.clear();
    scroll->jumpToBottom();  // the button is now above the window
    // With the content at 0 the button sits at world y 100 + 700 = 800, beyond the window's top at
    // 500. The tap hits the button's own area but must be cut off by the window.
    tap(Vec2(360, 800));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(scroll->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace engine::ui
