/*
 * Compares the digit strip pictures with the cell sizes and character counts that charMapUses()
 * gives for them, first by pixel size and then through a label built from the strip.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <engine/render/Texture2D.h>
#include <engine/scene/Label.h>

#include "AssetPackFixture.h"
#include "app/ResourceManifest.h"

TEST_F(AssetPackTest, EveryDigitStripHoldsItsDigitsInOneRowOfCellsOfTheGlyphSize) {
    // Counted in a pass of its own, because the exact height check below needs an image's total
    // number of uses before its first use is examined.
    std::map<std::string, int> usesOf;
    for (const CharMapUse& use : charMapUses()) ++usesOf[use.image];
    for (const CharMapUse& use : charMapUses()) {
        const std::string file = getFilePath(use.image, SUFFIX_PNG);
        engine::Texture2D* strip = engine::Texture2D::createWithFile(find(file));
        ASSERT_NE(strip, nullptr) << file;
        const int width = strip->getPixelsWide(), height = strip->getPixelsHigh();
        SCOPED_TRACE(std::string(use.image) + " read " + std::to_string(use.itemWidth) + "x" +
                     std::to_string(use.itemHeight) + " by " + use.usedBy);
        EXPECT_EQ(width, use.characters * use.itemWidth) << "the strip is " << width << " wide";
        // One row: every character the label needs is in it, and no second row shifts the cells.
        EXPECT_GE(height, use.itemHeight);
        // For a glyph height of 40, strips of 40 to 79 pixels pass and 80 fails, as a second row
        // would fit.
        EXPECT_LT(height, 2 * use.itemHeight);
        // A strip read at one size only is exactly one glyph high.
        if (usesOf[use.image] == 1) {
            EXPECT_EQ(height, use.itemHeight);
        }
    }
}

TEST_F(AssetPackTest, ALabelOfEveryDigitStripIsAsLargeAsItsDigits) {
    for (const CharMapUse& use : charMapUses()) {
        engine::Label* label =
            engine::Label::createWithCharMap(getFilePath(use.image, SUFFIX_PNG), use.itemWidth, use.itemHeight, use.startChar);
        ASSERT_NE(label, nullptr) << use.image;
        label->setString("9876543210");
        // Ten digits at an item width of 30 must measure 300.
        EXPECT_FLOAT_EQ(label->getContentSize().width, 10.0f * use.itemWidth) << use.image;
        EXPECT_FLOAT_EQ(label->getContentSize().height, float(use.itemHeight)) << use.image;
    }
}
