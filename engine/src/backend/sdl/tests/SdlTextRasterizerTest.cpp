/*
 * Checks text layout and rasterizing with installed fonts, then the choice of a font file by name.
 * Most cases follow one path: a TextStyle goes to layout(), which yields lines and a size, and the
 * same style goes with that layout to rasterize(), whose RGBA bytes are then counted by alpha.
 * Glyph shapes vary with the installed font, so the ink checks use bounds and empty or inked
 * column ranges, not exact images.
 */
#include "engine/backend/sdl/SdlTextRasterizer.h"

#include <algorithm>
#include <filesystem>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

using namespace sdltest;

class SdlTextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_rasterizer = SdlTextRasterizer::create();
        // A fatal failure in SetUp makes the framework skip the test body, so the cases can use
        // m_rasterizer without a null check.
        ASSERT_NE(m_rasterizer, nullptr) << "no CJK font on this machine (fonts-wqy-microhei)";
    }
    void TearDown() override { FileUtils::getInstance().purge(); }

    TextStyle style(const std::string& font, float size, Size dimensions = Size()) {
        TextStyle s;
        s.font = font;
        s.fontSize = size;
        s.dimensions = dimensions;
        return s;
    }

    /// Opaque-ish pixels in the column range [x0, x1) of a rasterized text.
    static int inkInColumns(const RasterizedText& text, int x0, int x1) {
        int ink = 0;
        for (int y = 0; y < text.height; ++y) {
            // The range is clamped to the bitmap, so a caller may pass columns beyond the text. In
            // a row 300 wide, pixel (5, 1) has its alpha at byte (300 + 5) * 4 + 3 = 1223; the
            // threshold leaves out faint antialiased edges.
            for (int x = std::max(0, x0); x < std::min(text.width, x1); ++x) {
                if (text.rgba[size_t(y * text.width + x) * 4 + 3] > 128) ++ink;
            }
        }
        return ink;
    }

    std::unique_ptr<SdlTextRasterizer> m_rasterizer;
};

TEST_F(SdlTextRasterizerTest, ChineseTextDrawsWhiteGlyphsWithAlphaInsideItsSize) {
    TextStyle s = style("Verdana-Bold", 40);
    TextLayout layout = m_rasterizer->layout("保护公主", s);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_GT(layout.size.width, 4 * 30.0f);  // four full-width characters
    EXPECT_GE(layout.size.height, 40.0f);
    RasterizedText text = m_rasterizer->rasterize(layout, s);
    // A fractional layout size is rounded up, so a width of 160.2 needs 161 pixels. These checks
    // are fatal because the loops below index the buffer by these sizes.
    ASSERT_EQ(text.width, int(std::ceil(layout.size.width)));
    ASSERT_EQ(text.height, int(std::ceil(layout.size.height)));
    ASSERT_EQ(text.rgba.size(), size_t(text.width) * size_t(text.height) * 4);
    EXPECT_GT(inkInColumns(text, 0, text.width), 200);
    // Fully transparent pixels are checked too: the shape is carried by alpha alone, which keeps
    // dark fringes away when neighbouring pixels are blended.
    for (size_t i = 0; i < text.rgba.size(); i += 4) {
        ASSERT_EQ(text.rgba[i], 255);
        ASSERT_EQ(text.rgba[i + 1], 255);
        ASSERT_EQ(text.rgba[i + 2], 255);
    }
}

TEST_F(SdlTextRasterizerTest, WrapsChineseBetweenCharactersAndWordsAtSpaces) {
    // A height of 0 leaves the box open downwards. Eleven characters of about 24 units need some
    // 264, and four fit into 100, hence at least three lines.
    TextStyle chinese = style("Arial", 24, Size(100, 0));
    TextLayout wrapped = m_rasterizer->layout("兽人从天而降请画出符号", chinese);
    EXPECT_GE(wrapped.lines.size(), 3u);
    // The width is that of the box even when each line is a little narrower, while the height
    // follows the number of lines.
    EXPECT_EQ(wrapped.size.width, 100.0f);
    EXPECT_FLOAT_EQ(wrapped.size.height, wrapped.lineHeight * float(wrapped.lines.size()));
    std::string joined;
    for (const std::string& line : wrapped.lines) joined += line;
    // Joining the lines must give back the input, so no character is lost or doubled at a break.
    EXPECT_EQ(joined, "兽人从天而降请画出符号");

    TextStyle latin = style("Arial", 24, Size(150, 0));
    TextLayout words = m_rasterizer->layout("draw the symbol on the balloon", latin);
    ASSERT_GE(words.lines.size(), 2u);
    for (const std::string& line : words.lines) {
        EXPECT_FALSE(line.empty());
        // The space at a break belongs to neither line; kept on one, it would shift the text when
        // aligned.
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }
    EXPECT_EQ(words.lines.front().rfind("draw", 0), 0u);  // words are not split mid-word
}

TEST_F(SdlTextRasterizerTest, NewlinesAndAWordWiderThanTheBoxBreakLines) {
    TextLayout lines = m_rasterizer->layout("第一行\n\n第三行", style("Arial", 20));
    // Two newlines in a row keep an empty line between them. The count is fatal because lines[1]
    // is read next.
    ASSERT_EQ(lines.lines.size(), 3u);
    EXPECT_TRUE(lines.lines[1].empty());

    // Twenty letters without a space cannot fit into 60 units, so three or more lines mean that
    // the word itself was broken.
    TextLayout longWord = m_rasterizer->layout("Brakkmarchbrakkmarch", style("Arial", 20, Size(60, 0)));
    EXPECT_GE(longWord.lines.size(), 3u);
}

TEST_F(SdlTextRasterizerTest, AlignmentPlacesTheInkInsideTheBox) {
    Size box(300, 100);
    // Returns the ink in the left and right thirds of the box. Two glyphs of about 30 units take
    // some 60 of the 300, so they fit into one third: about 0 to 60 when left, 240 to 300 when
    // right, and 120 to 180 when centred, where both counts are zero.
    auto inkSides = [&](TextHAlignment h) {
        TextStyle s = style("Arial", 30, box);
        s.hAlignment = h;
        s.vAlignment = TextVAlignment::CENTER;
        RasterizedText text = m_rasterizer->rasterize(m_rasterizer->layout("金币", s), s);
        EXPECT_EQ(text.width, 300);
        EXPECT_EQ(text.height, 100);
        return std::make_pair(inkInColumns(text, 0, 100), inkInColumns(text, 200, 300));
    };
    auto left = inkSides(TextHAlignment::LEFT);
    EXPECT_GT(left.first, 0);
    EXPECT_EQ(left.second, 0);
    auto right = inkSides(TextHAlignment::RIGHT);
    EXPECT_EQ(right.first, 0);
    EXPECT_GT(right.second, 0);
    auto centre = inkSides(TextHAlignment::CENTER);
    EXPECT_EQ(centre.first, 0);
    EXPECT_EQ(centre.second, 0);
}

TEST_F(SdlTextRasterizerTest, HighDensityDrawsMorePixelsForTheSameLayout) {
    TextStyle s = style("Arial", 30);
    TextLayout layout = m_rasterizer->layout("魔法屋", s);
    // The scale is changed after layout() on purpose: one layout serves both densities, and only
    // the bitmap grows.
    m_rasterizer->setPixelScale(1);
    RasterizedText single = m_rasterizer->rasterize(layout, s);
    m_rasterizer->setPixelScale(2);
    RasterizedText twice = m_rasterizer->rasterize(layout, s);
    EXPECT_EQ(twice.width, single.width * 2);
    EXPECT_EQ(twice.height, single.height * 2);
    auto ink = [](const RasterizedText& t) {
        int n = 0;
        for (size_t i = 3; i < t.rgba.size(); i += 4) n += t.rgba[i] > 128;
        return n;
    };
    // Four times the area, so about four times the ink (hinting makes it inexact).
    EXPECT_GT(ink(twice), ink(single) * 3);
    EXPECT_LT(ink(twice), ink(single) * 5);
}

TEST_F(SdlTextRasterizerTest, EmptyTextAndAbsurdSizesGiveNoPixelsAndNoCrash) {
    TextStyle s = style("Arial", 20);
    EXPECT_TRUE(m_rasterizer->rasterize(m_rasterizer->layout("", s), s).rgba.empty());
    // A box of 100000 x 100000 would need 40 GB of RGBA, and its pixel count does not fit into a
    // 32-bit int, so an empty buffer is expected in place of an allocation.
    TextStyle huge = style("Arial", 20, Size(100000, 100000));
    EXPECT_TRUE(m_rasterizer->rasterize(m_rasterizer->layout("大", huge), huge).rgba.empty());
    TextStyle broken = style("Arial", 20);
    // The bytes ff and fe never occur in UTF-8, and e4 starts a three-byte character that is cut
    // off here. Layout must still end and give one line.
    TextLayout damaged = m_rasterizer->layout(std::string("ok\xff\xfe\xe4"), broken);
    EXPECT_EQ(damaged.lines.size(), 1u);
}

TEST(FontLocatorTest, GameFontNamesMapToTheChineseSystemFontBoldWhenAsked) {
    struct Case {
        const char* name;
        bool bold;
    };
    // Names that match no packaged file, the empty one included, are expected to give the system
    // font, with bold taken from the name alone.
    for (Case c : {Case{"Verdana-Bold", true}, Case{"Arial", false}, Case{"arail", false},
                   Case{"Marker Felt", false}, Case{"", false}, Case{"fonts/missing.ttf", false}}) {
        FontChoice choice = FontLocator::resolve(c.name);
        EXPECT_EQ(choice.path, FontLocator::systemFontPath()) << c.name;
        EXPECT_EQ(choice.bold, c.bold) << c.name;
        EXPECT_FALSE(choice.packaged) << c.name;
    }
    EXPECT_FALSE(FontLocator::systemFontPath().empty());
}

TEST(FontLocatorTest, PackagedFontFileFoundThroughTheSearchPathsIsUsedAsItIs) {
    const char* latinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(latinFont)) GTEST_SKIP() << "needs a Latin-only font: " << latinFont;
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "fonts");
    // The copy gets a name of its own, so resolve() can only find it through the search path set
    // below.
    std::filesystem::copy_file(latinFont,
                               dir.path() / "fonts" / "Game.ttf");
    FileUtils::getInstance().purge();
    FileUtils::getInstance().setDefaultResourceRootPath(dir.path().string());
    // The relative folder is looked up under the root set just before, which leads to
    // fonts/Game.ttf in the temporary folder.
    FileUtils::getInstance().addSearchPath("fonts");
    FontChoice choice = FontLocator::resolve("Game.ttf");
    EXPECT_TRUE(choice.packaged);
    EXPECT_EQ(std::filesystem::path(choice.path).filename(), "Game.ttf");

    // A Latin-only packaged font cannot show Chinese: that text falls back to the system font and
    // still gets pixels.
    auto rasterizer = SdlTextRasterizer::create();
    ASSERT_NE(rasterizer, nullptr);
    TextStyle s;
    s.font = "Game.ttf";
    s.fontSize = 30;
    RasterizedText text = rasterizer->rasterize(rasterizer->layout("龙", s), s);
    int ink = 0;
    for (size_t i = 3; i < text.rgba.size(); i += 4) ink += text.rgba[i] > 128;
    EXPECT_GT(ink, 30);
    // Comes before dir is destroyed, as the paths set above point into its folder.
    FileUtils::getInstance().purge();
}

}  // namespace
}  // namespace engine
