#pragma once
// The arithmetic of the play field, apart from any node: which orc comes next, how many balloons a fat
// orc carries and how they hang, how fast a carrier falls, what a kill is worth, how the background
// follows the stage and how the results are banked. The play layer asks these and applies the answers
// to its nodes; tests call them directly.

#include <optional>
#include <string>
#include <vector>

#include "objects/SpriteType.h"

namespace playrules {

// --- tables of the stage record -------------------------------------------------------------------

/// The comma-separated whole numbers of a table field ("50,30,20"); empty entries are skipped.
std::vector<int> parseNumbers(const std::string& text);

/// The odds rule of the tables: the first entry whose threshold is above `draw` (0-99), where an entry's
/// threshold is its own odds plus the odds of the entry before it (not a running total); -1 for none.
int pickByOdds(const std::vector<int>& odds, int draw);

// --- spawning ---------------------------------------------------------------------------------------

/// The orc that spawn number n must be by the stage's spacing: every fatOrcInterval-th a fat orc (that
/// test first), else every warlockInterval-th a warlock; nothing when neither applies (the odds decide).
/// A spacing below 1 never applies.
std::optional<SpriteType> orcKindBySpacing(int spawnNumber, int fatOrcInterval, int warlockInterval);
/// The orc the refresh odds give for `draw` (0-99): thin, warlock, fat by entry; thin when none matches.
SpriteType orcKindByOdds(const std::vector<int>& refreshOdds, int draw);

/// A fat orc's balloon count for `draw` (0-99) under the stage's balloon pairs; 1 when no odds match.
int fatOrcBalloonCount(const std::vector<int>& counts, const std::vector<int>& odds, int draw);

/// Pixels per frame (negative: down) of a carrier with `balloons` balloons: more balloons fall slower,
/// the slow-fall buff (percent) slows every fall, the stage scales it.
float carrierDropSpeed(int balloons, int slowFallBuff, float dropSpeedScale);
/// The speed an orc falls at once its balloons are gone (before gravity takes over).
float fallSpeed(int slowFallBuff);

/// Horizontal offset of balloon `index` of `count`: up to three balloons in one centred row, the fourth
/// to sixth in a second centred row (integer arithmetic, division truncating toward zero).
int balloonOffsetX(int index, int count);
/// The balloon's string: the rope picture's height, 55 shorter for the second row.
int ropeLength(int ropeImageHeight, int index);
/// How high the ball sits above the knot for a string of `length` leaning out by `offsetX`.
float ropeRise(int length, float offsetX);
/// Degrees the rope is turned so that it leans toward its ball.
float ropeRotation(float rise, float offsetX);
/// Where the loose string of a balloon popped in rope mode swings out to (burst on entry, the drop
/// spell): by its slot digit and the carrier's balloon count.
int burstOnEntryOffset(int slotDigit, int count);

/// The bone of the airship's window 1 to 4, which shows the window's symbol.
std::string airshipWindowBone(int window);

// --- kills and results --------------------------------------------------------------------------------

/// Row of the results (and of the enemy tables) a finished kind counts in: 0 thin orc, 1 fat orc,
/// 2 warlock, 3 bomb, 4 airship; -1 for a kind that counts nothing.
int killIndex(SpriteType kind);
/// The running totals of a play-through (the score shown, the run's coins and score) stop at the largest
/// int rather than wrap: an hour of kills on a rich table may pass it, and a wrapped total would turn a
/// fortune into a debt. `total` + `amount`, kept within int.
int addToTotal(int total, long long amount);

/// What one kill adds to the score shown in play: the table score raised by the score buff (percent),
/// in single precision, truncated; never beyond int, whatever a saved buff says.
int killScore(int tableScore, int scoreBuff);

struct RunTotals {
    int coins = 0;
    int score = 0;
};
/// Coins and score of a run from its kills; a kill made while the coin spell ran pays double coins.
/// Each total stops at the largest int.
RunTotals runTotals(const int (&kills)[5], const int (&doubleKills)[5], const int* enemyGold, const int* enemyScore);
/// What is banked of a run amount under a buff (percent): amount + amount / 100 × buff, truncated,
/// and never beyond int.
int bankedAmount(int runAmount, int buff);

// --- stages and the background --------------------------------------------------------------------------

/// The stage index reported to the controller when the stage after `stagesStarted` begins: the stage's
/// number up to the tenth, 8 from the eleventh on.
int reportedStageIndex(int stagesStarted);
/// The record a stage plays: entry `stagesStarted` of the list, or the last one once the play-through
/// outruns it (endless); -1 for an empty list.
int stageRecordIndex(int stagesStarted, int recordCount);

enum class Period { Day, Dusk, Night };
/// Stages cycle day, dusk, night from the first.
Period periodOf(int stageNumber);

/// Opacity (0-255) of the next period's pictures after `removed` of `quota` orcs.
int progressOpacity(int removed, int quota);
/// A dusk cloud's opacity after one more removed orc: it fades by 255 / quota and snaps to 0 below that.
int fadedDuskCloudOpacity(int opacity, int quota);

// --- the princess ---------------------------------------------------------------------------------------

/// Whether the princess at x walks right: always near the left edge, never near the right one, else as
/// the coin `heads` says.
bool princessWalksRight(float x, bool heads);
/// The farthest she may walk from x in that direction, keeping a quarter of her width from the edge.
int princessWalkRange(float x, float quarterWidth, bool right);

}  // namespace playrules
