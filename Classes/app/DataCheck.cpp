#include "app/DataCheck.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameController.h"
#include "app/TableLoader.h"
#include "common/FileReader.h"

namespace {

using Json = nlohmann::ordered_json;

/// A controller that only holds tables: nothing of the start-up runs, nothing is shown.
class TableHolder : public GameController {
public:
    TableHolder() = default;
};

/// A float printed with the digits that identify it (0.3, not 0.30000001192092896).
Json decimal(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return Json::parse(std::string(text, end), nullptr, false);
}

Json stageJson(const StageData& s) {
    return Json{
        {"stageID", s.getStageID()},
        {"orcNumber", s.getOrcNumber()},
        {"refreshInterval", s.getRefreshInterval()},
        {"refreshOdds", s.getRefreshOdds()},
        {"warlockInterval", s.getWarlockInterval()},
        {"fatOrcInterval", s.getFatOrcInterval()},
        {"magicBallInterval", s.getMagicBallInterval()},
        {"helicopterInterval", s.getHelicopterInterval()},
        {"magicBottleInterval", s.getMagicBottleInterval()},
        {"dropSpeedScale", decimal(s.getDropSpeedScale())},
        {"balloonCounts", s.balloonCounts},
        {"balloonCountOdds", s.balloonCountOdds},
        {"airshipAttackableDuration", s.getAirshipAttackableDuration()},
        {"bombBatchNumber", s.getBombBatchNumber()},
        {"bombNumberPerBatch", s.getBombNumberPerBatch()},
        {"bombBatchInterval", s.getBombBatchInterval()},
        {"bombInterval", decimal(s.getBombInterval())},
        {"thinOrcGestureSet", s.getThinOrcGestureSet()},
        {"warlockGestureSet", s.getWarlockGestureSet()},
        {"fatOrcGestureSet", s.getFatOrcGestureSet()},
        {"goldGestureSet", s.getGoldGestureSet()},
        {"goldSymbolChangeAmount", s.getGoldSymbolChangeAmount()},
        {"airshipGestureSet", s.getAirshipGestureSet()},
        {"symbolChangeInterval", decimal(s.getSymbolChangeInterval())},
    };
}

Json itemJson(const ItemData& item) {
    return Json{
        {"itemID", item.getItemID()},         {"name", item.getName()}, {"describtion", item.getDescribtion()},
        {"price", item.getPrice()},           {"payType", item.getPayType()}, {"pos", item.getPos()},
        {"itemDes", item.getItemDes()},
    };
}

Json tablesJson(const GameController& game) {
    Json stages = Json::array();
    for (const StageData* stage : game.stageList) stages.push_back(stageJson(*stage));
    Json items = Json::array();
    for (const ItemData* item : game.itemList) items.push_back(itemJson(*item));
    return Json{
        {"stages", stages},
        {"enemyScore", game.enemyScore},
        {"enemyGold", game.enemyGold},
        {"items", items},
        {"buffBasePrice", game.buffBasePrice},
    };
}

}  // namespace

int runDataCheck(const std::string& dir) {
    std::error_code failed;
    const std::filesystem::path folder = std::filesystem::absolute(dir, failed);
    if (failed) {
        std::fprintf(stderr, "brakkmarch: --check-data: %s: %s\n", dir.c_str(), failed.message().c_str());
        return 1;
    }
    // Full paths: the search paths of the game play no part, the folder given is what is checked.
    FileReader stage1;
    stage1.readFileData((folder / TableLoader::STAGE_FILE).string(), "rb", false);
    FileReader stage2;
    stage2.readFileData((folder / TableLoader::ENEMY_FILE).string(), "rb", false);
    FileReader stage3;
    stage3.readFileData((folder / TableLoader::ITEM_FILE).string(), "rb", false);

    TableHolder* holder = new TableHolder();
    const bool loaded = holder->readDataFrom(stage1, stage2, stage3);
    if (loaded) {
        // Texts that are not valid UTF-8 are shown with replacement characters rather than refused.
        const std::string text = tablesJson(*holder).dump(2, ' ', false, Json::error_handler_t::replace);
        std::printf("%s\n", text.c_str());
    } else {
        std::fprintf(stderr, "brakkmarch: %s\n", holder->getDataError().c_str());
    }
    holder->release();
    engine::AutoreleasePool::getInstance().drain();  // the records are gone before the process ends
    return loaded ? 0 : 1;
}
