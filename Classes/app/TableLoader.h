#pragma once
// TableLoader: reads the three data tables from filled FileReaders and checks every record against
// TableRules. A malformed table stops the load with one error line that names the file, the record and
// the field; nothing is read past the end of a file or a table.

#include <string>

#include <engine/base/Ref.h>

#include "app/ItemData.h"
#include "app/StageData.h"

class FileReader;

/// The tables as the controller keeps them.
struct GameTables {
    engine::RefVector<StageData> stages;  ///< file order
    int enemyCount = 0;
    int enemyScore[6] = {};
    int enemyGold[6] = {};
    engine::RefVector<ItemData> items;  ///< file order
};

class TableLoader {
public:
    /// The file names the errors mention, and the game looks up.
    static const char* const STAGE_FILE;
    static const char* const ENEMY_FILE;
    static const char* const ITEM_FILE;

    /// Reads "stage1", "stage2" and "stage3" in that order into `tables`. On the first malformed table
    /// returns false with `error` set; `tables` then holds what was read before it.
    static bool load(FileReader& stage1, FileReader& stage2, FileReader& stage3, GameTables& tables, std::string& error);

    static bool loadStages(FileReader& reader, engine::RefVector<StageData>& stages, std::string& error);
    static bool loadEnemies(FileReader& reader, GameTables& tables, std::string& error);
    static bool loadItems(FileReader& reader, engine::RefVector<ItemData>& items, std::string& error);
};
