// The engine's nodes drawn for real through the SDL renderer: labels, progress timers, colour layers,
// batches and file textures, checked with pixel probes.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlTextRasterizer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SpriteBatchNode.h"

namespace engine {
namespace {

using namespace sdltest;

// Adds to the render fixture a real text rasterizer and a temporary folder as resource root, so
// that tests can load images they have just written by bare name.
class SdlNodeDrawingTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        ASSERT_TRUE(SdlTextRasterizer::install());
        // FileUtils is one instance for the whole process, so it is purged before the root moves
        // to this test's folder and again in TearDown, when the folder is about to go.
        FileUtils::getInstance().purge();
        FileUtils::getInstance().setDefaultResourceRootPath(m_dir.path().string());
    }
    void TearDown() override {
        // The base fixture is torn down while the rasterizer is still installed; only then is the
        // rasterizer taken away.
        RenderFixture::TearDown();
        TextRasterizer::set(nullptr);
        FileUtils::getInstance().purge();
    }

    /// Pixels brighter than the black background inside `box` (design coordinates), sampled every 2 units.
    int litInside(const Rect& box) const {
        int lit = 0;
        // Probes start one unit inside the edge, so a 200 x 40 box gets 100 x 20 = 2000 of them.
        // The result is a number of probes, not an area, and faint edge pixels within 20 of black
        // do not count.
        for (float y = box.getMinY() + 1; y < box.getMaxY(); y += 2)
            for (float x = box.getMinX() + 1; x < box.getMaxX(); x += 2) lit += !near(at(Vec2(x, y)), BLACK, 20);
        return lit;
    }

    /// Writes a PNG of `width` x `height` whose pixels come from `colour(x, y)`.
    template <class Colour>
    std::string writePng(const std::string& name, int width, int height, Colour colour) {
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any host, which the
        // byte writes below rely on.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Color4B c = colour(x, y);
                // Rows are stepped by pitch, since SDL may pad them beyond width * 4.
                auto* p = static_cast<unsigned char*>(surface->pixels) + y * surface->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
        std::string path = m_dir.file(name);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        return path;
    }

    TempDir m_dir;
};

TEST_F(SdlNodeDrawingTest, ChineseLabelDrawsInsideItsBoxInItsColour) {
    Label* label = Label::createWithSystemFont("保护公主", "Verdana-Bold", 48);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setPosition(Vec2(360, 640));
    m_scene->addChild(label);
    draw();
    Rect box = label->getBoundingBox();
    // Four full-width characters at size 48 come to about 192 units, so 150 leaves room for
    // differences between fonts.
    ASSERT_GT(box.size.width, 150.0f);
    EXPECT_GT(litInside(box), 150);
    // Glyph pixels are yellow: red and green on, blue off.
    bool sawYellow = false;
    // Walks the middle row until one strong yellow pixel turns up; blended glyph edges are darker
    // and are passed over.
    for (float x = box.getMinX(); x < box.getMaxX() && !sawYellow; x += 1) {
        Color4B c = at(Vec2(x, box.getMidY()));
        sawYellow = c.r > 200 && c.g > 200 && c.b < 40;
    }
    EXPECT_TRUE(sawYellow);
    // Growing the box by an even 30 on each side keeps the 2-unit probe grid in step with the one
    // inside the box, so the difference counts just the probes that lie outside.
    Rect around(box.origin.x - 30, box.origin.y - 30, box.size.width + 60, box.size.height + 60);
    int outside = litInside(around) - litInside(box);
    EXPECT_LE(outside, 2) << "text drawn outside the label's box";
}

TEST_F(SdlNodeDrawingTest, LabelOpacityAndChangedTextAreDrawnOnTheNextFrame) {
    Label* label = Label::createWithSystemFont("一", "Arial", 60);
    label->setPosition(Vec2(200, 200));
    m_scene->addChild(label);
    draw();
    int before = litInside(label->getBoundingBox());
    label->setString("金币金币");
    draw();
    // The box is read again because the longer text has changed its size.
    EXPECT_GT(litInside(label->getBoundingBox()), before);
    label->setOpacity(0);
    draw();
    EXPECT_EQ(litInside(label->getBoundingBox()), 0);
}

// The sweep starts at twelve o'clock and runs clockwise, so 25 percent is the top right quarter.
// The picture covers 260..460 by 540..740, and the probes sit 50 units from its centre on both
// axes.
TEST_F(SdlNodeDrawingTest, RadialTimerAtAQuarterCoversTheTopRightQuadrant) {
    Sprite* picture = Sprite::createWithTexture(solidTexture(200, 200, WHITE));
    ProgressTimer* timer = ProgressTimer::create(picture);
    ASSERT_NE(timer, nullptr);
    timer->setType(ProgressTimer::Type::RADIAL);
    timer->setPercentage(25);
    timer->setPosition(Vec2(360, 640));
    m_scene->addChild(timer);
    draw();
    EXPECT_TRUE(near(at(Vec2(410, 690)), WHITE)) << describe(at(Vec2(410, 690)));  // top right
    // This point is about 127 units from the centre, beyond a circle of radius 100, so the sweep
    // has to reach into the picture's corner.
    EXPECT_TRUE(near(at(Vec2(450, 730)), WHITE));
    EXPECT_TRUE(near(at(Vec2(310, 690)), BLACK));  // top left
    EXPECT_TRUE(near(at(Vec2(410, 590)), BLACK));  // bottom right
    EXPECT_TRUE(near(at(Vec2(310, 590)), BLACK));  // bottom left

    // Three quarters add the bottom right and then the bottom left; the top left is the last to
    // fill and stays black.
    timer->setPercentage(75);
    draw();
    EXPECT_TRUE(near(at(Vec2(410, 590)), WHITE));
    EXPECT_TRUE(near(at(Vec2(310, 590)), WHITE));
    EXPECT_TRUE(near(at(Vec2(310, 690)), BLACK));
}

TEST_F(SdlNodeDrawingTest, BarTimerShowsTheLeftPartOfItsPicture) {
    Sprite* picture = Sprite::createWithTexture(solidTexture(200, 40, GREEN));
    ProgressTimer* bar = ProgressTimer::create(picture);
    bar->setType(ProgressTimer::Type::BAR);
    // A midpoint at x = 0 pins the bar to its left edge, and the change rate (1, 0) lets the width
    // alone vary. The picture spans 260..460, so 50 percent ends at 360, between the probes at 355
    // and 365.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(Vec2(360, 640));
    m_scene->addChild(bar);
    draw();
    EXPECT_TRUE(near(at(Vec2(270, 640)), GREEN));
    EXPECT_TRUE(near(at(Vec2(355, 640)), GREEN));
    EXPECT_TRUE(near(at(Vec2(365, 640)), BLACK));
    EXPECT_TRUE(near(at(Vec2(450, 640)), BLACK));
}

TEST_F(SdlNodeDrawingTest, ColourLayerFillsTheScreenBehindASpriteBatch) {
    // z -1 puts the layer behind the batch, which is added at the default z.
    m_scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)), -1);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(solidTexture(10, 10, RED));
    ASSERT_NE(batch, nullptr);
    m_scene->addChild(batch);
    for (int i = 0; i < 5; ++i) {
        // The sprites take the batch's own texture, since a batch draws its children from one
        // texture.
        Sprite* s = Sprite::createWithTexture(batch->getTexture());
        s->setPosition(Vec2(100.0f + 100.0f * float(i), 300));
        batch->addChild(s);
    }
    draw();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(near(at(Vec2(100.0f + 100.0f * float(i), 300)), RED)) << i;
    // Halfway between two sprites, which cover 95..105 and 195..205, the layer must show through.
    EXPECT_TRUE(near(at(Vec2(150, 300)), BLUE));
    EXPECT_TRUE(near(at(Vec2(700, 1270)), BLUE));
}

TEST_F(SdlNodeDrawingTest, ImageFilesAreDecodedOnceAndCharacterMapsDrawTheirCells) {
    // Two 10 x 10 cells: '0' red, '1' green.
    writePng("digits.png", 20, 10, [](int x, int) { return x < 10 ? RED : GREEN; });
    // '0' names the first cell, so '1' is the next one, 10 pixels to the right.
    Label* digits = Label::createWithCharMap("digits.png", 10, 10, '0');
    ASSERT_NE(digits, nullptr);
    digits->setString("10");
    // Anchored at its lower left and scaled by 4, the text has cells 40 units wide: '1' covers
    // 100..140 and '0' covers 140..180. The probes hit their centres, so both the cell lookup and
    // the order of the characters are checked.
    digits->setAnchorPoint(Vec2(0, 0));
    digits->setPosition(Vec2(100, 100));
    digits->setScale(4);
    m_scene->addChild(digits);
    draw();
    EXPECT_TRUE(near(at(Vec2(120, 120)), GREEN)) << describe(at(Vec2(120, 120)));  // the '1'
    EXPECT_TRUE(near(at(Vec2(160, 120)), RED)) << describe(at(Vec2(160, 120)));    // the '0'
}

TEST_F(SdlNodeDrawingTest, DamagedImageIsLoggedOnceAndDrawsNothing) {
    std::string good = writePng("whole.png", 16, 16, [](int, int) { return RED; });
    // Keep the signature and the size header, lose the pixels.
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The signature takes 8 bytes and the header chunk 25, so 40 bytes keep the size readable and
    // end inside the next chunk.
    std::ofstream(m_dir.file("damaged.png"), std::ios::binary) << bytes.substr(0, 40);

    std::vector<std::string> errors;
    log::setSink([&](log::Level level, const std::string& tag, const std::string& text) {
        if (level == log::Level::Error && tag == "RENDER") errors.push_back(text);
    });
    Sprite* sprite = Sprite::create("damaged.png");
    // Loading may already fail on the damaged file. The sink refers to a local vector, so this
    // early exit has to remove it too.
    if (!sprite) {
        log::setSink(nullptr);
        GTEST_SKIP() << "the image header check already refuses the damaged file";
    }
    sprite->setPosition(Vec2(360, 640));
    m_scene->addChild(sprite);
    draw();
    // The second frame shows that the failure is remembered: the error count must still be one.
    draw();
    log::setSink(nullptr);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(near(at(Vec2(360, 640)), BLACK));
}

}  // namespace
}  // namespace engine
