/*
 * Judges the parsed tuning tables and sums them up for designers. checkTuning goes through stages,
 * enemies and items in that order and stops at the first broken rule, which the record checks
 * report through a Check into one shared error string. List fields are still text at this point,
 * so small helpers split them into numbers wherever a rule needs them. effectiveOdds replays the
 * spawn draw for all hundred rolls; the balloon rule and describeTuning both build on its result.
 */
#include "TuningChecks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/TableRules.h"
#include "common/StringUtils.h"

namespace {

// checkTuning's error text spells this number out as 12, so the two must change together.
constexpr int MIN_STAGES = 12;
/// Symbols a player can draw and see on a balloon or a flyer; 12 to 16 are kept for spells.
constexpr int LAST_STAGE_SYMBOL = 11;

// The position counts: checkEnemies compares record i with entry i, so reordering this list
// changes which files are accepted. The error for a wrong count repeats the names.
constexpr std::array<const char*, 5> ENEMY_KINDS{"thinOrc", "fatOrc", "warlock", "bomb", "airship"};
constexpr std::array<const char*, 12> ITEM_KINDS{
    "fire",         "shield",          "blackHole",  "upgradeSpellTime", "upgradeGold",  "upgradeSlowFall",
    "upgradeScore", "magicPhi",        "magicHeart", "magicOmega",       "magicThunder", "magicBeta",
};

// Empty text gives an empty list without calling the parser. The parser's complaint in bad is
// dropped, so callers judge only the values that come back.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> values;
    std::string bad;
    if (!text.empty()) TableRules::parseIntegerList(text, values, bad);
    return values;
}

// strtod gives 0 for an entry that does not start with a number, so a rule that asks for a value
// above 0 also refuses such text.
std::vector<double> decimals(const std::string& text) {
    std::vector<double> values;
    for (const std::string& entry : split_string(text, ',')) values.push_back(std::strtod(entry.c_str(), nullptr));
    return values;
}

// Holds the caller's error string by reference, so that string must outlive the Check and start
// out empty. fails returns broken unchanged but writes only into an empty error, which keeps the
// first message when several rules break.
struct Check {
    std::string place;
    std::string& error;
    bool fails(bool broken, const char* field, const std::string& message) {
        // An empty field name leaves out the field part: "stage1.json: stage 3: has nothing ..."
        // instead of "stage1.json: stage 3, field stageID: ...".
        if (broken && error.empty()) error = place + (*field ? std::string(", field ") + field : std::string()) + ": " + message;
        return broken;
    }
};

bool checkStageTuning(const StageRecord& s, size_t index, std::string& error) {
    Check check{"stage1.json: stage " + std::to_string(index + 1), error};
    // What the game refuses comes first, in the game's own words.
    if (auto problem = TableRules::checkStage(s)) return !check.fails(true, problem->field.c_str(), problem->message);

    if (check.fails(s.stageID != static_cast<int>(index) + 1, "stageID", "stages are numbered 1, 2, 3 ... in file order")) return false;
    const std::vector<double> refresh = decimals(s.refreshInterval);
    // The size test must stay first, since it keeps refresh[0] from being read in an empty list.
    if (check.fails(refresh.size() != 2 || refresh[0] <= 0, "refreshInterval",
                    "needs a base above 0 and a random extra: [base, extra]")) {
        return false;
    }
    // The order here is thin orc, warlock, fat orc, unlike ENEMY_KINDS, where the fat orc comes
    // second. describeTuning reads the odds in this same order.
    if (check.fails(numbers(s.refreshOdds).size() != 3, "refreshOdds", "needs three odds: thin orc, warlock, fat orc")) return false;

    const std::pair<const char*, const std::string*> schedules[] = {
        {"helicopterInterval", &s.helicopterInterval},
        {"magicBallInterval", &s.magicBallInterval},
        {"magicBottleInterval", &s.magicBottleInterval},
    };
    // Counts the entries of all three schedules together; one schedule may be empty as long as
    // another is not.
    size_t extras = 0;
    for (const auto& [field, textPtr] : schedules) {
        const std::vector<int> spawns = numbers(*textPtr);
        extras += spawns.size();
        for (size_t i = 0; i < spawns.size(); ++i) {
            if (check.fails(spawns[i] < 1 || spawns[i] > s.orcNumber, field,
                            "spawn number " + std::to_string(spawns[i]) + " never comes (the stage spawns 1 to " +
                                std::to_string(s.orcNumber) + ")")) {
                return false;
            }
            // Equal neighbours are refused too: with 20 orcs, "5,12" passes while "12,12" and
            // "12,5" fail.
            if (check.fails(i > 0 && spawns[i] <= spawns[i - 1], field, "spawn numbers must rise")) return false;
        }
    }
    if (check.fails(extras == 0, "", "has nothing to catch: schedule a helicopter, a magic ball or a magic bottle")) return false;

    const double dropScale = std::strtod(s.dropSpeedScale.c_str(), nullptr);
    if (check.fails(dropScale <= 0 || dropScale > 3, "dropSpeedScale", "must lie above 0 and at most 3")) return false;

    std::vector<int> counts;
    std::vector<int> odds;
    std::string bad;
    TableRules::parseBalloonPairs(s.balloonCounts, counts, odds, bad);
    // Entry i of drawn belongs to pair i. The extra last entry, the share that matches no pair, is
    // not tested here. Odds of 50, 30, 20 give thresholds 50, 80 and 50; a roll below the third
    // has already matched the first, so the third pair gets 0 and the stage is refused.
    const std::vector<int> drawn = effectiveOdds(odds);
    for (size_t i = 0; i < counts.size(); ++i) {
        if (check.fails(drawn[i] == 0, "balloonCounts",
                        "the pair for " + std::to_string(counts[i]) + " balloons can never be drawn (odds are compared "
                        "with the pair's odds plus the previous pair's)")) {
            return false;
        }
    }

    const std::pair<const char*, const std::string*> sets[] = {
        {"thinOrcGestureSet", &s.thinOrcGestureSet}, {"warlockGestureSet", &s.warlockGestureSet},
        {"fatOrcGestureSet", &s.fatOrcGestureSet},   {"goldGestureSet", &s.goldGestureSet},
        {"airshipGestureSet", &s.airshipGestureSet},
    };
    for (const auto& [field, textPtr] : sets) {
        for (int symbol : numbers(*textPtr)) {
            if (check.fails(symbol > LAST_STAGE_SYMBOL, field,
                            "symbol " + std::to_string(symbol) + " is a spell; stage symbols are 0 to 11")) {
                return false;
            }
        }
    }
    // Counts entries, so a repeated symbol counts twice. An empty gold set gives 0, and then no
    // change amount can pass the next rule.
    const int goldSymbols = static_cast<int>(numbers(s.goldGestureSet).size());
    if (check.fails(s.goldSymbolChangeAmount < 1 || s.goldSymbolChangeAmount > goldSymbols, "goldSymbolChangeAmount",
                    "must lie between 1 and the number of gold symbols (" + std::to_string(goldSymbols) + ")")) {
        return false;
    }
    if (check.fails(std::strtod(s.symbolChangeInterval.c_str(), nullptr) <= 0, "symbolChangeInterval", "must be above 0")) return false;

    if (check.fails(s.airshipAttackableDuration < 0, "airshipAttackableDuration", "cannot be negative")) return false;
    // A duration of 0 means a stage without an airship, so its bomb fields are left unchecked.
    if (s.airshipAttackableDuration > 0) {
        if (check.fails(s.bombBatchNumber < 1, "bombBatchNumber", "an airship drops at least one batch")) return false;
        if (check.fails(s.bombNumberPerBatch < 1, "bombNumberPerBatch", "a batch holds at least one bomb")) return false;
        if (check.fails(s.bombBatchInterval < 0, "bombBatchInterval", "cannot be negative")) return false;
        if (check.fails(std::strtod(s.bombInterval.c_str(), nullptr) <= 0, "bombInterval", "must be above 0")) return false;
    }
    return true;
}

bool checkText(Check& check, const char* field, const std::string& text) {
    if (check.fails(text.empty(), field, "cannot be empty")) return false;
    if (check.fails(text.find('\0') != std::string::npos, field, "cannot hold a zero character")) return false;
    // The limit is in bytes, so a non-ASCII character in UTF-8 uses up more than one.
    return !check.fails(text.size() > static_cast<size_t>(TableRules::MAX_TEXT_BYTES), field, "is longer than 32767 bytes");
}

bool checkEnemies(const std::vector<TunedEnemy>& enemies, std::string& error) {
    Check whole{"stage2.json", error};
    // Must come before the loop, which indexes ENEMY_KINDS with the position of each record.
    if (whole.fails(enemies.size() != ENEMY_KINDS.size(), "enemies",
                    "needs exactly five kinds: thinOrc, fatOrc, warlock, bomb, airship")) {
        return false;
    }
    for (size_t i = 0; i < enemies.size(); ++i) {
        Check check{"stage2.json: enemy " + std::to_string(i + 1), error};
        const TunedEnemy& e = enemies[i];
        if (check.fails(e.kind != ENEMY_KINDS[i], "kind", std::string("must be \"") + ENEMY_KINDS[i] + "\" here")) return false;
        if (!checkText(check, "name", e.record.name)) return false;
        if (auto problem = TableRules::checkEnemy(e.record)) return !check.fails(true, problem->field.c_str(), problem->message);
        if (check.fails(e.record.score < 1, "score", "must be at least 1")) return false;
        if (check.fails(e.record.gold < 0, "gold", "cannot be negative")) return false;
    }
    return true;
}

bool checkItems(const std::vector<TunedItem>& items, std::string& error) {
    Check whole{"stage3.json", error};
    if (whole.fails(items.size() != ITEM_KINDS.size(), "items",
                    "needs exactly twelve items: three props, four upgrades, five magic gestures")) {
        return false;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        Check check{"stage3.json: item " + std::to_string(i + 1), error};
        const ItemRecord& r = items[i].record;
        if (check.fails(items[i].kind != ITEM_KINDS[i], "kind", std::string("must be \"") + ITEM_KINDS[i] + "\" here")) return false;
        if (auto problem = TableRules::checkItem(r, static_cast<int>(i))) return !check.fails(true, problem->field.c_str(), problem->message);
        if (!checkText(check, "name", r.name) || !checkText(check, "describtion", r.describtion) ||
            !checkText(check, "itemDes", r.itemDes)) {
            return false;
        }
        // Being an upgrade is decided by position, not by the kind's name, so ITEM_KINDS and the
        // two TableRules bounds must agree.
        const bool upgrade = static_cast<int>(i) >= TableRules::FIRST_UPGRADE_ITEM && static_cast<int>(i) <= TableRules::LAST_UPGRADE_ITEM;
        if (check.fails(upgrade && TableRules::countLevelConversions(r.describtion) != 1, "describtion",
                        "an upgrade's description needs one %d for the level")) {
            return false;
        }
        if (check.fails(r.price < 1, "price", "must be at least 1")) return false;
    }
    return true;
}

}  // namespace

std::vector<int> effectiveOdds(const std::vector<int>& odds) {
    // One slot more than there are odds, for rolls that match nothing. The slots add up to 100,
    // and empty odds give a single slot of 100.
    std::vector<int> drawn(odds.size() + 1, 0);
    for (int r = 0; r < 100; ++r) {
        size_t picked = odds.size();
        for (size_t i = 0; i < odds.size(); ++i) {
            // Adds only the previous entry's odds, not a running total. Odds of 20, 30, 50 give
            // thresholds 20, 50 and 80, so the shares are 20, 30 and 30, with 20 left over.
            const int threshold = i == 0 ? odds[0] : odds[i] + odds[i - 1];
            if (r < threshold) {
                picked = i;
                break;
            }
        }
        ++drawn[picked];
    }
    return drawn;
}

// Pass an empty error: the record checks never overwrite text that is already there, so an old
// message would hide the new one.
bool checkTuning(const TuningTables& tables, std::string& error) {
    if (tables.stages.size() < static_cast<size_t>(MIN_STAGES)) {
        error = "stage1.json: holds " + std::to_string(tables.stages.size()) + " stages; at least 12 are needed";
        return false;
    }
    for (size_t i = 0; i < tables.stages.size(); ++i) {
        if (!checkStageTuning(tables.stages[i], i, error)) return false;
    }
    return checkEnemies(tables.enemies, error) && checkItems(tables.items, error);
}

std::string describeTuning(const TuningTables& tables) {
    std::string out;
    for (const StageRecord& s : tables.stages) {
        const std::vector<int> kinds = effectiveOdds(numbers(s.refreshOdds));
        std::vector<int> counts;
        std::vector<int> odds;
        std::string bad;
        TableRules::parseBalloonPairs(s.balloonCounts, counts, odds, bad);
        const std::vector<int> drawn = effectiveOdds(odds);
        // snprintf cuts the text to fit this buffer; the balloon list is appended to out directly
        // and has no such limit.
        char line[256];
        // The leftover share is added to the thin orc. Refresh odds of 40, 30, 50 give shares 40,
        // 30, 10 and 20 left over, printed as thin 60%, warlock 30%, fat 10%.
        std::snprintf(line, sizeof line, "stage %2d: %3d orcs, gap %s s, random kinds thin %d%% warlock %d%% fat %d%%, speed x%s%s, balloons",
                      s.stageID, s.orcNumber, s.refreshInterval.c_str(), kinds[0] + kinds.back(),
                      kinds.size() > 2 ? kinds[1] : 0, kinds.size() > 3 ? kinds[2] : 0, s.dropSpeedScale.c_str(),
                      s.airshipAttackableDuration > 0 ? ", airship" : "");
        out += line;
        // The share that matches no pair is not printed, so these percentages can add up to less
        // than 100.
        for (size_t i = 0; i < counts.size(); ++i) out += " " + std::to_string(counts[i]) + ":" + std::to_string(drawn[i]) + "%";
        out += "\n";
    }
    return out;
}
