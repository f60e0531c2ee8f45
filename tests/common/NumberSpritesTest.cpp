// Numbers drawn from a digit strip: which cell each digit takes and where it stands.

#include <vector>

#include <gtest/gtest.h>

#include <engine/render/Texture2D.h>
#include <engine/scene/Sprite.h>
#include <engine/scene/SpriteBatchNode.h>

#include "common/NumberSprites.h"

namespace {

using engine::Vec2;

// Supplies a digit strip and a parent node, and reads back what drawNumber added as plain cell
// offsets and positions. No pixel is compared, so the strip can be solid white: only its size
// matters, as a tenth of its width is one digit's cell.
class NumberSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ten digits of 10 x 20 pixels side by side.
        digits = engine::Texture2D::createWithPixels(100, 20, std::vector<unsigned char>(100 * 20 * 4, 255));
        ASSERT_NE(digits, nullptr);
        // This retain and the one on the layer pair with the releases in TearDown, so both objects
        // last for the whole test whatever the autorelease pool does.
        digits->retain();
        layer = engine::Node::create();
        layer->retain();
    }
    void TearDown() override {
        layer->release();
        digits->release();
        // Drained after the releases, so that objects still waiting in the pool are let go before
        // the next test starts.
        engine::AutoreleasePool::getInstance().drain();
    }
    struct Digit {
        float cellX;
        Vec2 position;
    };
    // Keeps the order of the children, so index 0 is the units digit. Every child has to be a
    // Sprite, as the result of the cast is used directly.
    static std::vector<Digit> digitsOf(engine::SpriteBatchNode* batch) {
        std::vector<Digit> out;
        for (engine::Node* child : batch->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            out.push_back({sprite->getTextureRect().origin.x, sprite->getPosition()});
        }
        return out;
    }
    engine::Texture2D* digits = nullptr;
    engine::Node* layer = nullptr;
};

TEST_F(NumberSpritesTest, DigitsRunLeftToRightFromTheLeftAnchoredEnd) {
    engine::SpriteBatchNode* batch = drawNumber(305, digits, Vec2(100, 50), Vec2(0, 0), 2, layer, 5);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getParent(), layer);
    EXPECT_EQ(batch->getLocalZOrder(), 5);
    const std::vector<Digit> drawn = digitsOf(batch);
    ASSERT_EQ(drawn.size(), 3u);
    // Added units first; pitch is 10 + 2.
    EXPECT_FLOAT_EQ(drawn[0].cellX, 50);
    EXPECT_EQ(drawn[0].position, Vec2(124, 50));
    EXPECT_FLOAT_EQ(drawn[1].cellX, 0);
    EXPECT_EQ(drawn[1].position, Vec2(112, 50));
    EXPECT_FLOAT_EQ(drawn[2].cellX, 30);
    EXPECT_EQ(drawn[2].position, Vec2(100, 50));
    for (engine::Node* child : batch->getChildren()) EXPECT_EQ(child->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(NumberSpritesTest, ARightAnchorPutsTheUnitsDigitAtThePosition) {
    const std::vector<Digit> drawn = digitsOf(drawNumber(42, digits, Vec2(100, 50), Vec2(1, 0.5f), 0, layer, 0));
    ASSERT_EQ(drawn.size(), 2u);
    // The tens digit goes one pitch of 10 to the left, to 90, and y is 50 + 0.5 x 20 = 60 for
    // both.
    EXPECT_EQ(drawn[0].position, Vec2(100, 60));  // y moves up by anchor.y x digit height
    EXPECT_EQ(drawn[1].position, Vec2(90, 60));
}

TEST_F(NumberSpritesTest, ZeroDrawsTheFirstCellAndANegativeNumberDrawsNothing) {
    // Zero still counts as one digit, whereas a negative number has none.
    const std::vector<Digit> zero = digitsOf(drawNumber(0, digits, Vec2(0, 0), Vec2(0, 0), 0, layer, 0));
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_FLOAT_EQ(zero[0].cellX, 0);

    engine::SpriteBatchNode* negative = drawNumber(-7, digits, Vec2(0, 0), Vec2(0, 0), 0, layer, 0);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->getParent(), layer) << "the batch is added even when it stays empty";
    EXPECT_TRUE(negative->getChildren().empty());

    // Without a texture there is no batch at all, so a caller has to tell null from the empty
    // batch of a negative number.
    EXPECT_EQ(drawNumber(5, nullptr, Vec2(0, 0), Vec2(0, 0), 0, layer, 0), nullptr);
}

}  // namespace
