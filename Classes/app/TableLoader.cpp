/*
 * Turns three binary tables into stage, enemy and item data, stopping at the first fault. Each
 * loader takes the same path: read and bound the record count, read a record field by field from
 * its field list, check it against TableRules, and only then store it. The reader's position is
 * the shared state, so fields must be read in list order and the count must come first. After the
 * last record, leftover bytes also fail the load. Errors travel back through `error`, built from
 * the file, the record and the field.
 */
#include "app/TableLoader.h"

#include <engine/platform/Log.h>

#include "app/TableRecords.h"
#include "app/TableRules.h"
#include "common/FileReader.h"

const char* const TableLoader::STAGE_FILE = "stage1.ybd";
const char* const TableLoader::ENEMY_FILE = "stage2.ybd";
const char* const TableLoader::ITEM_FILE = "stage3.ybd";

namespace {

// Counts records from 1 for people reading the error: index 0 of 12 gives "stage1.ybd: record 1 of
// 12".
std::string recordPlace(const char* file, int index, int count) {
    return std::string(file) + ": record " + std::to_string(index + 1) + " of " + std::to_string(count);
}

/// The record count, refused when the file could not hold that many records: a damaged count is caught
/// before anything is allocated for it. A count below 1 means no records.
template <class Record, size_t N>
bool readCount(FileReader& reader, const char* file, const std::array<RecordField<Record>, N>& fields, int& count,
               std::string& error) {
    count = reader.readInt();
    if (reader.hasFailed()) {
        error = std::string(file) + ": record count: the file is missing, empty or shorter than 4 bytes";
        return false;
    }
    // A negative count becomes 0, so the loops do not run; the load then passes only if the
    // table's own count rule allows 0 and nothing follows the count.
    if (count < 0) count = 0;
    const int smallest = minimumRecordBytes(fields);
    // Dividing the remaining bytes, rather than multiplying the count, keeps a huge count from
    // overflowing int. A stage has 23 fields, so at least 92 bytes: with 900 bytes left, 900 / 92
    // is 9 and a count of 10 is refused, the message asking for 920. The message does multiply,
    // hence its long long.
    if (count > reader.getRemaining() / smallest) {
        error = std::string(file) + ": record count: " + std::to_string(count) + " records need at least " +
                std::to_string(static_cast<long long>(count) * smallest) + " bytes, but only " +
                std::to_string(reader.getRemaining()) + " follow the count";
        return false;
    }
    return true;
}

template <class Record, size_t N>
bool readRecord(FileReader& reader, const std::array<RecordField<Record>, N>& fields, Record& record,
                const std::string& place, std::string& error) {
    for (const RecordField<Record>& field : fields) {
        // The non-null member pointer selects the read, and through it the value lands in the
        // right member of `record`. A field list out of step with the file would shift the fields
        // after it.
        if (field.number) {
            record.*field.number = reader.readInt();
        } else {
            record.*field.text = reader.readUTF(true);
        }
        // Tested after each field so that the error names the field where the data ran out, not a
        // later one. The record is then only partly filled, and the callers drop it.
        if (reader.hasFailed()) {
            error = place + ", field " + field.name + ": runs past the end of the file" +
                    (field.text ? " (or its length is negative)" : "");
            return false;
        }
    }
    return true;
}

bool checkNothingFollows(FileReader& reader, const char* file, std::string& error) {
    // Catches a count that is too small: the records read may all be valid, yet bytes are left
    // over.
    if (reader.getRemaining() == 0) return true;
    error = std::string(file) + ": " + std::to_string(reader.getRemaining()) +
            " bytes follow the last record; the record count does not match the file";
    return false;
}

// Expects a record that checkStage has accepted, because nothing here reports a bad value. Most
// fields go over unchanged; the decimal texts and the balloon pairs are converted.
StageData* makeStage(const StageRecord& r) {
    StageData* stage = StageData::create();
    stage->setStageID(r.stageID);
    stage->setOrcNumber(r.orcNumber);
    stage->setRefreshInterval(r.refreshInterval);
    stage->setRefreshOdds(r.refreshOdds);
    stage->setWarlockInterval(r.warlockInterval);
    stage->setFatOrcInterval(r.fatOrcInterval);
    stage->setMagicBallInterval(r.magicBallInterval);
    stage->setHelicopterInterval(r.helicopterInterval);
    stage->setMagicBottleInterval(r.magicBottleInterval);
    stage->setDropSpeedScale(TableRules::toDecimal(r.dropSpeedScale));
    std::string unused;
    // The result and the message can be ignored since checkStage has already parsed this same text
    // with this same function. The pairs go straight into the stage's two lists, where equal
    // indexes belong together.
    TableRules::parseBalloonPairs(r.balloonCounts, stage->balloonCounts, stage->balloonCountOdds, unused);
    stage->setAirshipAttackableDuration(r.airshipAttackableDuration);
    stage->setBombBatchNumber(r.bombBatchNumber);
    stage->setBombNumberPerBatch(r.bombNumberPerBatch);
    stage->setBombBatchInterval(r.bombBatchInterval);
    stage->setBombInterval(TableRules::toDecimal(r.bombInterval));
    stage->setThinOrcGestureSet(r.thinOrcGestureSet);
    stage->setWarlockGestureSet(r.warlockGestureSet);
    stage->setFatOrcGestureSet(r.fatOrcGestureSet);
    stage->setGoldGestureSet(r.goldGestureSet);
    stage->setGoldSymbolChangeAmount(r.goldSymbolChangeAmount);
    stage->setAirshipGestureSet(r.airshipGestureSet);
    stage->setSymbolChangeInterval(TableRules::toDecimal(r.symbolChangeInterval));
    return stage;
}

// The description is handed over as written, so a "%d" in it is still there for the level to be
// filled in.
ItemData* makeItem(const ItemRecord& r) {
    ItemData* item = ItemData::create();
    item->setItemID(r.itemID);
    item->setName(r.name);
    item->setDescribtion(r.describtion);
    item->setPrice(r.price);
    item->setPayType(r.payType);
    item->setPos(r.pos);
    item->setItemDes(r.itemDes);
    return item;
}

}  // namespace

bool TableLoader::load(FileReader& stage1, FileReader& stage2, FileReader& stage3, GameTables& tables,
                       std::string& error) {
    // The && chain stops at the first failure, so later tables are not read and `error` keeps the
    // message of the table that failed.
    return loadStages(stage1, tables.stages, error) && loadEnemies(stage2, tables, error) &&
           loadItems(stage3, tables.items, error);
}

bool TableLoader::loadStages(FileReader& reader, engine::RefVector<StageData>& stages, std::string& error) {
    int count = 0;
    if (!readCount(reader, STAGE_FILE, STAGE_FIELDS, count, error)) return false;
    for (int i = 0; i < count; ++i) {
        StageRecord record;
        const std::string place = recordPlace(STAGE_FILE, i, count);
        if (!readRecord(reader, STAGE_FIELDS, record, place, error)) return false;
        if (auto problem = TableRules::checkStage(record)) {
            error = place + ", field " + problem->field + ": " + problem->message;
            return false;
        }
        // Stages are appended without clearing the list first. If record 3 is bad, the two stages
        // before it stay in `stages` although the load returns false.
        stages.pushBack(makeStage(record));
    }
    return checkNothingFollows(reader, STAGE_FILE, error);
}

bool TableLoader::loadEnemies(FileReader& reader, GameTables& tables, std::string& error) {
    int count = 0;
    if (!readCount(reader, ENEMY_FILE, ENEMY_FIELDS, count, error)) return false;
    // Must come before the loop: enemyScore and enemyGold have six places, and j indexes them with
    // no further check.
    if (auto problem = TableRules::checkEnemyCount(count)) {
        error = std::string(ENEMY_FILE) + ": record count: " + *problem;
        return false;
    }
    for (int j = 0; j < count; ++j) {
        EnemyRecord record;
        const std::string place = recordPlace(ENEMY_FILE, j, count);
        if (!readRecord(reader, ENEMY_FIELDS, record, place, error)) return false;
        if (auto problem = TableRules::checkEnemy(record)) {
            error = place + ", field " + problem->field + ": " + problem->message;
            return false;
        }
        tables.enemyScore[j] = record.score;
        tables.enemyGold[j] = record.gold;
        engine::log::debug("DATA", "eneny[%d]  gold=%d   score = %d", j, record.gold, record.score);
    }
    // Set only once all records have passed. After a bad record the arrays may hold new values
    // while enemyCount keeps its old one; with leftover bytes the count is already set, but the
    // load still fails.
    tables.enemyCount = count;
    return checkNothingFollows(reader, ENEMY_FILE, error);
}

bool TableLoader::loadItems(FileReader& reader, engine::RefVector<ItemData>& items, std::string& error) {
    int count = 0;
    if (!readCount(reader, ITEM_FILE, ITEM_FIELDS, count, error)) return false;
    if (auto problem = TableRules::checkItemCount(count)) {
        error = std::string(ITEM_FILE) + ": record count: " + *problem;
        return false;
    }
    for (int i = 0; i < count; ++i) {
        ItemRecord record;
        const std::string place = recordPlace(ITEM_FILE, i, count);
        if (!readRecord(reader, ITEM_FIELDS, record, place, error)) return false;
        // The rule depends on the item's place in the file, so the zero-based i is passed, while
        // the error text counts from 1: i = 3 is reported as record 4.
        if (auto problem = TableRules::checkItem(record, i)) {
            error = place + ", field " + problem->field + ": " + problem->message;
            return false;
        }
        items.pushBack(makeItem(record));
    }
    return checkNothingFollows(reader, ITEM_FILE, error);
}
