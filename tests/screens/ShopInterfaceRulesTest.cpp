// The magic house's rules without a scene: upgrade prices, the level in a description, and what the
// coins pay for.

#include <gtest/gtest.h>

#include <climits>

#include "screens/ShopInterfaceRules.h"
#include "text/GameTexts.h"

using namespace shop;

// The price is base times two to the power of level, held at INT_MAX once it no longer fits: 1000
// at level 21 is 2097152000, while level 22 would need 4194304000. A level below 0 counts as 0,
// and a base of 0 stays 0 however high the level.
TEST(ShopInterfaceRulesTest, AnUpgradesPriceDoublesWithEachLevelAndNeverWraps) {
    const struct { int base, level, price; } cases[] = {
        {1000, 0, 1000}, {1000, 1, 2000}, {1000, 2, 4000}, {1000, 10, 1024000},
        {1000, 21, 2097152000},  // the last level that fits in 32 bits
        {1000, 22, INT_MAX}, {1000, 500, INT_MAX}, {1, 30, 1 << 30}, {1, 31, INT_MAX},
        {0, 40, 0}, {1000, -1, 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(upgradePrice(c.base, c.level), c.price) << c.base << " at level " << c.level;
}

// Only the first %d takes the number, and a doubled percent sign after it shrinks to one, so "%d%%
// more" at 5 reads "5% more".
TEST(ShopInterfaceRulesTest, TheDescriptionShowsTheLevelInPlaceOfItsFirstPercentD) {
    const struct { const char* format; int level; const char* text; } cases[] = {
        {"魔法延时%d级：减速魔法持续更久", 2, "魔法延时2级：减速魔法持续更久"},
        {"no level", 3, "no level"},
        {"%d%% more", 5, "5% more"},
        {"%d and %d", 1, "1 and %d"},
        {"50%", 1, "50%"},  // a lone percent sign stays as it is
        {"%s%n", 7, "%s%n"},  // never handed to printf
        {"", 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(text::fillNumber(c.format, c.level), c.text) << c.format;
}

// Comparing coins with price is not enough: 100 is more than -50, so a negative price has to be
// refused by a rule of its own.
TEST(ShopInterfaceRulesTest, CoinsPayForWhatTheyCoverAndNeverGoNegative) {
    EXPECT_TRUE(canAfford(1000, 1000)) << "exactly the price";
    EXPECT_TRUE(canAfford(5000, 0));
    EXPECT_FALSE(canAfford(999, 1000));
    EXPECT_FALSE(canAfford(0, 1));
    EXPECT_FALSE(canAfford(100, -50)) << "a negative price would hand out coins";
    EXPECT_FALSE(canAfford(-10, 0)) << "a purse already in debt buys nothing";
}

// Slots and rows count from 0 here. Upgrades take items 3 to 6 and magic items 7 to 11, so the two
// ranges meet without overlapping.
TEST(ShopInterfaceRulesTest, TheMagicRowsTeachPhiHeartOmegaThunderAndBetaFromItemSeven) {
    using namespace GestureRecognizer;
    EXPECT_EQ(MAGIC_SYMBOLS, (std::array<GestureSymbolType, 5>{Phi, Heart, Omega, Thunder, Beta}));
    EXPECT_EQ(magicItem(0), 7);
    EXPECT_EQ(magicItem(4), 11);
    EXPECT_EQ(upgradeItem(0), 3);
    EXPECT_EQ(upgradeItem(3), 6);
    EXPECT_TRUE(ownsGesture({Spiral, Phi}, Phi));
    EXPECT_FALSE(ownsGesture({Spiral}, Phi));
}
