/*
 * Turns three JSON files into typed records, stopping at the first value that does not fit.
 * readTuningTables loads each file, takes its single list and passes the entries to a reader for
 * that record type, which pulls the fields through small converters. A "place" text is handed down
 * along the way, so a failure deep inside can say where it happened. Failures travel up as
 * TuningError and become false plus a message at the top. Whether the values make good tuning is
 * left to checkTuning.
 */
#include "TuningSource.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

using Json = nlohmann::json;

namespace {

/// Thrown inside this file only, with the message already naming the place; caught at the top.
struct TuningError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds messages such as "stage1.json: stage 2, field orcNumber: is missing"; an empty field
// drops the middle part, for a record that is wrong as a whole. It never returns, so callers may
// use the value right after their check.
[[noreturn]] void fail(const std::string& place, const std::string& field, const std::string& message) {
    throw TuningError(place + (field.empty() ? "" : ", field " + field) + ": " + message);
}

Json readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TuningError(path + ": cannot open the file");
    // The false turns parse exceptions off: bad input comes back as a discarded value, which must
    // be tested before any other use.
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded()) throw TuningError(path + ": not valid JSON (or not valid UTF-8)");
    if (!json.is_object()) throw TuningError(path + ": the top level must be an object");
    return json;
}

const Json& member(const Json& object, const std::string& place, const char* field) {
    auto it = object.find(field);
    if (it == object.end()) fail(place, field, "is missing");
    return *it;
}

/// Refuses fields the record does not know (a misspelt name would otherwise be ignored).
void refuseUnknownFields(const Json& object, const std::string& place, const std::set<std::string>& known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.count(it.key())) fail(place, it.key(), "is not a field of this table");
    }
}

// 3 passes and 3.0 does not, because the library keeps the latter as a floating-point number.
// Reading into a long long first puts the range test before the narrowing, so 3000000000 is
// refused, not wrapped.
int wholeNumber(const Json& value, const std::string& place, const char* field) {
    if (!value.is_number_integer()) fail(place, field, "must be a whole number");
    const long long n = value.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        fail(place, field, "is out of the range of a 32-bit integer");
    }
    return static_cast<int>(n);
}

/// The shortest decimal text that reads back as the same double: 0.3 stays "0.3", 3.0 becomes "3".
std::string decimalText(const Json& value, const std::string& place, const char* field) {
    if (!value.is_number()) fail(place, field, "must be a number");
    // The shortest form of a double takes at most 24 characters, so it fits and the error code
    // needs no test. to_chars writes no closing zero; end marks where the text stops.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value.get<double>()).ptr;
    return std::string(text, end);
}

std::string text(const Json& value, const std::string& place, const char* field) {
    if (!value.is_string()) fail(place, field, "must be a text");
    return value.get<std::string>();
}

/// A list of whole numbers written as the game's comma-separated text.
std::string numberList(const Json& value, const std::string& place, const char* field) {
    if (!value.is_array()) fail(place, field, "must be a list of whole numbers");
    std::string joined;
    for (const Json& entry : value) {
        // Each entry adds at least one character, so an empty joined means the first entry: [1, 2,
        // 3] becomes "1,2,3". An empty list passes and gives an empty text.
        if (!joined.empty()) joined += ',';
        joined += std::to_string(wholeNumber(entry, place, field));
    }
    return joined;
}

// The same joining as numberList with fractions allowed: [3.0, 0.5] becomes "3,0.5".
std::string decimalList(const Json& value, const std::string& place, const char* field) {
    if (!value.is_array()) fail(place, field, "must be a list of numbers");
    std::string joined;
    for (const Json& entry : value) {
        if (!joined.empty()) joined += ',';
        joined += decimalText(entry, place, field);
    }
    return joined;
}

/// [[count, odds], ...] as "count,odds;count,odds".
std::string balloonPairs(const Json& value, const std::string& place, const char* field) {
    // Unlike the other lists, this one may not be empty. [[3, 40], [5, 60]] becomes "3,40;5,60".
    if (!value.is_array() || value.empty()) fail(place, field, "must be a non-empty list of [count, odds] pairs");
    std::string joined;
    for (const Json& pair : value) {
        if (!pair.is_array() || pair.size() != 2) fail(place, field, "every entry must be a [count, odds] pair");
        if (!joined.empty()) joined += ';';
        joined += std::to_string(wholeNumber(pair[0], place, field)) + "," +
                  std::to_string(wholeNumber(pair[1], place, field));
    }
    return joined;
}

// The returned reference lies inside root, so the caller must keep root alive while walking the
// list. The list must also be the only key at the top level.
const Json& recordList(const Json& root, const std::string& path, const char* name) {
    const Json& list = member(root, path, name);
    if (!list.is_array()) fail(path, name, "must be a list");
    refuseUnknownFields(root, path, {name});
    return list;
}

std::string recordPlace(const std::string& path, const char* what, size_t index) {
    return path + ": " + what + " " + std::to_string(index + 1);
}

StageRecord readStage(const Json& s, const std::string& place) {
    if (!s.is_object()) fail(place, "", "must be an object");
    std::set<std::string> known{"about"};
    // The accepted names come from the same list the writer encodes from. A field added there is
    // accepted at once, but it also needs a line below, or its value in the JSON is ignored.
    for (const auto& field : STAGE_FIELDS) known.insert(field.name);
    refuseUnknownFields(s, place, known);
    // The note is optional and stored nowhere; the call is made for its type check alone. Testing
    // contains first matters, since indexing a const object with an absent key is undefined.
    if (s.contains("about")) text(s["about"], place, "about");

    StageRecord r;
    auto number = [&](const char* field) { return wholeNumber(member(s, place, field), place, field); };
    auto decimal = [&](const char* field) { return decimalText(member(s, place, field), place, field); };
    auto numbers = [&](const char* field) { return numberList(member(s, place, field), place, field); };
    r.stageID = number("stageID");
    r.orcNumber = number("orcNumber");
    // Goes to decimalList directly, because the numbers helper would refuse fractions.
    r.refreshInterval = decimalList(member(s, place, "refreshInterval"), place, "refreshInterval");
    r.refreshOdds = numbers("refreshOdds");
    r.warlockInterval = number("warlockInterval");
    r.fatOrcInterval = number("fatOrcInterval");
    r.magicBallInterval = numbers("magicBallInterval");
    r.helicopterInterval = numbers("helicopterInterval");
    r.magicBottleInterval = numbers("magicBottleInterval");
    r.dropSpeedScale = decimal("dropSpeedScale");
    r.balloonCounts = balloonPairs(member(s, place, "balloonCounts"), place, "balloonCounts");
    r.airshipAttackableDuration = number("airshipAttackableDuration");
    r.bombBatchNumber = number("bombBatchNumber");
    r.bombNumberPerBatch = number("bombNumberPerBatch");
    r.bombBatchInterval = number("bombBatchInterval");
    r.bombInterval = decimal("bombInterval");
    r.thinOrcGestureSet = numbers("thinOrcGestureSet");
    r.warlockGestureSet = numbers("warlockGestureSet");
    r.fatOrcGestureSet = numbers("fatOrcGestureSet");
    r.goldGestureSet = numbers("goldGestureSet");
    r.goldSymbolChangeAmount = number("goldSymbolChangeAmount");
    r.airshipGestureSet = numbers("airshipGestureSet");
    r.symbolChangeInterval = decimal("symbolChangeInterval");
    return r;
}

TunedEnemy readEnemy(const Json& e, const std::string& place) {
    if (!e.is_object()) fail(place, "", "must be an object");
    // These names are written out by hand, so a new enemy field has to be added here as well as
    // read below.
    refuseUnknownFields(e, place, {"kind", "name", "score", "gold"});
    TunedEnemy enemy;
    enemy.kind = text(member(e, place, "kind"), place, "kind");
    enemy.record.name = text(member(e, place, "name"), place, "name");
    enemy.record.score = wholeNumber(member(e, place, "score"), place, "score");
    enemy.record.gold = wholeNumber(member(e, place, "gold"), place, "gold");
    return enemy;
}

TunedItem readItem(const Json& i, const std::string& place) {
    if (!i.is_object()) fail(place, "", "must be an object");
    // "kind" is added by hand because it is kept beside the record, not in it.
    std::set<std::string> known{"kind"};
    for (const auto& field : ITEM_FIELDS) known.insert(field.name);
    refuseUnknownFields(i, place, known);
    TunedItem item;
    item.kind = text(member(i, place, "kind"), place, "kind");
    ItemRecord& r = item.record;
    r.itemID = wholeNumber(member(i, place, "itemID"), place, "itemID");
    r.name = text(member(i, place, "name"), place, "name");
    r.describtion = text(member(i, place, "describtion"), place, "describtion");
    r.price = wholeNumber(member(i, place, "price"), place, "price");
    r.payType = wholeNumber(member(i, place, "payType"), place, "payType");
    r.pos = wholeNumber(member(i, place, "pos"), place, "pos");
    r.itemDes = text(member(i, place, "itemDes"), place, "itemDes");
    return item;
}

}  // namespace

// Records are appended, so tables should come in empty; after a failure it still holds what was
// read before the bad record. Only TuningError is caught, and other exceptions reach the caller.
bool readTuningTables(const std::string& dir, TuningTables& tables, std::string& error) {
    try {
        const std::string stagePath = dir + "/stage1.json";
        const Json stagesRoot = readJson(stagePath);
        const Json& stages = recordList(stagesRoot, stagePath, "stages");
        for (size_t i = 0; i < stages.size(); ++i) tables.stages.push_back(readStage(stages[i], recordPlace(stagePath, "stage", i)));

        const std::string enemyPath = dir + "/stage2.json";
        const Json enemiesRoot = readJson(enemyPath);
        const Json& enemies = recordList(enemiesRoot, enemyPath, "enemies");
        for (size_t i = 0; i < enemies.size(); ++i) tables.enemies.push_back(readEnemy(enemies[i], recordPlace(enemyPath, "enemy", i)));

        const std::string itemPath = dir + "/stage3.json";
        const Json itemsRoot = readJson(itemPath);
        const Json& items = recordList(itemsRoot, itemPath, "items");
        for (size_t i = 0; i < items.size(); ++i) tables.items.push_back(readItem(items[i], recordPlace(itemPath, "item", i)));
    } catch (const TuningError& e) {
        error = e.what();
        return false;
    }
    return true;
}
