#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/TextRasterizer.h"
#include "support/LogCapture.h"
#include "support/ActionTestFixture.h"
#include "support/RecordingRenderer.h"

namespace engine {
namespace {

using testing::RecordingRenderer;

// Adds no state of its own, so what the cases share, such as m_files, comes from the base fixture.
class LabelTest : public testing::ActionTestFixture {};

TEST_F(LabelTest, CharMapLabelIsOneCellPerCharacter) {
    // Digits "0".."9" in two rows of five cells of 20 x 30.
    Label* label = Label::createWithCharMap(writePng("digits.png", 100, 60), 20, 30, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    label->setString("1234");
    EXPECT_EQ(label->getContentSize(), Size(80, 30));
    EXPECT_EQ(label->getStringNumLines(), 1);

    label->setString("07");
    addToScene(label);
    RecordingRenderer renderer;
    director().drawScene(renderer);
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_EQ(renderer.quads[0].textureRect, Rect(0, 0, 20, 30));
    EXPECT_EQ(renderer.quads[0].dest, Rect(0, 0, 20, 30));
    // Five cells fit in the image width of 100, so 7 = 1 * 5 + 2 gives x = 2 * 20 = 40 and y = 1 *
    // 30 = 30.
    EXPECT_EQ(renderer.quads[1].textureRect, Rect(40, 30, 20, 30)) << "'7' is cell 7: second row, third column";
    EXPECT_EQ(renderer.quads[1].dest, Rect(20, 0, 20, 30));

    label->setString("1:");  // ':' is past the last cell: a blank of one cell
    // The renderer keeps the quads of earlier frames, so the two from "07" have to go before
    // counting. The blank then adds no quad but still takes its 20 of width.
    renderer.quads.clear();
    director().drawScene(renderer);
    EXPECT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(label->getContentSize(), Size(40, 30));
}

TEST_F(LabelTest, CharMapWithDimensionsTakesTheirSizeAndPlacesTheTextByItsAlignment) {
    // A price in a box of its own, as in the shop: "12" is 40 x 30 of cells in a box of 100 x 50.
    Label* label = addToScene(Label::createWithCharMap(writePng("digits.png", 100, 60), 20, 30, '0'));
    label->setString("12");
    label->setDimensions(100, 50);
    EXPECT_EQ(label->getContentSize(), Size(100, 50));

    using H = TextHAlignment;
    using V = TextVAlignment;
    struct Case {
        H h;
        V v;
        Vec2 firstCell;  // lower left corner, y up
    };
    // The box leaves 100 - 40 = 60 free across and 50 - 30 = 20 free upwards. Left, centre and
    // right start at x = 0, 30 and 60; bottom, centre and top at y = 0, 10 and 20.
    const Case cases[] = {
        {H::LEFT, V::TOP, Vec2(0, 20)},     {H::CENTER, V::CENTER, Vec2(30, 10)}, {H::RIGHT, V::BOTTOM, Vec2(60, 0)},
        {H::LEFT, V::BOTTOM, Vec2(0, 0)},   {H::RIGHT, V::TOP, Vec2(60, 20)},
    };
    for (const Case& c : cases) {
        label->setAlignment(c.h, c.v);
        // A renderer per case, so that the count of two covers a single frame.
        RecordingRenderer renderer;
        director().drawScene(renderer);
        ASSERT_EQ(renderer.quads.size(), 2u);
        EXPECT_EQ(renderer.quads[0].dest, Rect(c.firstCell.x, c.firstCell.y, 20, 30)) << int(c.h) << "," << int(c.v);
        EXPECT_EQ(renderer.quads[1].dest, Rect(c.firstCell.x + 20, c.firstCell.y, 20, 30));
    }

    label->setString("123");
    EXPECT_EQ(label->getContentSize(), Size(100, 50)) << "a new text keeps the box";
    label->setDimensions(100, 0);
    EXPECT_EQ(label->getContentSize(), Size(100, 30)) << "a width alone: the height follows the text";

    // Without dimensions the label is the size of its text and the alignment has nothing to place.
    label->setDimensions(0, 0);
    label->setAlignment(H::RIGHT, V::BOTTOM);
    EXPECT_EQ(label->getContentSize(), Size(60, 30));
    RecordingRenderer renderer;
    director().drawScene(renderer);
    ASSERT_EQ(renderer.quads.size(), 3u);
    EXPECT_EQ(renderer.quads[0].dest, Rect(0, 0, 20, 30));
}

TEST_F(LabelTest, CharMapNeedsItsImageAndAPositiveCell) {
    testing::LogCapture logs;
    EXPECT_EQ(Label::createWithCharMap(m_files.str() + "/none.png", 10, 10, '0'), nullptr);
    EXPECT_EQ(logs.errors("TEXTURE").size(), 1u);
    // The image exists this time, so the zero cell width is the one thing wrong, and it is
    // reported under a different tag from the missing file.
    EXPECT_EQ(Label::createWithCharMap(writePng("d.png", 10, 10), 0, 10, '0'), nullptr);
    EXPECT_EQ(logs.errors("LABEL").size(), 1u);
}

TEST_F(LabelTest, SystemFontLabelIsMeasuredHalfASizePerLatinAndAWholeSizePerChineseCharacter) {
    Label* label = Label::createWithSystemFont("Score", "Arial", 20);
    // Five letters at half of 20 make 50, and a line is 1.2 times the font size high: 24.
    EXPECT_EQ(label->getContentSize(), Size(50, 24));
    label->setString("金币 x3");  // two Chinese characters, a space, two letters
    EXPECT_EQ(label->getContentSize(), Size(20 + 20 + 10 + 10 + 10, 24));
    label->setString("one\ntwo\n");
    // The newline at the end opens a third, empty line, which counts towards the height: 3 * 24 =
    // 72.
    EXPECT_EQ(label->getStringNumLines(), 3);
    EXPECT_EQ(label->getContentSize(), Size(30, 72));
    label->setSystemFontSize(40);
    EXPECT_EQ(label->getContentSize(), Size(60, 144)) << "a new size measures again";
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    label->setSystemFontSize(20);
    // The byte ff cannot occur in UTF-8, and e9 announces three bytes but only one more follows.
    // The length is therefore two letters plus three bad bytes.
    label->setString("ab\xff\xe9\x80");  // damaged UTF-8 (a stray byte, a cut-off character)
    EXPECT_EQ(label->getStringLength(), 5) << "each bad byte counts as one wide character";
    EXPECT_EQ(label->getContentSize(), Size(10 + 10 + 3 * 20, 24));
}

TEST_F(LabelTest, TextWrapsAtTheWidthBetweenWordsAndBetweenChineseCharacters) {
    Label* label = Label::createWithTTF("the orcs are coming", "fonts/arial.ttf", 20, Size(100, 0));
    // Ten characters fit on a line of 100 at size 20.
    ASSERT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getLayout().lines[0], "the orcs");
    EXPECT_EQ(label->getLayout().lines[1], "are coming");
    EXPECT_EQ(label->getContentSize(), Size(100, 48)) << "the width is the dimension, the height the text's";

    label->setString("保护公主不被兽人抓走");  // ten Chinese characters, five per line
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getLayout().lines[0], "保护公主不");

    label->setString("Supercalifragilistic");  // one word longer than the line is cut between letters
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getLayout().lines[0], "Supercalif");

    // Five characters fit: the sixth would be alone on the last line, so the fifth goes down with it
    // (the shop's descriptions ended "…更" / "慢" before). A comma never starts a line.
    label->setString("兽人落得更慢");
    ASSERT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getLayout().lines[1], "更慢");
    label->setString("兽人来了快，画");
    ASSERT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getLayout().lines[1], "快，画");
    label->setString("a big orc falls");  // "falls" alone under "a big orc": "orc" comes down too
    ASSERT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getLayout().lines[1], "orc falls");

    label->setWidth(0);
    EXPECT_EQ(label->getStringNumLines(), 1);
    label->setDimensions(300, 200);
    EXPECT_EQ(label->getContentSize(), Size(300, 200)) << "both dimensions override the measured size";
}

/// A rasterizer that hands out pixels, to see the label turn them into a texture.
class PixelRasterizer : public TextRasterizer {
public:
    // The counter stays with the caller and has to be alive whenever rasterize runs, because it is
    // written through this pointer.
    explicit PixelRasterizer(int* calls) : m_calls(calls) {}
    // Measures 4 per byte on a single line, ignoring any wrapping, so sizes are easy to predict:
    // "abc" at size 10 is 12 x 10.
    TextLayout layout(const std::string& text, const TextStyle& style) override {
        TextLayout layout;
        layout.lines = {text};
        layout.size = Size(float(text.size()) * 4, style.fontSize);
        layout.lineHeight = style.fontSize;
        return layout;
    }
    RasterizedText rasterize(const TextLayout& layout, const TextStyle&) override {
        ++*m_calls;
        RasterizedText pixels;
        pixels.width = int(layout.size.width);
        pixels.height = int(layout.size.height);
        // Four bytes per pixel, all 255, is opaque white, which leaves the colouring to the label.
        pixels.rgba.assign(size_t(pixels.width) * size_t(pixels.height) * 4, 255);
        return pixels;
    }

private:
    int* m_calls;
};

TEST_F(LabelTest, LabelDrawsTheRasterizersPixelsTintedAndRedrawsOnlyAfterAChange) {
    int rasterized = 0;
    // Installed before the label is created, so that its first measurement already goes through
    // this rasterizer.
    TextRasterizer::set(std::make_unique<PixelRasterizer>(&rasterized));
    Label* label = addToScene(Label::createWithSystemFont("abc", "Arial", 10));
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setColor(Color3B(255, 0, 255));
    label->setOpacity(51);
    RecordingRenderer renderer;
    director().drawScene(renderer);
    director().drawScene(renderer);
    ASSERT_EQ(renderer.quads.size(), 2u);
    // Two frames were drawn but the pixels were made once: an unchanged label reuses its texture.
    EXPECT_EQ(rasterized, 1);
    const Texture2D* texture = renderer.quads[0].texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(12, 10));
    // Text colour and tint multiply per channel: red 255 * 255 / 255 stays 255, green is lost to
    // the tint, blue to the text colour, and alpha is 255 * 51 / 255 = 51.
    EXPECT_EQ(renderer.quads[0].color, Color4B(255, 0, 0, 51)) << "yellow text under a magenta tint";

    label->setString("abcdef");
    director().drawScene(renderer);
    EXPECT_EQ(rasterized, 2);
    // The pointer was taken from the first frame, so this also shows that the label refills its
    // texture object instead of replacing it.
    EXPECT_EQ(renderer.quads.back().texture, texture) << "the same texture, new pixels";
    EXPECT_EQ(texture->getContentSize(), Size(24, 10));
    EXPECT_EQ(label->getContentSize(), Size(24, 10));
}

TEST_F(LabelTest, ApproximateMeasurerDrawsNothing) {
    Label* label = addToScene(Label::createWithSystemFont("headless", "Arial", 10));
    RecordingRenderer renderer;
    director().drawScene(renderer);
    EXPECT_TRUE(renderer.quads.empty());
    // Depends on the default measurer being in place: eight letters of 5 and a line of 1.2 * 10.
    // PixelRasterizer would give 32 x 10.
    EXPECT_EQ(label->getContentSize(), Size(40, 12));
}

}  // namespace
}  // namespace engine
