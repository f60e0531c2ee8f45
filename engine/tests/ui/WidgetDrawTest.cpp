// What the widgets hand to the renderer: the cells of a character map, the slider's fill and ball, the
// button's zoom and dimmed look, and the scroll view skipping what lies outside its window.

#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextAtlas.h"
#include "support/EngineTestFixture.h"
#include "support/RecordingRenderer.h"
#include "ui/TestAssets.h"

namespace engine::ui {
namespace {

// Pictures are real files in the scratch folder, and what a widget draws lands in the recorder
// instead of on a screen. The scene stays null except in the test that needs touches.
class WidgetDrawTest : public testing::EngineTestFixture {
protected:
    void draw(Node* node) {
        // Emptied first, so that the indexes and counts in a test refer to this draw alone. The
        // visit starts from the identity transform at the node itself, so no scene or parent is
        // needed.
        renderer.quads.clear();
        node->visit(renderer, AffineTransform::identity());
    }
    testing::TempAssetDir assets;
    testing::RecordingRenderer renderer;
    Scene* scene = nullptr;
};

TEST_F(WidgetDrawTest, ATextAtlasDrawsEachCharacterFromItsCellAndLeavesUnknownOnesBlank) {
    assets.writePng("digits.png", 58, 72);  // two rows of two 29 x 36 cells: "01" over "23"
    TextAtlas* atlas = TextAtlas::create("31x0", "digits.png", 29, 36, "0");
    ASSERT_NE(atlas, nullptr);
    atlas->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(atlas->getContentSize(), Size(116, 36));
    draw(atlas);
    ASSERT_EQ(renderer.quads.size(), 3u);  // "x" has no cell
    // With "0" as the first cell, "3" is index 3; at two cells a row that is column 1, row 1,
    // which starts at (29, 36).
    EXPECT_EQ(renderer.quads[0].textureRect, Rect(29, 36, 29, 36));
    EXPECT_EQ(renderer.quads[0].dest, Rect(0, 0, 29, 36));
    EXPECT_EQ(renderer.quads[1].textureRect, Rect(29, 0, 29, 36));
    EXPECT_EQ(renderer.quads[2].textureRect, Rect(0, 0, 29, 36));
    // The blank "x" still takes up its cell, so "0" stands in the fourth place, at 3 x 29 = 87.
    EXPECT_EQ(renderer.quads[2].dest, Rect(87, 0, 29, 36));
}

TEST_F(WidgetDrawTest, ASliderDrawsItsFillUpToThePercentAndTheBallOnTheFillsEdge) {
    assets.writePng("bar.png", 400, 20);
    assets.writePng("fill.png", 400, 20);
    assets.writePng("ball.png", 40, 40);
    Slider* slider = Slider::create("bar.png", "ball.png", "fill.png");
    slider->setAnchorPoint(Vec2(0, 0));
    // 25 percent of the 400 wide fill is 100. The picture and its target are both cut to that
    // width, so the fill is cropped and not squeezed.
    slider->setPercent(25);
    draw(slider);
    ASSERT_EQ(renderer.quads.size(), 3u);
    EXPECT_EQ(renderer.quads[0].dest, Rect(0, 0, 400, 20));
    EXPECT_EQ(renderer.quads[1].textureRect, Rect(0, 0, 100, 20));
    EXPECT_EQ(renderer.quads[1].dest, Rect(0, 0, 100, 20));
    // The ball's centre sits on the fill's edge at half the bar's height, (100, 10); less half its
    // size of 40 that gives (80, -10).
    EXPECT_EQ(renderer.quads[2].dest, Rect(80, -10, 40, 40));
}

TEST_F(WidgetDrawTest, AButtonZoomsAboutItsCentreWhilePressedAndGreysWhenDimmedWithoutADisabledPicture) {
    assets.writePng("ok.png", 100, 50);
    Button* button = Button::create("ok.png");
    button->setAnchorPoint(Vec2(0, 0));
    button->setPressedActionEnabled(true);
    button->setBright(false);
    draw(button);
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.quads[0].color, Color4B(128, 128, 128, 255));

    button->setBright(true);
    // A touch can reach the button only once it is in the running scene; the drawing above did
    // without one.
    scene = Scene::create();
    director().runWithScene(scene);
    scene->addChild(button);
    director().getEventDispatcher().dispatchTouchBegan(0, Vec2(50, 25));
    // No frame is stepped between the touch and this draw, so the zoom must apply at once.
    draw(button);
    ASSERT_EQ(renderer.quads.size(), 1u);
    const AffineTransform& t = renderer.quads[0].transform;
    // The zoom is 1.1 about the centre (50, 25): the left edge goes to 50 - 55 = -5 and the lower
    // one to 25 - 27.5 = -2.5. The checks allow a small error, as 1.1 has no exact float value.
    Vec2 low = t.apply(Vec2(0, 0)), high = t.apply(Vec2(100, 50));
    EXPECT_NEAR(low.x, -5.0f, 1e-3f);
    EXPECT_NEAR(low.y, -2.5f, 1e-3f);
    EXPECT_NEAR(high.x, 105.0f, 1e-3f);
    EXPECT_NEAR(high.y, 52.5f, 1e-3f);
    EXPECT_EQ(renderer.quads[0].color, Color4B(255, 255, 255, 255));
    // Ends the touch begun above, so the button is not left pressed at teardown.
    director().getEventDispatcher().dispatchTouchCancelled(0, Vec2(50, 25));
}

TEST_F(WidgetDrawTest, AScrollViewSkipsChildrenWhollyOutsideItsWindow) {
    assets.writePng("row.png", 100, 100);
    ScrollView* scroll = ScrollView::create();
    scroll->setContentSize(Size(300, 300));
    scroll->setInnerContainerSize(Size(300, 1000));  // shown: inner y 700-1000
    for (float y : {850.0f, 100.0f, 690.0f}) {  // in view, far below, straddling the lower edge
        ImageView* row = ImageView::create("row.png");
        row->setPosition(150, y);
        scroll->addChild(row);
    }
    draw(scroll);
    // The row at 690 lies below the window's edge at 700 by its position, yet part of its picture
    // reaches in, so the choice must rest on the whole rectangle. Two quads also mean that the
    // scroll view, which has no background here, adds none of its own.
    EXPECT_EQ(renderer.quads.size(), 2u);
}

}  // namespace
}  // namespace engine::ui
