/*
 * Loads a folder of game tables into a throwaway controller, then either prints them as JSON or
 * only reports whether they loaded. Both entry points go through withTables, which creates the
 * holder, lets loadFolder fill it, hands it to a callback on success and then releases it. The
 * callback is the only difference between them: one builds the JSON tree from the filled tables,
 * the other does nothing. The shared controller instance is never created or touched here.
 */
#include "app/DataCheck.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameController.h"

namespace {

using Json = nlohmann::ordered_json;

/// A controller that only holds tables: nothing of the start-up runs, nothing is shown.
class TableHolder : public GameController {
public:
    // The base constructor is protected, so this public one is what lets withTables create a
    // holder. init() is not called, so no save file or settings database is opened.
    TableHolder() = default;
};

/// A float printed with the digits that identify it (0.3, not 0.30000001192092896).
Json decimal(float value) {
    char text[32];
    // to_chars picks the shortest digits that read back as the same float and writes no
    // terminator, so the string is cut at end.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return Json::parse(std::string(text, end), nullptr, false);
}

// Keys print in the order listed here, because ordered_json keeps insertion order.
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

// Stages and items keep their order in the lists, so the first stage printed is stage 1.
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

namespace {

/// Loads the folder's tables into `holder`; false with `error` set when the folder or a table is bad.
bool loadFolder(const std::string& dir, const char* option, TableHolder& holder, std::string& error) {
    std::error_code failed;
    const std::filesystem::path folder = std::filesystem::absolute(dir, failed);
    if (failed) {
        error = std::string(option) + ": " + dir + ": " + failed.message();
        return false;
    }
    // A missing path or a failed lookup also gives false here, so both are reported as "not a
    // folder".
    if (!std::filesystem::is_directory(folder, failed)) {
        error = std::string(option) + ": " + dir + ": not a folder";
        return false;
    }
    // The loader's message is passed on without the option name, unlike the two errors above.
    if (!holder.readDataFromFolder(folder.string())) {
        error = holder.getDataError();
        return false;
    }
    return true;
}

/// The holder and its records are gone when it returns.
template <class Use>
bool withTables(const std::string& dir, const char* option, std::string& error, Use use) {
    TableHolder* holder = new TableHolder();
    const bool loaded = loadFolder(dir, option, *holder, error);
    // The holder is valid only during this call; the callback must not keep a pointer to it or its
    // records.
    if (loaded) use(*holder);
    holder->release();
    // Releasing the holder does not drop references the autorelease pool may still have, so the
    // pool is emptied too.
    engine::AutoreleasePool::getInstance().drain();
    return loaded;
}

}  // namespace

int runDataCheck(const std::string& dir) {
    std::string error;
    const bool loaded = withTables(dir, "--check-data", error, [](const TableHolder& holder) {
        // Texts that are not valid UTF-8 are shown with replacement characters rather than refused.
        const std::string text = tablesJson(holder).dump(2, ' ', false, Json::error_handler_t::replace);
        // Printed through "%s" so that a percent sign in an item text is not read as a format.
        std::printf("%s\n", text.c_str());
    });
    if (!loaded) std::fprintf(stderr, "brakkmarch: %s\n", error.c_str());
    return loaded ? 0 : 1;
}

// Loading is the whole check, so the callback is empty. On success error is left as the caller
// passed it.
bool checkDataFolder(const std::string& dir, std::string& error) {
    return withTables(dir, "--data", error, [](const TableHolder&) {});
}
