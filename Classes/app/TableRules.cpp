/*
 * Decides whether the records of the three tables can be used, and converts their texts to
 * numbers. Small parsers read decimals, integers, integer lists and balloon pairs; the checks
 * build on them and return the first broken rule as a Problem, or nothing when the record passes.
 * The loader converts with the same toDecimal and parseBalloonPairs that the checks use, so what
 * is checked is what gets stored. The functions keep no state between calls, and later steps of
 * checkStage rely on the earlier ones having passed.
 */
#include "app/TableRules.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "common/StringUtils.h"

namespace TableRules {

namespace {

std::optional<Problem> problem(const char* field, std::string message) { return Problem{field, std::move(message)}; }

/// A decimal number that makes up the whole text (used for the number lists, which are ours to write).
bool parseDecimal(const std::string& text, double& value) {
    // Needed because strtod on an empty text stops where it started, which is also the text's end,
    // so the test below would accept it as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // Stopping short of the end means something follows the number, as in "1.5x". The finite test
    // refuses "inf", "nan" and values too large for a double, such as "1e999". `value` has been
    // written even when the result is false.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

/// A gesture set: comma-separated symbols in 0..lastSymbol, at least `minimum` of them.
std::optional<Problem> checkGestureSet(const char* field, const std::string& text, int lastSymbol, size_t minimum,
                                       const char* whyMinimum) {
    std::vector<int> symbols;
    std::string bad;
    if (!parseIntegerList(text, symbols, bad)) {
        return problem(field, "\"" + text + "\" is not a list of symbol numbers (bad entry \"" + bad + "\")");
    }
    // Symbols are checked before the size, so a set that is both too short and out of range is
    // reported for its symbol.
    for (int symbol : symbols) {
        if (symbol < 0 || symbol > lastSymbol) {
            return problem(field, "symbol " + std::to_string(symbol) + " cannot be shown here (allowed: 0 to " +
                                      std::to_string(lastSymbol) + ")");
        }
    }
    // Entries are counted, not distinct symbols: "3,3" counts as two.
    if (symbols.size() < minimum) {
        return problem(field, "holds " + std::to_string(symbols.size()) + " symbols, needs at least " +
                                  std::to_string(minimum) + " (" + whyMinimum + ")");
    }
    return std::nullopt;
}

/// A spawn schedule: empty (nothing scheduled) or comma-separated spawn numbers, none negative.
std::optional<Problem> checkSchedule(const char* field, const std::string& text) {
    // The list parser wants at least one entry, so the empty schedule has to be accepted before it
    // is called.
    if (text.empty()) return std::nullopt;
    std::vector<int> numbers;
    std::string bad;
    if (!parseIntegerList(text, numbers, bad)) {
        return problem(field, "\"" + text + "\" is not a list of spawn numbers (bad entry \"" + bad + "\")");
    }
    if (std::any_of(numbers.begin(), numbers.end(), [](int n) { return n < 0; })) {
        return problem(field, "spawn numbers cannot be negative");
    }
    return std::nullopt;
}

std::optional<Problem> checkFiniteDecimal(const char* field, const std::string& text) {
    // Tests the value the game will use, not the spelling: "abc" reads as 0 and "1.5x" as 1.5, and
    // both pass. "1e39" fits a double but not a float, becomes infinite in toDecimal and is
    // refused.
    if (!std::isfinite(toDecimal(text))) return problem(field, "\"" + text + "\" is not a finite number");
    return std::nullopt;
}

}  // namespace

float toDecimal(const std::string& text) {
    // With no end pointer, strtod's leniency is kept: text after the number is ignored, and a text
    // with no number gives 0.
    const double value = std::strtod(text.c_str(), nullptr);
    // Narrowing a double beyond float's range is undefined; such a value counts as infinite.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    // Infinity and NaN also reach this cast and keep their meaning as floats, so callers can still
    // detect them with isfinite.
    return static_cast<float>(value);
}

bool parseInteger(const std::string& text, int& value) {
    // i is where the digits must start. An empty text and a lone "-" both leave i at the end and
    // are refused.
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i == text.size()) return false;
    // Checking the characters first rules out what strtoll would let through: leading spaces, a
    // '+' or trailing text.
    for (size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number. The limits then catch values that fit long long but not int,
    // such as 2147483648. `value` is left untouched on failure.
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || parsed < std::numeric_limits<int>::min() || parsed > std::numeric_limits<int>::max()) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool parseIntegerList(const std::string& text, std::vector<int>& values, std::string& problemEntry) {
    values.clear();
    // The play layer splits with split_string, so the list is read the same way here.
    for (const std::string& entry : split_string(text, ',')) {
        int value = 0;
        if (!parseInteger(entry, value)) {
            // The entry is handed back so that the caller can quote it. `values` then still holds
            // the numbers before it, so it is only usable when the result is true.
            problemEntry = entry;
            return false;
        }
        values.push_back(value);
    }
    return true;
}

bool parseBalloonPairs(const std::string& text, std::vector<int>& counts, std::vector<int>& odds,
                       std::string& problemText) {
    counts.clear();
    odds.clear();
    for (const std::string& entry : split_string(text, ';')) {
        const std::vector<std::string> parts = split_string(entry, ',');
        if (parts.size() < 2) {
            problemText = "entry \"" + entry + "\" is not a \"count,odds\" pair";
            return false;
        }
        int count = 0;
        int odd = 0;
        if (!parseInteger(parts[0], count) || !parseInteger(parts[1], odd)) {
            problemText = "entry \"" + entry + "\" does not start with two whole numbers";
            return false;
        }
        // Both numbers are parsed before either is stored, which keeps the lists equally long:
        // "2,50;4,30" gives counts {2, 4} and odds {50, 30}. checkStage indexes both lists with
        // one i and depends on this.
        counts.push_back(count);
        odds.push_back(odd);
    }
    return true;
}

std::optional<Problem> checkStage(const StageRecord& s) {
    if (s.orcNumber < 1) return problem("orcNumber", "a stage needs at least one orc to end");

    std::vector<std::string> refresh = split_string(s.refreshInterval, ',');
    // One or two entries are allowed, as in "3" or "1.5,0.5". The limits of 0 and 1000 seconds
    // apply to each entry, not to their sum, and both ends are accepted.
    if (refresh.size() > 2) return problem("refreshInterval", "holds more than a base and a random extra");
    for (const std::string& entry : refresh) {
        double seconds = 0;
        if (!parseDecimal(entry, seconds) || seconds < 0 || seconds > MAX_REFRESH_SECONDS) {
            return problem("refreshInterval", "\"" + s.refreshInterval + "\" is not one or two numbers of seconds "
                                              "between 0 and 1000");
        }
    }

    std::vector<int> odds;
    std::string bad;
    if (!parseIntegerList(s.refreshOdds, odds, bad)) {
        return problem("refreshOdds", "\"" + s.refreshOdds + "\" is not a list of percentages (bad entry \"" + bad + "\")");
    }
    if (std::any_of(odds.begin(), odds.end(), [](int o) { return o < 0 || o > 100; })) {
        return problem("refreshOdds", "percentages must lie between 0 and 100");
    }

    // The spawn code takes the spawn number modulo these.
    if (s.warlockInterval < 1) return problem("warlockInterval", "must be at least 1 (use a value above orcNumber for none)");
    if (s.fatOrcInterval < 1) return problem("fatOrcInterval", "must be at least 1 (use a value above orcNumber for none)");

    if (auto p = checkSchedule("magicBallInterval", s.magicBallInterval)) return p;
    if (auto p = checkSchedule("helicopterInterval", s.helicopterInterval)) return p;
    if (auto p = checkSchedule("magicBottleInterval", s.magicBottleInterval)) return p;
    if (auto p = checkFiniteDecimal("dropSpeedScale", s.dropSpeedScale)) return p;

    std::vector<int> counts;
    std::vector<int> countOdds;
    // The parser's message already describes the bad entry, so it becomes the Problem's message as
    // it is.
    if (!parseBalloonPairs(s.balloonCounts, counts, countOdds, bad)) return problem("balloonCounts", bad);
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] < 1 || counts[i] > MAX_BALLOONS) {
            return problem("balloonCounts", "a fat orc carries 1 to 6 balloons, not " + std::to_string(counts[i]));
        }
        if (countOdds[i] < 0 || countOdds[i] > 100) {
            return problem("balloonCounts", "odds must lie between 0 and 100, not " + std::to_string(countOdds[i]));
        }
    }

    if (auto p = checkFiniteDecimal("bombInterval", s.bombInterval)) return p;
    // Every balloon of one orc takes a different entry of its set, and the magic bottle and the bombs
    // draw from the thin orcs' set.
    if (auto p = checkGestureSet("thinOrcGestureSet", s.thinOrcGestureSet, LAST_BALLOON_SYMBOL, 1, "one per orc")) return p;
    if (auto p = checkGestureSet("warlockGestureSet", s.warlockGestureSet, LAST_BALLOON_SYMBOL, 1,
                                 "a warlock refills its repaints from it")) {
        return p;
    }
    // Relies on the pairs having been checked above: the list must not be empty for the
    // dereference, and counts of 1 to 6 make the cast to an unsigned type harmless. Counts {2, 4}
    // give 4, so the fat orc's set needs at least four entries.
    const size_t mostBalloons = static_cast<size_t>(*std::max_element(counts.begin(), counts.end()));
    if (auto p = checkGestureSet("fatOrcGestureSet", s.fatOrcGestureSet, LAST_BALLOON_SYMBOL, mostBalloons,
                                 "one per balloon of the fattest orc")) {
        return p;
    }
    if (auto p = checkGestureSet("goldGestureSet", s.goldGestureSet, LAST_ICON_SYMBOL, 1, "the helicopter's first symbol")) return p;
    // With four windows, "0,5,9" is too short and "0,5,9,16" passes, 16 being the last icon
    // symbol.
    if (auto p = checkGestureSet("airshipGestureSet", s.airshipGestureSet, LAST_ICON_SYMBOL, AIRSHIP_WINDOWS,
                                 "one per airship window")) {
        return p;
    }
    if (auto p = checkFiniteDecimal("symbolChangeInterval", s.symbolChangeInterval)) return p;
    return std::nullopt;
}

int countLevelConversions(const std::string& format) {
    int levels = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            // Skips the second '%' so that it does not start a conversion of its own: in "%%d" the
            // 'd' is plain text and the result is 0. "Lv %d: +10%%" gives 1.
            ++i;
        } else if (i + 1 < format.size() && format[i + 1] == 'd') {
            ++levels;
            ++i;
        } else {
            // Reached for a '%' at the very end and for anything else after it, including forms
            // with a width such as "%5d".
            return -1;
        }
    }
    return levels;
}

std::optional<Problem> checkItem(const ItemRecord& item, int index) {
    // The index is zero-based, so 3 to 6 are the fourth to seventh records. Descriptions outside
    // that range are not looked at, and an upgrade's description without "%d" is fine.
    if (index >= FIRST_UPGRADE_ITEM && index <= LAST_UPGRADE_ITEM) {
        const int levels = countLevelConversions(item.describtion);
        if (levels < 0 || levels > 1) {
            return problem("describtion", "an upgrade's description may hold one %d for the level and no other "
                                          "% conversion (write %% for a percent sign)");
        }
    }
    return std::nullopt;
}

std::optional<Problem> checkEnemy(const EnemyRecord& enemy) {
    // Runs both values through the same limits, score first, with the name to report beside each.
    // The first pair spells out its type so that the list's element type can be deduced. Both 0
    // and 100000 pass.
    for (const auto& [field, value] : {std::pair<const char*, int>{"score", enemy.score}, {"gold", enemy.gold}}) {
        if (value < 0) return problem(field, std::to_string(value) + " is below 0: a kill never takes anything away");
        if (value > MAX_KILL_VALUE) {
            return problem(field, std::to_string(value) + " is more than a kill may be worth (at most " +
                                      std::to_string(MAX_KILL_VALUE) + ")");
        }
    }
    return std::nullopt;
}

std::optional<std::string> checkEnemyCount(int count) {
    // Only an upper limit: a table with no enemy kinds passes this check.
    if (count > MAX_ENEMY_KINDS) return "holds " + std::to_string(count) + " enemy kinds; at most 6 fit";
    return std::nullopt;
}

std::optional<std::string> checkItemCount(int count) {
    // Only a lower limit: 5 items are refused, 6 or more pass. A negative count from the file
    // arrives as 0 and is refused here.
    if (count < MIN_ITEMS) {
        return "holds " + std::to_string(count) + " items; at least 6 are needed (the sixth prices the upgrades)";
    }
    return std::nullopt;
}

}  // namespace TableRules
