// The stage table: every field lands where it belongs, the balloon pairs and decimal numbers are read
// as the play layer expects, and malformed files stop the load with an error that names the place.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableTestSupport.h"

namespace {

using namespace tabletest;

// Members are destroyed in reverse order: the controller goes first, then the log sink, and the
// pool is drained last.
class StageTableTest : public ::testing::Test {
protected:
    // The enemy and item files are always valid, so a failed load points at the stage file. The
    // same controller is loaded again in the loops below, so each load must replace the result of
    // the one before.
    LoadResult loadStages(const Bytes& stage1) { return readTables(game, stage1, enemyFile(), itemFile()); }
    LoadResult loadStage(const StageRecord& stage) { return loadStages(stageFile({stage})); }
    PoolDrain drain;
    LogLines log;
    TablesController game;
};

TEST_F(StageTableTest, ReadsTheTwentyThreeFieldsInFileOrder) {
    // Written by hand, field by field, so that the order itself is checked.
    TableBytes file;
    // The first number is the record count; the 23 fields follow. Neighbours of the same kind have
    // different values, so two swapped fields show up in the checks below.
    file.i(1)
        .i(7).i(12).t("2.5,1").t("80,20,0").i(4).i(6).t("3").t("5,9").t("7")
        .t("0.45").t("2,70;3,30").i(15).i(2).i(3).i(4).t("1.25")
        .t("0,1,2").t("1,2").t("0,1,2,3").t("2,3").i(2).t("0,1,2,3,4").t("3.5");
    // Asserted because the lines below take the first stage out of the list.
    ASSERT_TRUE(loadStages(file.bytes).loaded) << game.getDataError();
    ASSERT_EQ(game.stageList.size(), 1u);
    const StageData& s = *game.stageList.at(0);
    EXPECT_EQ(s.getStageID(), 7);
    EXPECT_EQ(s.getOrcNumber(), 12);
    EXPECT_EQ(s.getRefreshInterval(), "2.5,1");
    EXPECT_EQ(s.getRefreshOdds(), "80,20,0");
    EXPECT_EQ(s.getWarlockInterval(), 4);
    EXPECT_EQ(s.getFatOrcInterval(), 6);
    EXPECT_EQ(s.getMagicBallInterval(), "3");
    EXPECT_EQ(s.getHelicopterInterval(), "5,9");
    EXPECT_EQ(s.getMagicBottleInterval(), "7");
    EXPECT_FLOAT_EQ(s.getDropSpeedScale(), 0.45f);
    // The text "2,70;3,30" is split at the semicolon into pairs: the first parts, 2 and 3, become
    // the counts and the second parts, 70 and 30, the odds. Both lists keep the same order, so
    // equal indexes belong together.
    EXPECT_EQ(s.balloonCounts, (std::vector<int>{2, 3}));
    EXPECT_EQ(s.balloonCountOdds, (std::vector<int>{70, 30}));
    EXPECT_EQ(s.getAirshipAttackableDuration(), 15);
    EXPECT_EQ(s.getBombBatchNumber(), 2);
    EXPECT_EQ(s.getBombNumberPerBatch(), 3);
    EXPECT_EQ(s.getBombBatchInterval(), 4);
    EXPECT_FLOAT_EQ(s.getBombInterval(), 1.25f);
    EXPECT_EQ(s.getThinOrcGestureSet(), "0,1,2");
    EXPECT_EQ(s.getWarlockGestureSet(), "1,2");
    EXPECT_EQ(s.getFatOrcGestureSet(), "0,1,2,3");
    EXPECT_EQ(s.getGoldGestureSet(), "2,3");
    EXPECT_EQ(s.getGoldSymbolChangeAmount(), 2);
    EXPECT_EQ(s.getAirshipGestureSet(), "0,1,2,3,4");
    EXPECT_FLOAT_EQ(s.getSymbolChangeInterval(), 3.5f);
}

TEST_F(StageTableTest, SplitsBalloonPairsIntoCountsAndOdds) {
    struct Case {
        const char* text;
        std::vector<int> counts;
        std::vector<int> odds;
    };
    const Case cases[] = {
        {"3,40;5,60", {3, 5}, {40, 60}},
        {"1,100,7", {1}, {100}},  // parts after the second are ignored
        {"2,100", {2}, {100}},
        {"1,10;2,20;3,30;4,40", {1, 2, 3, 4}, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        StageRecord stage = validStage();
        stage.balloonCounts = c.text;
        // A fat orc needs at least as many symbols to choose from as its largest balloon count.
        // The valid record has three, too few for the case with 4 balloons; six cover every count
        // that is allowed.
        stage.fatOrcGestureSet = "0,1,2,3,4,5";
        ASSERT_TRUE(loadStage(stage).loaded) << c.text << ": " << game.getDataError();
        EXPECT_EQ(game.stageList.at(0)->balloonCounts, c.counts) << c.text;
        EXPECT_EQ(game.stageList.at(0)->balloonCountOdds, c.odds) << c.text;
    }
}

TEST_F(StageTableTest, ConvertsDecimalTextsByTheirLeadingNumber) {
    struct Case {
        const char* text;
        float expected;
    };
    // Text after the number is ignored and a text without a number gives 0, so neither stops the
    // load. Only values that are not finite are refused, as a later test shows with "1e999" and
    // "nan".
    const Case cases[] = {{"1.5", 1.5f}, {"abc", 0.0f}, {"", 0.0f}, {"2.5x", 2.5f}, {"-0.25", -0.25f}, {"3", 3.0f}};
    for (const Case& c : cases) {
        StageRecord stage = validStage();
        // All three decimal fields get the same text, so the rule is checked for each of them.
        stage.dropSpeedScale = c.text;
        stage.bombInterval = c.text;
        stage.symbolChangeInterval = c.text;
        ASSERT_TRUE(loadStage(stage).loaded) << c.text << ": " << game.getDataError();
        const StageData& s = *game.stageList.at(0);
        EXPECT_FLOAT_EQ(s.getDropSpeedScale(), c.expected) << c.text;
        EXPECT_FLOAT_EQ(s.getBombInterval(), c.expected) << c.text;
        EXPECT_FLOAT_EQ(s.getSymbolChangeInterval(), c.expected) << c.text;
    }
}

TEST_F(StageTableTest, ACountOfZeroOrLessGivesAnEmptyStageList) {
    // A negative count is treated like 0 and is no error. The file consists of the four count
    // bytes only, so nothing may be read after them.
    for (int count : {0, -3}) {
        TableBytes file;
        file.i(count);
        EXPECT_TRUE(loadStages(file.bytes).loaded) << count;
        EXPECT_TRUE(game.stageList.empty());
    }
}

TEST_F(StageTableTest, RefusesFieldsThePlayLayerCannotUse) {
    // The field is the one the error names, which need not be the one that was changed. The
    // lambdas capture nothing and so convert to plain function pointers.
    struct Case {
        const char* field;
        void (*breakIt)(StageRecord&);
        const char* says;
    };
    // Some cases depend on two fields: "4,100" is a valid balloon pair, but the valid record
    // offers fat orcs only three symbols, so the error names fatOrcGestureSet. In "2,60;" the
    // trailing semicolon leaves an empty second pair. The limits differ by set: 12 is too high for
    // thin orcs, which end at 11, while the gold set goes up to 16.
    const Case cases[] = {
        {"balloonCounts", [](StageRecord& s) { s.balloonCounts = ""; }, "pair"},
        {"balloonCounts", [](StageRecord& s) { s.balloonCounts = "3"; }, "pair"},
        {"balloonCounts", [](StageRecord& s) { s.balloonCounts = "2,60;"; }, "pair"},
        {"balloonCounts", [](StageRecord& s) { s.balloonCounts = "3;2,50"; }, "pair"},
        {"balloonCounts", [](StageRecord& s) { s.balloonCounts = "a,b"; }, "whole numbers"},
        {"balloonCounts", [](StageRecord& s) { s.balloonCounts = "7,100"; }, "1 to 6"},
        {"balloonCounts", [](StageRecord& s) { s.balloonCounts = "0,100"; }, "1 to 6"},
        {"fatOrcGestureSet", [](StageRecord& s) { s.balloonCounts = "4,100"; }, "at least 4"},
        {"warlockGestureSet", [](StageRecord& s) { s.warlockGestureSet = ""; }, "symbol numbers"},
        {"thinOrcGestureSet", [](StageRecord& s) { s.thinOrcGestureSet = "0,12"; }, "0 to 11"},
        {"thinOrcGestureSet", [](StageRecord& s) { s.thinOrcGestureSet = "0,,1"; }, "symbol numbers"},
        {"goldGestureSet", [](StageRecord& s) { s.goldGestureSet = "17"; }, "0 to 16"},
        {"airshipGestureSet", [](StageRecord& s) { s.airshipGestureSet = "1,2,3"; }, "at least 4"},
        {"warlockInterval", [](StageRecord& s) { s.warlockInterval = 0; }, "at least 1"},
        {"fatOrcInterval", [](StageRecord& s) { s.fatOrcInterval = -2; }, "at least 1"},
        {"orcNumber", [](StageRecord& s) { s.orcNumber = 0; }, "at least one"},
        {"refreshInterval", [](StageRecord& s) { s.refreshInterval = ""; }, "seconds"},
        {"refreshInterval", [](StageRecord& s) { s.refreshInterval = "1,2,3"; }, "more than"},
        {"refreshInterval", [](StageRecord& s) { s.refreshInterval = "1e9"; }, "seconds"},
        {"refreshOdds", [](StageRecord& s) { s.refreshOdds = "50,x"; }, "percentages"},
        {"refreshOdds", [](StageRecord& s) { s.refreshOdds = "150"; }, "between 0 and 100"},
        {"helicopterInterval", [](StageRecord& s) { s.helicopterInterval = "3,a"; }, "spawn numbers"},
        {"dropSpeedScale", [](StageRecord& s) { s.dropSpeedScale = "1e999"; }, "finite"},
        {"symbolChangeInterval", [](StageRecord& s) { s.symbolChangeInterval = "nan"; }, "finite"},
    };
    for (const Case& c : cases) {
        StageRecord good = validStage();
        // The broken record comes second, behind a good one. That checks that records are counted
        // from 1 in the message, and that the good one already read is not kept when the load
        // fails.
        StageRecord bad = validStage(2);
        c.breakIt(bad);
        const LoadResult result = loadStages(stageFile({good, bad}));
        EXPECT_FALSE(result.loaded) << c.field;
        const std::string place = std::string("stage1.ybd: record 2 of 2, field ") + c.field + ":";
        // rfind with position 0 can only match at the very start, so this asks whether the error
        // begins with the place.
        EXPECT_EQ(result.error.rfind(place, 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
        EXPECT_TRUE(game.stageList.empty()) << "no half table is kept";
        EXPECT_FALSE(game.dataLoaded());
    }
}

TEST_F(StageTableTest, EveryTruncationOfAFileIsRefusedWithoutReadingPastIt) {
    const Bytes whole = stageFile({validStage(1), validStage(2)});
    // Without this the loop would prove nothing, since a file that is refused as a whole would
    // also be refused when cut.
    ASSERT_TRUE(loadStages(whole).loaded);
    for (size_t length = 0; length < whole.size(); ++length) {
        // Each cut is a copy of exactly that length, so reading past it leaves the buffer and does
        // not quietly reach the rest of the whole file. Length 0 is included, and so is a cut in
        // the middle of a number or text.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(length));
        const LoadResult result = loadStages(cut);
        ASSERT_FALSE(result.loaded) << length;
        EXPECT_EQ(result.error.rfind("stage1.ybd: ", 0), 0u) << result.error;
    }
}

TEST_F(StageTableTest, NamesTheFieldWhereTheFileEnds) {
    Bytes file = stageFile({validStage()});
    // The count, stageID and orcNumber take 4 bytes each, so the length of refreshInterval starts
    // at byte 12. It is little-endian: 00 70 00 00 is 0x7000, or 28672, where 3 stood for "2,1".
    file[12] = 0x00;
    file[13] = 0x70;  // after count, stageID and orcNumber: refreshInterval claims 28672 bytes
    EXPECT_EQ(loadStages(file).error, "stage1.ybd: record 1 of 1, field refreshInterval: runs past the end of the file "
                                      "(or its length is negative)");
}

TEST_F(StageTableTest, RefusesACountTheFileCannotHoldAndBytesAfterTheLastRecord) {
    Bytes huge = stageFile({validStage()});
    // Bytes 40 42 0F 00 read in little-endian order are 0x000F4240, or 1000000; the fourth byte is
    // already 0 because the count was 1. The error names the record count and not a field, so the
    // size is compared before a record is read.
    huge[0] = 0x40;
    huge[1] = 0x42;
    huge[2] = 0x0F;  // a million records
    const LoadResult tooMany = loadStages(huge);
    EXPECT_FALSE(tooMany.loaded);
    EXPECT_EQ(tooMany.error.rfind("stage1.ybd: record count: 1000000 records need", 0), 0u) << tooMany.error;

    Bytes trailing = stageFile({validStage()});
    // A single zero byte is enough: the load must use up the file exactly, even though every
    // record was read without an error.
    trailing.push_back(0);
    const LoadResult extra = loadStages(trailing);
    EXPECT_FALSE(extra.loaded);
    EXPECT_NE(extra.error.find("1 bytes follow the last record"), std::string::npos) << extra.error;
}

TEST_F(StageTableTest, AMissingFileIsNamedAsSuch) {
    // A buffer without bytes stands for the missing file, and the message covers both.
    const LoadResult result = loadStages({});
    EXPECT_EQ(result.error, "stage1.ybd: record count: the file is missing, empty or shorter than 4 bytes");
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(log.errors.empty());
    EXPECT_EQ(log.errors.back(), result.error) << "the error line reaches the log too";
}

}  // namespace
