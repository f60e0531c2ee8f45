/*
 * Checks how a view maps a frame measured in pixels, y running down from the top left, onto a 720
 * by 1280 design area whose y runs up from the bottom left. Each mapping test creates a view with
 * a fixed frame size, sets the design size and policy, then compares scale, visible area and point
 * conversion with figures worked out by hand. The last two tests cover what surrounds the mapping:
 * the factory behind `create`, and the director passing on the figures of the view it was given.
 */
#include "engine/base/GLView.h"

#include <gtest/gtest.h>

#include "support/EngineTestFixture.h"

namespace engine {
namespace {

class GLViewTest : public testing::EngineTestFixture {};

// Compares each axis within 0.01, which leaves room for float rounding in the scaling. Both checks
// are non-fatal, so a failure on x still lets y be reported.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

// NO_BORDER takes the larger of the two frame-to-design ratios. For 1080x2400 these are 1.5 and
// 1.875, so 1.875 wins: 1080 / 1.875 = 576 units stay visible across, and the lost 144 are split
// evenly, which puts the visible origin at x 72.
TEST_F(GLViewTest, NoBorderCoversTheScreenWithOneScaleAndCutsTheRestOff) {
    struct Case {
        const char* what;
        Size frame;
        // Frame pixels per design unit, the same on both axes.
        float scale;
        Size visible;
        // Lower left corner of the visible part, in design units.
        Vec2 origin;
    };
    const Case cases[] = {
        {"the design size itself", {720, 1280}, 1, {720, 1280}, {0, 0}},
        {"same shape, larger", {1080, 1920}, 1.5f, {720, 1280}, {0, 0}},
        {"a taller phone: the sides are cut", {1080, 2400}, 1.875f, {576, 1280}, {72, 0}},
        {"a wider screen: top and bottom are cut", {1440, 1280}, 2, {720, 640}, {0, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLView* view = GLView::createWithFrameSize("test", c.frame);
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-2f);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-2f);
        expectNear(view->getVisibleOrigin(), c.origin);

        // The frame's top left pixel is the top left of the visible part; its bottom right the other corner.
        expectNear(view->frameToDesign(Vec2(0, 0)), Vec2(c.origin.x, c.origin.y + c.visible.height));
        expectNear(view->frameToDesign(Vec2(c.frame.width, c.frame.height)), Vec2(c.origin.x + c.visible.width, c.origin.y));
        // The cut is equal on opposite sides, so the centres coincide in every case.
        expectNear(view->frameToDesign(Vec2(c.frame.width / 2, c.frame.height / 2)), Vec2(360, 640));
        // The round trip must also hold for points that are cut off: on the 1080x2400 frame,
        // design (0, 0) lies at pixel x (0 - 72) * 1.875 = -135, so neither conversion may clamp
        // to the frame.
        for (Vec2 design : {Vec2(0, 0), Vec2(100, 1200), Vec2(719, 3)}) {
            expectNear(view->frameToDesign(view->designToFrame(design)), design);
        }
    }
}

// EXACT_FIT scales each axis by its own ratio, so nothing is cut and no bar appears, at the price
// of distortion. SHOW_ALL uses the smaller ratio for both axes.
TEST_F(GLViewTest, ExactFitStretchesAndShowAllLeavesBars) {
    GLView* view = GLView::createWithFrameSize("test", Size(1080, 2400));
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::EXACT_FIT);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 1.875f);
    // The bottom left pixel has the largest frame y yet maps to design y 0, which pins down the
    // flip between the two systems.
    expectNear(view->frameToDesign(Vec2(0, 2400)), Vec2(0, 0));
    EXPECT_EQ(view->getVisibleSize(), Size(720, 1280));

    // Setting a policy again on the same view has to replace the earlier scales, not build on
    // them.
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 1.5f);
    // 1920 design pixels tall in a 2400 frame: 240 pixel bars above and below.
    expectNear(view->designToFrame(Vec2(0, 1280)), Vec2(0, 240));
    expectNear(view->frameToDesign(Vec2(540, 2400 - 240)), Vec2(360, 0));
    EXPECT_EQ(view->getVisibleOrigin(), Vec2(0, 0));
}

// With whole-area display on, a NO_BORDER request takes effect as SHOW_ALL. In the 800x800 window
// the ratios are 1.11 and 0.625; the smaller makes the area 720 * 0.625 = 450 pixels wide, leaving
// (800 - 450) / 2 = 175 on either side.
TEST_F(GLViewTest, AScreenThatShowsTheWholeAreaTurnsNoBorderIntoMarginsOfAnyShape) {
    struct Case {
        const char* what;
        Size frame;
        float scale;
        Rect area;      ///< frame pixels the design area covers
        Vec2 margin;    ///< a frame pixel beside it, or (-1, -1) when there is none
    };
    const Case cases[] = {
        {"a square window: bars left and right", {800, 800}, 0.625f, {175, 0, 450, 800}, {100, 400}},
        {"a landscape window", {1280, 720}, 0.5625f, {437.5f, 0, 405, 720}, {1200, 10}},
        {"a tall window: bars above and below", {720, 1600}, 1, {0, 160, 720, 1280}, {360, 100}},
        {"the design's own shape: no margins", {1080, 1920}, 1.5f, {0, 0, 1080, 1920}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLView* view = GLView::createWithFrameSize("window", c.frame);
        view->setShowsWholeDesignArea(true);
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        // The view keeps the policy that was asked for apart from the one in effect.
        EXPECT_EQ(view->getRequestedPolicy(), ResolutionPolicy::NO_BORDER);
        EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
        EXPECT_EQ(view->getVisibleSize(), Size(720, 1280)) << "nothing of the design is cut";
        const Rect area = view->getDesignAreaInFrame();
        EXPECT_NEAR(area.getMinX(), c.area.getMinX(), 1e-2f);
        EXPECT_NEAR(area.getMinY(), c.area.getMinY(), 1e-2f);
        EXPECT_NEAR(area.size.width, c.area.size.width, 1e-2f);
        EXPECT_NEAR(area.size.height, c.area.size.height, 1e-2f);
        // The area's corners are the design's corners; the frame's centre is the design's.
        expectNear(view->frameToDesign(Vec2(c.area.getMinX(), c.area.getMinY())), Vec2(0, 1280));
        expectNear(view->frameToDesign(Vec2(c.area.getMaxX(), c.area.getMaxY())), Vec2(720, 0));
        expectNear(view->frameToDesign(Vec2(c.frame.width / 2, c.frame.height / 2)), Vec2(360, 640));
        // One pixel inside the corner, so the check does not depend on whether the edge itself
        // counts.
        EXPECT_TRUE(view->showsDesignAreaAt(Vec2(c.area.getMinX() + 1, c.area.getMinY() + 1)));
        // A negative x marks the case without margins, where there is no outside point to test.
        if (c.margin.x >= 0) {
            EXPECT_FALSE(view->showsDesignAreaAt(c.margin)) << "a point in the margin is off the game's screen";
            const Vec2 design = view->frameToDesign(c.margin);
            // Points in the margin convert to coordinates beyond the design area instead of being
            // pulled to its edge: pixel x 100 in the square window gives (100 - 175) / 0.625 =
            // -120.
            EXPECT_TRUE(design.x < 0 || design.x > 720 || design.y < 0 || design.y > 1280) << design.x << "," << design.y;
        }
    }

    // A phone keeps the game's policy: a 20:9 screen cuts 72 units off each side and has no margin.
    GLView* phone = GLView::createWithFrameSize("phone", Size(1080, 2400));
    phone->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(phone->getResolutionPolicy(), ResolutionPolicy::NO_BORDER);
    EXPECT_TRUE(phone->showsDesignAreaAt(Vec2(0, 0)));
    expectNear(phone->frameToDesign(Vec2(0, 0)), Vec2(72, 1280));
    // The choice can be made before or after the game asks for its policy.
    phone->setShowsWholeDesignArea(true);
    // The switch applies at once, with no second call to `setDesignResolutionSize`.
    EXPECT_EQ(phone->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);
    expectNear(phone->frameToDesign(Vec2(0, 240)), Vec2(0, 1280));
}

TEST_F(GLViewTest, CreateUsesTheInstalledFactoryOrAHeadlessPortraitFrame) {
    GLView* headless = GLView::create("Brakkmarch");
    EXPECT_EQ(headless->getViewName(), "Brakkmarch");
    EXPECT_EQ(headless->getFrameSize(), Size(720, 1280));

    // The factory builds its view with `createWithFrameSize`, and the suffix and larger frame show
    // that `create` returned this view and not the headless default.
    GLView::setFactory([](const std::string& name) {
        return GLView::createWithFrameSize(name + " window", Size(1080, 1920));
    });
    GLView* made = GLView::create("Brakkmarch");
    // The factory is static and outlives this call, so it is cleared here; the last check relies
    // on null bringing back the 720x1280 default.
    GLView::setFactory(nullptr);
    EXPECT_EQ(made->getViewName(), "Brakkmarch window");
    EXPECT_EQ(made->getFrameSize(), Size(1080, 1920));
    EXPECT_EQ(GLView::create("again")->getFrameSize(), Size(720, 1280));
}

// Uses the tall phone frame because its visible area differs from the design size, so a director
// that mixed up the two would fail.
TEST_F(GLViewTest, DirectorReportsTheViewsDesignAndVisibleArea) {
    GLView* view = GLView::createWithFrameSize("phone", Size(1080, 2400));
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    director().setOpenGLView(view);
    EXPECT_EQ(director().getOpenGLView(), view);
    EXPECT_EQ(director().getWinSize(), Size(720, 1280));
    EXPECT_NEAR(director().getVisibleSize().width, 576, 1e-2f);
    expectNear(director().getVisibleOrigin(), Vec2(72, 0));
}

}  // namespace
}  // namespace engine
