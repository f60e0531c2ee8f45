#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "SdlTestSupport.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using namespace sdltest;

class SdlRendererTest : public RenderFixture {};

/// A 40 x 40 picture whose top-left quarter is red and the rest blue: shows where a corner went.
Texture2D* cornerTexture() {
    const int side = 40;
    std::vector<unsigned char> pixels(side * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            unsigned char* p = &pixels[size_t(y * side + x) * 4];
            bool topLeft = x < side / 2 && y < side / 2;
            p[0] = topLeft ? 255 : 0;
            p[2] = topLeft ? 0 : 255;
            p[3] = 255;
        }
    }
    return Texture2D::createWithPixels(side, side, std::move(pixels));
}

TEST_F(SdlRendererTest, SpriteCentreShowsItsColourAndNothingSpillsAround) {
    addSprite(RED, Size(100, 60), Vec2(200, 300));
    draw();
    EXPECT_TRUE(near(at(Vec2(200, 300)), RED)) << describe(at(Vec2(200, 300)));
    EXPECT_TRUE(near(at(Vec2(152, 328)), RED));   // just inside the corners
    EXPECT_TRUE(near(at(Vec2(248, 272)), RED));
    EXPECT_TRUE(near(at(Vec2(255, 300)), BLACK));  // just outside
    EXPECT_TRUE(near(at(Vec2(200, 335)), BLACK));
}

struct CornerCase {
    const char* name;
    float rotation;
    bool flipX;
    bool flipY;
    Vec2 redCorner;  ///< which corner of the box shows red, as (-1|1, -1|1), y up
};

class SdlRendererCornerTest : public RenderFixture, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(SdlRendererCornerTest, PictureCornerLandsWhereTheTransformPutsIt) {
    const CornerCase& c = GetParam();
    Sprite* sprite = Sprite::createWithTexture(cornerTexture());
    sprite->setScale(4.0f);  // 160 x 160 on screen
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    sprite->setPosition(Vec2(360, 640));
    m_scene->addChild(sprite);
    draw();
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            Vec2 probe(360 + sx * 40, 640 + sy * 40);
            bool red = sx == c.redCorner.x && sy == c.redCorner.y;
            EXPECT_TRUE(near(at(probe), red ? RED : BLUE))
                << c.name << ": corner (" << sx << "," << sy << ") is " << describe(at(probe));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Transforms, SdlRendererCornerTest,
                         ::testing::Values(CornerCase{"upright", 0, false, false, Vec2(-1, 1)},
                                           CornerCase{"quarter turn clockwise", 90, false, false, Vec2(1, 1)},
                                           CornerCase{"half turn", 180, false, false, Vec2(1, -1)},
                                           CornerCase{"three quarters", 270, false, false, Vec2(-1, -1)},
                                           CornerCase{"flipped across", 0, true, false, Vec2(1, 1)},
                                           CornerCase{"flipped upside down", 0, false, true, Vec2(-1, -1)}),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.name;
                             for (char& ch : name) if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(SdlRendererTest, SpriteTurnedByAnOddAngleCoversItsRotatedBoxOnly) {
    // A 200 x 20 bar turned 45 degrees clockwise runs from top left to bottom right.
    Sprite* bar = addSprite(RED, Size(200, 20), Vec2(360, 640));
    bar->setRotation(45);
    draw();
    EXPECT_TRUE(near(at(Vec2(360, 640)), RED));
    EXPECT_TRUE(near(at(Vec2(360 + 60, 640 - 60)), RED));  // along the bar, down and right
    EXPECT_TRUE(near(at(Vec2(360 - 60, 640 + 60)), RED));
    EXPECT_TRUE(near(at(Vec2(360 + 60, 640 + 60)), BLACK));  // the other diagonal stays clear
    EXPECT_TRUE(near(at(Vec2(360 + 90, 640)), BLACK));       // where the upright bar would be
}

TEST_F(SdlRendererTest, OnePixelLineSurvivesATurnInsideATurnedParent) {
    // A balloon string: one column of a wider picture. Sizes that come out a hair under a whole pixel
    // must not lose that column.
    const int w = 56, h = 84;
    std::vector<unsigned char> pixels(size_t(w * h * 4), 0);
    for (int y = 0; y < h; ++y) {
        unsigned char* p = &pixels[size_t(y * w + 28) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
    }
    for (float degrees : {4.0f, 8.0f, 12.0f}) {
        m_scene->removeAllChildren();
        Node* parent = Node::create();
        parent->setPosition(Vec2(360, 640));
        parent->setRotation(degrees);
        m_scene->addChild(parent);
        Sprite* string = Sprite::createWithTexture(Texture2D::createWithPixels(w, h, pixels));
        string->setPosition(Vec2(0, 80));
        parent->addChild(string);
        draw();
        float radians = degrees * 3.14159265f / 180.0f;
        Vec2 along(std::sin(radians), std::cos(radians));  // "up" turned clockwise
        int lit = 0, probes = 0;
        for (float t = -36; t <= 36; t += 6, ++probes) {
            Vec2 p = Vec2(360, 640) + along * (80 + t);
            bool any = false;
            for (float dx = -1.5f; dx <= 1.5f && !any; dx += 0.5f) any = at(Vec2(p.x + dx, p.y)).r > 100;
            lit += any;
        }
        EXPECT_GE(lit, probes - 1) << "at " << degrees << " degrees";
    }
}

TEST_F(SdlRendererTest, SkewedSpriteUnderAStretchedParentKeepsItsShape) {
    // Rotated inside a parent stretched on x only: the result is a skewed quad, not a rectangle.
    Node* stretched = Node::create();
    stretched->setScale(3.0f, 1.0f);
    stretched->setPosition(Vec2(360, 640));
    m_scene->addChild(stretched);
    Sprite* square = addSprite(GREEN, Size(60, 60), Vec2(0, 0), 0, stretched);
    square->setRotation(45);
    draw();
    EXPECT_TRUE(near(at(Vec2(360, 640)), GREEN));
    EXPECT_TRUE(near(at(Vec2(360 + 110, 640)), GREEN));  // the diamond is 3 times wider than tall
    EXPECT_TRUE(near(at(Vec2(360, 640 + 38)), GREEN));
    EXPECT_TRUE(near(at(Vec2(360, 640 + 48)), BLACK));
    EXPECT_TRUE(near(at(Vec2(360 + 100, 640 + 30)), BLACK));
}

TEST_F(SdlRendererTest, ParentOpacityAndColourCascadeIntoTheChild) {
    Node* parent = Node::create();
    parent->setOpacity(128);
    m_scene->addChild(parent);
    Sprite* child = addSprite(WHITE, Size(50, 50), Vec2(100, 100), 0, parent);
    draw();
    Color4B halfWhite = at(Vec2(100, 100));
    EXPECT_TRUE(near(halfWhite, Color4B(128, 128, 128, 255), 4)) << describe(halfWhite);

    child->setColor(Color3B(0, 255, 0));
    parent->setOpacity(255);
    draw();
    EXPECT_TRUE(near(at(Vec2(100, 100)), GREEN)) << describe(at(Vec2(100, 100)));
}

TEST_F(SdlRendererTest, HigherZDrawsOnTopAndEqualZKeepsTheOrderOfAdding) {
    addSprite(RED, Size(100, 100), Vec2(200, 200), 2);
    addSprite(BLUE, Size(100, 100), Vec2(220, 220), 1);  // added later, but behind
    addSprite(GREEN, Size(100, 100), Vec2(500, 500), 0);
    addSprite(BLUE, Size(100, 100), Vec2(520, 520), 0);  // same z, added later: in front
    draw();
    EXPECT_TRUE(near(at(Vec2(230, 230)), RED));
    EXPECT_TRUE(near(at(Vec2(530, 530)), BLUE));
}

TEST_F(SdlRendererTest, ChangedPixelsAreUploadedAgainAndSharedTexturesDrawAlike) {
    Texture2D* texture = solidTexture(20, 20, RED);
    Sprite* a = Sprite::createWithTexture(texture);
    Sprite* b = Sprite::createWithTexture(texture);
    a->setPosition(Vec2(100, 100));
    b->setPosition(Vec2(300, 100));
    m_scene->addChild(a);
    m_scene->addChild(b);
    draw();
    EXPECT_TRUE(near(at(Vec2(100, 100)), RED));
    EXPECT_TRUE(near(at(Vec2(300, 100)), RED));

    std::vector<unsigned char> green(20 * 20 * 4, 0);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    texture->updatePixels(20, 20, std::move(green));
    draw();
    EXPECT_TRUE(near(at(Vec2(100, 100)), GREEN));
    EXPECT_TRUE(near(at(Vec2(300, 100)), GREEN));
}

TEST_F(SdlRendererTest, AStretchedPictureLooksTheSameInEveryFrameAndShowsItsNewPixels) {
    // From the second frame on, a picture drawn stretched and tinted the same way comes from a kept
    // copy: it must look as the first frame's stretch did, faded and tinted alike, and follow a changed
    // tint or changed pixels at once.
    Sprite* sprite = Sprite::createWithTexture(cornerTexture());
    sprite->setPosition(Vec2(300, 400));
    sprite->setScale(3.0f);
    sprite->setOpacity(128);
    sprite->setColor(Color3B(255, 255, 0));
    m_scene->addChild(sprite);
    const Vec2 red(260, 440), blue(340, 360);  // in the red quarter and in the blue rest
    draw();
    const Color4B firstRed = at(red), firstBlue = at(blue);
    EXPECT_TRUE(near(firstRed, Color4B(128, 0, 0, 255))) << describe(firstRed);
    EXPECT_TRUE(near(firstBlue, Color4B(0, 0, 0, 255))) << describe(firstBlue);  // yellow tint takes the blue
    for (int frame = 0; frame < 3; ++frame) {
        draw();
        EXPECT_TRUE(near(at(red), firstRed)) << "frame " << frame << ": " << describe(at(red));
        EXPECT_TRUE(near(at(blue), firstBlue)) << "frame " << frame;
    }
    // A new tint on the same pixels is not the kept copy's.
    sprite->setColor(Color3B(255, 255, 255));
    for (int frame = 0; frame < 2; ++frame) {
        draw();
        EXPECT_TRUE(near(at(blue), Color4B(0, 0, 128, 255))) << "frame " << frame << ": " << describe(at(blue));
    }

    std::vector<unsigned char> green(40 * 40 * 4, 0);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    sprite->getTexture()->updatePixels(40, 40, std::move(green));
    sprite->setOpacity(255);
    draw();
    EXPECT_TRUE(near(at(red), GREEN)) << describe(at(red));
    EXPECT_TRUE(near(at(blue), GREEN)) << describe(at(blue));
}

TEST_F(SdlRendererTest, TexturesOutliveTheRendererThatDrewThem) {
    Sprite* sprite = addSprite(RED, Size(30, 30), Vec2(100, 100));
    sprite->retain();
    draw();
    // A second renderer after the first is gone must upload the texture afresh, not reuse a dead one.
    m_renderer = SdlRenderer::createOffscreen(720, 1280);
    draw();
    EXPECT_TRUE(near(at(Vec2(100, 100)), RED));
    sprite->release();
}

TEST_F(SdlRendererTest, TranslucentPixelsBlendWithWhatIsBehind) {
    addSprite(BLUE, Size(100, 100), Vec2(200, 200));
    addSprite(Color4B(255, 0, 0, 128), Size(100, 100), Vec2(200, 200));
    draw();
    Color4B mixed = at(Vec2(200, 200));
    EXPECT_TRUE(near(mixed, Color4B(128, 0, 127, 255), 4)) << describe(mixed);
}

TEST_F(SdlRendererTest, TrianglesDrawInNodeSpaceWithTheirVertexColours) {
    std::vector<Vertex> triangle = {
        {Vec2(0, 0), Vec2(), Color4B(0, 255, 0, 255)},
        {Vec2(200, 0), Vec2(), Color4B(0, 255, 0, 255)},
        {Vec2(0, 200), Vec2(), Color4B(0, 255, 0, 255)},
    };
    AffineTransform moved{1, 0, 0, 1, 100, 100};
    m_renderer->beginFrame(BLACK);
    m_renderer->drawTriangles(nullptr, triangle, moved);
    EXPECT_TRUE(near(at(Vec2(130, 130)), GREEN));
    EXPECT_TRUE(near(at(Vec2(280, 280)), BLACK));  // beyond the hypotenuse
    EXPECT_TRUE(near(at(Vec2(90, 130)), BLACK));
}

TEST_F(SdlRendererTest, ScreenshotHoldsTheDrawnPixels) {
    addSprite(GREEN, Size(100, 100), Vec2(360, 640));
    draw();
    TempDir dir;
    ASSERT_TRUE(m_renderer->saveScreenshot(dir.file("shot.png")));
    SDL_Surface* loaded = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 720);
    EXPECT_EQ(loaded->h, 1280);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* centre = static_cast<const unsigned char*>(rgba->pixels) + 640 * rgba->pitch + 360 * 4;
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    EXPECT_FALSE(m_renderer->saveScreenshot(dir.file("no/such/folder/shot.png")));
}

// The design area is 720 x 1280. A 1080 x 1920 phone shows it whole at 1.5 pixels per unit; a square
// 1000 x 1000 window is covered by scaling to its width, so the top and bottom of the design are cut off.
class SdlRendererNoBorderTest : public RenderFixture {
protected:
    void SetUp() override {}
};

TEST_F(SdlRendererNoBorderTest, TallPhoneFrameShowsTheWholeDesignScaledUp) {
    setUpFrame(Size(1080, 1920));
    addSprite(RED, Size(20, 20), Vec2(10, 10));
    addSprite(GREEN, Size(20, 20), Vec2(360, 640));
    addSprite(BLUE, Size(20, 20), Vec2(710, 1270));
    draw();
    EXPECT_TRUE(near(m_renderer->readPixel(5, 1914), RED));      // bottom left corner
    EXPECT_TRUE(near(m_renderer->readPixel(540, 960), GREEN));   // centre
    EXPECT_TRUE(near(m_renderer->readPixel(1074, 5), BLUE));     // top right corner
    EXPECT_TRUE(near(m_renderer->readPixel(540, 990), BLACK));   // beyond the 30-pixel centre square
}

TEST_F(SdlRendererNoBorderTest, SquareFrameCutsOffTheTopAndBottomOfTheDesign) {
    setUpFrame(Size(1000, 1000));
    // Scale 1000 / 720: the design's 1280 units become 1778 pixels, 389 of them cut at each end, so
    // only design heights 280..1000 are on screen.
    addSprite(GREEN, Size(20, 20), Vec2(360, 640));
    addSprite(RED, Size(20, 20), Vec2(360, 990));   // just inside the top edge
    addSprite(BLUE, Size(20, 20), Vec2(360, 1100));  // cut off
    draw();
    EXPECT_TRUE(near(m_renderer->readPixel(500, 500), GREEN));
    EXPECT_TRUE(near(m_renderer->readPixel(500, 10), RED)) << describe(m_renderer->readPixel(500, 10));
    for (int x = 0; x < 1000; x += 50) {
        for (int y = 0; y < 1000; y += 50) {
            Color4B c = m_renderer->readPixel(x, y);
            EXPECT_NE(c.b, 255) << "the cut-off sprite shows at " << x << "," << y;
        }
    }
    Vec2 topLeft = m_renderer->getDesignToOutput().apply(Vec2(0, 1000));
    EXPECT_NEAR(topLeft.x, 0.0f, 0.5f);
    EXPECT_NEAR(topLeft.y, 0.0f, 0.5f);
}

TEST_F(SdlRendererNoBorderTest, AWindowThatShowsTheWholeAreaFillsItsMarginsAndDrawsNothingThere) {
    setUpFrame(Size(800, 800));
    Director::getInstance()->getOpenGLView()->setShowsWholeDesignArea(true);
    // Scale 800 / 1280: the design is 450 pixels wide, centred, with 175-pixel margins at each side.
    addSprite(GREEN, Size(40, 40), Vec2(20, 640));    // at the left edge of the design
    addSprite(RED, Size(400, 40), Vec2(-100, 320));   // mostly off the design, into the left margin
    addSprite(BLUE, Size(40, 40), Vec2(800, 1000));   // wholly off it, right
    draw();
    const Color4B margin = SdlRenderer::MARGIN_COLOR;
    EXPECT_TRUE(near(m_renderer->readPixel(187, 400), GREEN)) << describe(m_renderer->readPixel(187, 400));
    EXPECT_TRUE(near(m_renderer->readPixel(177, 600), RED)) << "the part on the design shows";
    EXPECT_TRUE(near(m_renderer->readPixel(400, 100), BLACK)) << "the design's own background";
    for (int y = 0; y < 800; y += 20) {
        for (int x : {0, 60, 120, 170, 630, 700, 799}) {
            EXPECT_TRUE(near(m_renderer->readPixel(x, y), margin)) << x << "," << y << ": " << describe(m_renderer->readPixel(x, y));
        }
    }
    Vec2 topLeft = m_renderer->getDesignToOutput().apply(Vec2(0, 1280));
    EXPECT_NEAR(topLeft.x, 175.0f, 0.5f);
    EXPECT_NEAR(topLeft.y, 0.0f, 0.5f);
}

}  // namespace
}  // namespace engine
