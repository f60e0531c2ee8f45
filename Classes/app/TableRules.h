#pragma once
// TableRules: what a table record must satisfy before the game may use it. These are the assumptions
// of the play layer and the shop spelled out: a field that breaks one would make them divide by zero,
// draw a symbol from an empty set, index past a picture table or hand a bad format to printf. The
// loader refuses such data; the data tool refuses it before it is ever packaged, and adds the rules of
// good tuning on top (tools/data).
//
// Nothing here uses the engine.

#include <optional>
#include <string>
#include <vector>

#include "app/TableRecords.h"

namespace TableRules {

/// Balloon pictures exist for the symbols 0 to 11; flyers show icons, which exist for 0 to 16.
inline constexpr int LAST_BALLOON_SYMBOL = 11;
inline constexpr int LAST_ICON_SYMBOL = 16;
/// The balloon layout has two rows of three.
inline constexpr int MAX_BALLOONS = 6;
/// The airship opens four windows, each with a different entry of its set.
inline constexpr int AIRSHIP_WINDOWS = 4;
/// A spawn interval above this would overflow the spawn timer's random draw.
inline constexpr double MAX_REFRESH_SECONDS = 1000.0;
/// The score and coin arrays hold six kinds.
inline constexpr int MAX_ENEMY_KINDS = 6;
/// What one kill may be worth, in score and in coins. More is a slip of the keyboard: the play field's
/// running totals stop at the largest int whatever the tables say, but a table that fills them in a few
/// kills is refused.
inline constexpr int MAX_KILL_VALUE = 100000;
/// The sixth item prices every upgrade.
inline constexpr int MIN_ITEMS = 6;
/// Items whose description the shop uses as a format with the level.
inline constexpr int FIRST_UPGRADE_ITEM = 3;
inline constexpr int LAST_UPGRADE_ITEM = 6;
/// A text length is read as a signed 16-bit value.
inline constexpr int MAX_TEXT_BYTES = 32767;

/// A broken rule: the field it concerns (empty for the record as a whole) and what is wrong.
struct Problem {
    std::string field;
    std::string message;
};

/// The game's reading of a decimal text: its leading number with "." as the point, 0 when there is
/// none, narrowed to float.
float toDecimal(const std::string& text);

/// A plain decimal integer: an optional '-', then digits, nothing else, within int.
bool parseInteger(const std::string& text, int& value);
/// Comma-separated plain integers, at least one. False (with the bad entry in `problem`) otherwise.
bool parseIntegerList(const std::string& text, std::vector<int>& values, std::string& problem);
/// "count,odds;count,odds": entries split at ';', each split at ','; the first part of each entry goes to
/// counts and the second to odds, later parts are ignored. An entry with fewer than two parts (an empty
/// text, a trailing ';') or parts that are not integers is refused.
bool parseBalloonPairs(const std::string& text, std::vector<int>& counts, std::vector<int>& odds,
                       std::string& problem);

/// Everything the play layer relies on in one stage.
std::optional<Problem> checkStage(const StageRecord& stage);
/// The format rule for the upgrades' descriptions (items 3 to 6): at most one conversion, and it is %d
/// ("%%" is a plain percent sign).
std::optional<Problem> checkItem(const ItemRecord& item, int index);
/// An enemy kind's score and coins: neither below 0 nor above MAX_KILL_VALUE.
std::optional<Problem> checkEnemy(const EnemyRecord& enemy);
/// Counts: at most six enemy kinds, at least six items.
std::optional<std::string> checkEnemyCount(int count);
std::optional<std::string> checkItemCount(int count);

/// How many "%d" a description holds, or -1 when it holds any other conversion (or a lone '%').
int countLevelConversions(const std::string& format);

}  // namespace TableRules
