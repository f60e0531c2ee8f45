/*
 * Checks that sprites get their size, texture and drawn quad right, whether they come from an
 * image file, an atlas frame or a batch node's texture. Images and atlas lists are written to the
 * fixture's temporary files, some of them damaged on purpose, and then loaded through the same
 * calls a game would use. Failures must give null or false together with one logged error.
 * Textures, frames and search paths live in shared singletons, so what a test leaves in them can
 * reach the next one.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/LogCapture.h"
#include "support/ActionTestFixture.h"
#include "support/RecordingRenderer.h"

namespace engine {
namespace {

using testing::RecordingRenderer;

class SpriteTest : public testing::ActionTestFixture {};

TEST_F(SpriteTest, SpriteTakesItsSizeFromThePngHeader) {
    std::string path = writePng("orc.png", 37, 53);
    Sprite* sprite = Sprite::create(path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(37, 53));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 37, 53));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance().addImage(path)) << "images load once and are shared";

    // With a rectangle given, the content size is that of the rectangle and not of the 37 x 53
    // image.
    Sprite* part = Sprite::create(path, Rect(5, 6, 10, 12));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(10, 12));
}

TEST_F(SpriteTest, SpriteIsFoundThroughTheSearchPaths) {
    writePng("pictures/balloon.png", 8, 9);
    FileUtils::getInstance().addSearchPath(m_files.str() + "/pictures");
    Sprite* sprite = Sprite::create("balloon.png");
    // The purge comes before the assertion because a failed ASSERT_NE returns from the test at
    // once, which would leave the shared FileUtils as this test set it up.
    FileUtils::getInstance().purge();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 9));
}

TEST_F(SpriteTest, MissingOrDamagedImageGivesNullAndOneErrorLine) {
    testing::LogCapture logs;
    EXPECT_EQ(Sprite::create(m_files.str() + "/nothing.png"), nullptr);
    EXPECT_EQ(logs.errors("TEXTURE").size(), 1u);

    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string png = testing::solidPng(4, 4);
    std::string hugePng = png;
    // In a PNG the width follows the 8 byte signature and the 4 byte length and type of the first
    // chunk, so byte 16 is its highest byte.
    hugePng[16] = 0x7f;  // width over two thousand million
    // The cut file stops after byte 19, where the width is complete and the height is missing. The
    // JPEG holds just its start and end markers, with no frame header to take a size from.
    const std::vector<Case> cases = {
        {"text.png", "this is not an image"},
        {"empty.png", ""},
        {"cut.png", png.substr(0, 20)},
        {"huge.png", hugePng},
        {"zero.jpg", std::string("\xFF\xD8\xFF\xD9", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing here makes the count below belong to this one case, so a silent failure can't
        // hide behind a second line from another.
        logs.clear();
        EXPECT_EQ(Sprite::create(m_files.write(c.name, c.bytes)), nullptr);
        EXPECT_EQ(logs.errors("TEXTURE").size(), 1u);
    }
}

// The length is passed explicitly because the data contains zero bytes; built from the literal
// alone, the string would end at the first of them. The frame header stores height before width,
// so 00 C8 is 200 and 01 2C is 300.
TEST_F(SpriteTest, JpegSizeIsReadFromItsFrameHeader) {
    // Start of image, an APP0 segment to skip, then a baseline frame header of 300 x 200.
    std::string jpeg("\xFF\xD8"
                     "\xFF\xE0\x00\x06JFIF"
                     "\xFF\xC0\x00\x0B\x08\x00\xC8\x01\x2C\x01\x01\x11\x00"
                     "\xFF\xD9",
                     2 + 8 + 13 + 2);
    Sprite* sprite = Sprite::create(m_files.write("photo.jpg", jpeg));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(300, 200));
}

TEST_F(SpriteTest, DrawShowsItsTextureRectangleInDisplayedColourAndOpacity) {
    Sprite* sprite = Sprite::create(writePng("gem.png", 20, 10), Rect(2, 0, 16, 10));
    ASSERT_NE(sprite, nullptr);
    Node* parent = addToScene(Node::create());
    // The sprite keeps its own full opacity, so the 128 expected in the quad's alpha comes from
    // the parent.
    parent->setOpacity(128);
    parent->addChild(sprite);
    sprite->setColor(Color3B(255, 0, 0));
    sprite->setFlippedX(true);
    sprite->setPosition(100.0f, 50.0f);

    RecordingRenderer renderer;
    director().drawScene(renderer);
    ASSERT_EQ(renderer.quads.size(), 1u);
    const auto& quad = renderer.quads[0];
    EXPECT_EQ(quad.texture, sprite->getTexture());
    // Flipping is passed on as a flag and leaves the texture rectangle unmirrored. The destination
    // stays in the sprite's own space, starting at (0, 0), and the transform brings it into place.
    EXPECT_EQ(quad.textureRect, Rect(2, 0, 16, 10));
    EXPECT_EQ(quad.dest, Rect(0, 0, 16, 10));
    EXPECT_EQ(quad.color, Color4B(255, 0, 0, 128));
    EXPECT_TRUE(quad.flipX);
    // Centred on its position: the lower left corner lands half the size below and left of it.
    Vec2 corner = quad.transform.apply(Vec2(0, 0));
    EXPECT_NEAR(corner.x, 92.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 45.0f, 1e-3f);
}

TEST_F(SpriteTest, SpriteFramesComeFromAnAtlasList) {
    writePng("atlas/orcs.png", 128, 64);
    std::string list = m_files.write("atlas/orcs.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>orc_01.png</key>
        <dict><key>frame</key><string>{{0,0},{64,64}}</string><key>rotated</key><false/></dict>
        <key>orc_02.png</key>
        <dict>
            <!-- the second pose -->
            <key>frame</key><string>{{64, 8}, {60, 56}}</string>
        </dict>
    </dict>
    <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict>
</plist>
)");
    // Neither the call nor the list names an image, so orcs.png has to be found from the list's
    // own name, beside it. The second frame also has spaces inside its rectangle and no rotated
    // key, and must still be read.
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(list));
    SpriteFrame frame = SpriteFrameCache::getInstance().getSpriteFrame("orc_02.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame.rect, Rect(64, 8, 60, 56));
    EXPECT_EQ(frame.texture->getContentSize(), Size(128, 64));

    Sprite* sprite = Sprite::createWithSpriteFrameName("orc_02.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(60, 56));
    EXPECT_EQ(sprite->getTextureRect(), Rect(64, 8, 60, 56));

    // Capturing starts after the successful lookups, so the single line counted belongs to the
    // unknown frame name.
    testing::LogCapture logs;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("orc_99.png"), nullptr);
    EXPECT_EQ(logs.errors("SPRITE").size(), 1u);
}

TEST_F(SpriteTest, DamagedAtlasListsAreRefusedWithALogLineAndAddNothing) {
    // The image is valid and handed over explicitly, so a refusal below comes from the list and
    // not from a missing texture.
    std::string image = writePng("bad.png", 16, 16);
    struct Case {
        const char* name;
        const char* xml;
    };
    const std::vector<Case> cases = {
        {"not xml", "frames: all of them"},
        {"unclosed", "<plist><dict><key>frames</key><dict><key>a.png</key><dict>"},
        {"no frames", "<plist><dict><key>other</key><string>x</string></dict></plist>"},
        {"bad rectangle", "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key>"
                          "<string>{{0,0},{w,h}}</string></dict></dict></dict></plist>"},
        {"three numbers", "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key>"
                          "<string>{{0,0},{4}}</string></dict></dict></dict></plist>"},
        {"markup in text", "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key>"
                           "<string>{{0,0},<b/>{4,4}}</string></dict></dict></dict></plist>"},
        {"deep", nullptr},
    };
    // This list opens 200 arrays inside one another and closes none. It is built in a loop, so its
    // table row holds nullptr and the text is swapped in when the file is written.
    std::string deep = "<plist>" + std::string(200, ' ');
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::LogCapture logs;
        std::string list = m_files.write("bad.plist", c.xml ? c.xml : deep);
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(list, image));
        EXPECT_EQ(logs.errors("ATLAS").size(), 1u);
        // This counts the whole shared cache, so it also needs the cache to be empty when the test
        // starts. A list that fails halfway must not leave the frames it had already read.
        EXPECT_EQ(SpriteFrameCache::getInstance().size(), 0u);
    }
    testing::LogCapture logs;
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(m_files.str() + "/none.plist", image));
    EXPECT_EQ(logs.errors("ATLAS").size(), 1u);
}

TEST_F(SpriteTest, SpriteBatchNodeHoldsSpritesOfItsImageAndRefusesOtherNodes) {
    std::string path = writePng("sheet.png", 64, 64);
    SpriteBatchNode* batch = SpriteBatchNode::create(path, 10);
    ASSERT_NE(batch, nullptr);
    addToScene(batch);
    batch->addChild(Sprite::createWithTexture(batch->getTexture(), Rect(0, 0, 32, 32)), 1);
    // Added second but with z-order 0, below the first sprite's 1, so its rectangle at x 32 has to
    // be the first quad drawn. The last argument is the tag looked up below.
    batch->addChild(Sprite::createWithTexture(batch->getTexture(), Rect(32, 0, 32, 32)), 0, 5);
    testing::LogCapture logs;
    // A plain Node has no texture to share with the batch, so it is refused with an error line and
    // the child count stays at 2.
    batch->addChild(Node::create());
    EXPECT_EQ(logs.errors("SPRITE").size(), 1u);
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_NE(batch->getChildByTag(5), nullptr);

    RecordingRenderer renderer;
    director().drawScene(renderer);
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_EQ(renderer.quads[0].textureRect, Rect(32, 0, 32, 32)) << "children draw by z-order";

    EXPECT_EQ(SpriteBatchNode::create(m_files.str() + "/missing.png"), nullptr);
}

}  // namespace
}  // namespace engine
