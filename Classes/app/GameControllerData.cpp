// The controller's tables: stages, enemy values and shop items, read once at start-up.

#include <filesystem>

#include <engine/platform/Log.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "app/TableLoader.h"
#include "common/FileReader.h"

std::string GameController::dataDirectory;

void GameController::readData() {
    if (!dataDirectory.empty()) {
        readDataFromFolder(dataDirectory);
        return;
    }
    // Each table has its own reader; all three are little-endian.
    FileReader stage1;
    stage1.readFileData(getFilePath("stage1", SUFFIX_YBD), "rb", false);
    FileReader stage2;
    stage2.readFileData(getFilePath("stage2", SUFFIX_YBD), "rb", false);
    FileReader stage3;
    stage3.readFileData(getFilePath("stage3", SUFFIX_YBD), "rb", false);
    readDataFrom(stage1, stage2, stage3);
}

bool GameController::readDataFromFolder(const std::string& folder) {
    const std::filesystem::path dir(folder);
    FileReader stage1;
    stage1.readFileData((dir / TableLoader::STAGE_FILE).string(), "rb", false);
    FileReader stage2;
    stage2.readFileData((dir / TableLoader::ENEMY_FILE).string(), "rb", false);
    FileReader stage3;
    stage3.readFileData((dir / TableLoader::ITEM_FILE).string(), "rb", false);
    return readDataFrom(stage1, stage2, stage3);
}

bool GameController::readDataFrom(FileReader& stage1, FileReader& stage2, FileReader& stage3) {
    GameTables tables;
    std::string error;
    const bool loaded = TableLoader::load(stage1, stage2, stage3, tables, error);

    // Half a set of tables is never kept: the play layer and the shop assume all of them.
    stageList.clear();
    itemList.clear();
    for (int j = 0; j < 6; ++j) {
        enemyScore[j] = 0;
        enemyGold[j] = 0;
    }
    for (int& price : buffBasePrice) price = 0;
    tablesLoaded = loaded;
    dataError = loaded ? std::string() : error;
    if (!loaded) {
        engine::log::error("DATA", "%s", error.c_str());
        return false;
    }

    stageList = tables.stages;
    for (int j = 0; j < tables.enemyCount; ++j) {
        enemyScore[j] = tables.enemyScore[j];
        enemyGold[j] = tables.enemyGold[j];
    }
    itemList = tables.items;
    // The sixth item's price is the base of all four upgrades, not one item per slot.
    const int basePrice = itemList.at(5)->getPrice();
    for (int& price : buffBasePrice) price = basePrice;
    return true;
}
