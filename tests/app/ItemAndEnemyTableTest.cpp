// The enemy values and the shop items: what the controller keeps of them, and what it refuses.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "app/TableRules.h"

namespace {

using namespace tabletest;

// Fixture members are destroyed in reverse order: the controller goes first, then the log sink is
// taken out, and the autorelease pool is drained last. Keep drain as the first member, so that
// records the controller still holds are let go before the pool gives up its own references.
class ItemAndEnemyTableTest : public ::testing::Test {
protected:
    // Pairs the two tables under test with a stage file of one valid record, so a refusal can only
    // come from stage2 or stage3. Repeated calls within a test load into the same controller.
    LoadResult load(const Bytes& stage2, const Bytes& stage3) {
        return readTables(game, stageFile({validStage()}), stage2, stage3);
    }
    PoolDrain drain;
    LogLines log;
    TablesController game;
};

TEST_F(ItemAndEnemyTableTest, EnemyValuesGoToTheScoreAndCoinTablesInFileOrder) {
    ASSERT_TRUE(load(enemyFile(), itemFile()).loaded) << game.getDataError();
    // fiveEnemies() holds five kinds while the controller's arrays have six slots, so the last
    // expected value is the 0 of a slot no record filled.
    const int scores[6] = {10, 30, 20, 5, 200, 0};
    const int coins[6] = {2, 6, 4, 1, 40, 0};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(game.enemyScore[j], scores[j]) << j;
        EXPECT_EQ(game.enemyGold[j], coins[j]) << j;
    }
    // One line per record read, none for the empty sixth slot. LogLines puts whatever is not an
    // error into debug, so another log line during a load would change this count.
    ASSERT_EQ(log.debug.size(), 5u);
    EXPECT_EQ(log.debug[0], "eneny[0]  gold=2   score = 10");
    EXPECT_EQ(log.debug[4], "eneny[4]  gold=40   score = 200");
}

TEST_F(ItemAndEnemyTableTest, EveryUpgradeStartsAtTheSixthItemsPrice) {
    // Prices 100 to 800 in file order: the sixth item (600) prices all four slots.
    ASSERT_TRUE(load(enemyFile(), itemFile(8)).loaded) << game.getDataError();
    ASSERT_EQ(game.itemList.size(), 8u);
    for (int price : game.buffBasePrice) EXPECT_EQ(price, 600);
    // Index 3 is the fourth record: pricedItems() gives it the price 100 * (3 + 1) = 400 and, as
    // one of the items 3 to 6, the description with %d.
    const ItemData& item = *game.itemList.at(3);
    EXPECT_EQ(item.getItemID(), 3);
    EXPECT_EQ(item.getName(), "名字3");
    EXPECT_EQ(item.getDescribtion(), "等级%d");
    EXPECT_EQ(item.getPrice(), 400);
    EXPECT_EQ(item.getPayType(), 1);
    EXPECT_EQ(item.getPos(), 3);
    EXPECT_EQ(item.getItemDes(), "介绍");
}

TEST_F(ItemAndEnemyTableTest, RefusesTablesThatDoNotFitTheArraysOrTheShop) {
    // Five kinds plus two make seven, one more than the six slots of the enemy arrays.
    std::vector<EnemyRecord> sevenKinds = fiveEnemies();
    sevenKinds.push_back({"x", 1, 1});
    sevenKinds.push_back({"y", 1, 1});
    struct Case {
        Bytes stage2;
        Bytes stage3;
        const char* error;
    };
    const Case cases[] = {
        {tableFile(sevenKinds, ENEMY_FIELDS), itemFile(), "stage2.ybd: record count: holds 7 enemy kinds; at most 6 fit"},
        {enemyFile(), itemFile(5),
         "stage3.ybd: record count: holds 5 items; at least 6 are needed (the sixth prices the upgrades)"},
    };
    for (const Case& c : cases) {
        const LoadResult result = load(c.stage2, c.stage3);
        EXPECT_FALSE(result.loaded);
        EXPECT_EQ(result.error, c.error);
        // The stage file is valid in both cases, so an empty stageList shows that one refused
        // table keeps the others out too.
        EXPECT_TRUE(game.stageList.empty());
        EXPECT_TRUE(game.itemList.empty());
        EXPECT_EQ(game.buffBasePrice[0], 0);
    }
}

TEST_F(ItemAndEnemyTableTest, AKillMayBeWorthNeitherLessThanNothingNorMoreThanTheBound) {
    struct Case {
        int kind;
        int score;
        int gold;
        const char* error;  ///< null: accepted
    };
    // kind counts from 0 while the messages count records from 1, so kind 2 is reported as "record
    // 3 of 5". Both ends of the range are accepted: 0 and MAX_KILL_VALUE itself. The expected
    // texts spell the bound out as 100000, so they have to follow if the constant changes.
    const Case cases[] = {
        {2, 889192468, 4, "stage2.ybd: record 3 of 5, field score: 889192468 is more than a kill may be worth (at most 100000)"},
        {4, 200, 2000000, "stage2.ybd: record 5 of 5, field gold: 2000000 is more than a kill may be worth (at most 100000)"},
        {0, -10, 2, "stage2.ybd: record 1 of 5, field score: -10 is below 0: a kill never takes anything away"},
        {3, 5, -1, "stage2.ybd: record 4 of 5, field gold: -1 is below 0: a kill never takes anything away"},
        {1, TableRules::MAX_KILL_VALUE, TableRules::MAX_KILL_VALUE, nullptr},
        {3, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<EnemyRecord> enemies = fiveEnemies();
        enemies[size_t(c.kind)].score = c.score;
        enemies[size_t(c.kind)].gold = c.gold;
        // The same controller takes all six loads, so the two accepted cases also show that
        // earlier refusals do not block a later good load.
        const LoadResult result = load(tableFile(enemies, ENEMY_FIELDS), itemFile());
        if (c.error) {
            EXPECT_FALSE(result.loaded) << c.error;
            EXPECT_EQ(result.error, c.error);
        } else {
            EXPECT_TRUE(result.loaded) << result.error;
            EXPECT_EQ(game.enemyScore[c.kind], c.score);
        }
    }
}

TEST_F(ItemAndEnemyTableTest, UpgradeDescriptionsMayOnlyHoldTheLevelConversion) {
    struct Case {
        const char* describtion;
        bool accepted;
    };
    // Accepted are texts with one plain %d or none, and %% as a literal percent sign. A second %d,
    // another conversion, a width as in %5d and a lone % at the end are all refused.
    const Case cases[] = {
        {"等级%d", true},   {"加成%d%%", true}, {"没有等级", true}, {"%s", false},
        {"%d和%d", false}, {"百分%", false},    {"%n", false},      {"%5d", false},
    };
    for (const Case& c : cases) {
        std::vector<ItemRecord> items = pricedItems(12);
        // Index 4 lies among the items 3 to 6 that carry the level text, and the error names it as
        // record 5 of 12.
        items[4].describtion = c.describtion;
        const LoadResult result = load(enemyFile(), tableFile(items, ITEM_FIELDS));
        EXPECT_EQ(result.loaded, c.accepted) << c.describtion;
        if (!c.accepted) {
            // rfind with start position 0 can only match at the beginning, so this checks the
            // prefix and leaves the rest of the message open.
            EXPECT_EQ(result.error.rfind("stage3.ybd: record 5 of 12, field describtion:", 0), 0u) << result.error;
        }
    }
    // The props and the magic rows show their descriptions as they are: a percent sign there is fine.
    std::vector<ItemRecord> items = pricedItems(12);
    items[0].describtion = "%s 100%";
    EXPECT_TRUE(load(enemyFile(), tableFile(items, ITEM_FIELDS)).loaded);
}

TEST_F(ItemAndEnemyTableTest, AShortItemFileNamesTheRecordAndField) {
    Bytes items = itemFile();
    // The file ends with the text of the last itemDes, six bytes in UTF-8. Cutting three leaves
    // its length field at 6 with only three bytes behind it.
    items.resize(items.size() - 3);
    const LoadResult result = load(enemyFile(), items);
    EXPECT_EQ(result.error, "stage3.ybd: record 12 of 12, field itemDes: runs past the end of the file (or its length is negative)");
}

}  // namespace
