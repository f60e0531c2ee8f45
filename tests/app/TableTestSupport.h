#pragma once
// Helpers for the table tests: table files built in memory, a controller that only holds tables, and
// a valid stage record to break one field at a time.

#include <string>
#include <vector>

#include <engine/base/Ref.h>
#include <engine/platform/Log.h>

#include "app/GameController.h"
#include "app/TableRecords.h"
#include "common/FileReader.h"

namespace tabletest {

using Bytes = std::vector<unsigned char>;

/// Little-endian ints and 4-byte-length texts, written one by one.
struct TableBytes {
    Bytes bytes;
    TableBytes& i(int value) {
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>(static_cast<unsigned>(value) >> (8 * k)));
        return *this;
    }
    TableBytes& t(const std::string& text) {
        i(static_cast<int>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
};

template <class Record, size_t N>
Bytes tableFile(const std::vector<Record>& records, const std::array<RecordField<Record>, N>& fields) {
    TableBytes out;
    out.i(static_cast<int>(records.size()));
    for (const Record& record : records) {
        for (const auto& field : fields) {
            if (field.number) out.i(record.*field.number); else out.t(record.*field.text);
        }
    }
    return out.bytes;
}

inline StageRecord validStage(int id = 1) {
    StageRecord s;
    s.stageID = id;
    s.orcNumber = 10;
    s.refreshInterval = "2,1";
    s.refreshOdds = "100,0,0";
    s.warlockInterval = 5;
    s.fatOrcInterval = 7;
    s.magicBallInterval = "3";
    s.helicopterInterval = "4,8";
    s.magicBottleInterval = "";
    s.dropSpeedScale = "0.5";
    s.balloonCounts = "2,60;3,40";
    s.airshipAttackableDuration = 0;
    s.bombInterval = "0";
    s.thinOrcGestureSet = "0,1,2";
    s.warlockGestureSet = "0,1";
    s.fatOrcGestureSet = "0,1,2";
    s.goldGestureSet = "0,1";
    s.goldSymbolChangeAmount = 2;
    s.airshipGestureSet = "0,1,2,3";
    s.symbolChangeInterval = "4";
    return s;
}

inline std::vector<EnemyRecord> fiveEnemies() {
    return {{"瘦兽人", 10, 2}, {"胖兽人", 30, 6}, {"术士", 20, 4}, {"炸弹", 5, 1}, {"飞艇", 200, 40}};
}

/// Items priced 100, 200, ... with upgrade descriptions that hold one %d.
inline std::vector<ItemRecord> pricedItems(int count) {
    std::vector<ItemRecord> items;
    for (int i = 0; i < count; ++i) {
        items.push_back({i, "名字" + std::to_string(i), (i >= 3 && i <= 6) ? "等级%d" : "说明", 100 * (i + 1), 1, i, "介绍"});
    }
    return items;
}

/// A GameController without any of its start-up: only the tables are used.
class TablesController : public GameController {
public:
    TablesController() = default;
};

struct LoadResult {
    bool loaded = false;
    std::string error;
};

/// Reads three in-memory files through the controller's loader.
inline LoadResult readTables(GameController& game, const Bytes& stage1, const Bytes& stage2, const Bytes& stage3) {
    FileReader r1;
    r1.readFromBuffer(stage1.data(), stage1.size(), false);
    FileReader r2;
    r2.readFromBuffer(stage2.data(), stage2.size(), false);
    FileReader r3;
    r3.readFromBuffer(stage3.data(), stage3.size(), false);
    LoadResult result;
    result.loaded = game.readDataFrom(r1, r2, r3);
    result.error = game.getDataError();
    return result;
}

inline Bytes enemyFile() { return tableFile(fiveEnemies(), ENEMY_FIELDS); }
inline Bytes itemFile(int count = 12) { return tableFile(pricedItems(count), ITEM_FIELDS); }
inline Bytes stageFile(const std::vector<StageRecord>& stages) { return tableFile(stages, STAGE_FIELDS); }

/// Silences and collects log lines while alive.
class LogLines {
public:
    LogLines() {
        engine::log::setSink([this](engine::log::Level level, const std::string&, const std::string& text) {
            (level == engine::log::Level::Error ? errors : debug).push_back(text);
        });
    }
    ~LogLines() { engine::log::setSink(nullptr); }
    std::vector<std::string> errors;
    std::vector<std::string> debug;
};

/// Drains the records the loader autoreleased.
struct PoolDrain {
    ~PoolDrain() { engine::AutoreleasePool::getInstance().drain(); }
};

}  // namespace tabletest
