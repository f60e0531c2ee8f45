/*
 * Turns stage tables, random draws and kill counts into plain numbers, keeping no state: the
 * caller passes in the draw or coin toss, so equal input gives equal output. Table text goes
 * through parseNumbers, and pickByOdds then serves both the orc kind and the fat orc's balloon
 * count. Scores and coins end in truncatedWithinInt or addToTotal, which hold them within int.
 */
#include "gameplay/PlayRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "objects/GestureSets.h"
#include "objects/PlayField.h"

namespace playrules {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr float PRINCESS_LEFT_TURN = 100.0f;
constexpr float PRINCESS_RIGHT_TURN = 620.0f;
}  // namespace

std::vector<int> parseNumbers(const std::string& text) {
    std::vector<int> numbers;
    // An entry that is not a number becomes 0 and keeps its place, since odds and counts are
    // matched by position.
    for (const std::string& entry : splitGestureSet(text)) numbers.push_back(std::atoi(entry.c_str()));
    return numbers;
}

int pickByOdds(const std::vector<int>& odds, int draw) {
    for (size_t i = 0; i < odds.size(); ++i) {
        // Odds 50, 30, 20 give thresholds 50, 80, 50: draw 60 picks entry 1, draw 85 gives -1.
        const int threshold = i == 0 ? odds[i] : odds[i] + odds[i - 1];
        if (draw < threshold) return static_cast<int>(i);
    }
    return -1;
}

std::optional<SpriteType> orcKindBySpacing(int spawnNumber, int fatOrcInterval, int warlockInterval) {
    // The interval test must come first, as a remainder by 0 is undefined. With intervals 5 and 3,
    // spawn 15 fits both and is a fat orc.
    if (fatOrcInterval >= 1 && spawnNumber % fatOrcInterval == 0) return FatOrc;
    if (warlockInterval >= 1 && spawnNumber % warlockInterval == 0) return Warlock;
    return std::nullopt;
}

SpriteType orcKindByOdds(const std::vector<int>& refreshOdds, int draw) {
    switch (pickByOdds(refreshOdds, draw)) {
    case 1: return Warlock;
    case 2: return FatOrc;
    default: return ThinOrc;  // the first entry, a later one beyond the three kinds, or no match
    }
}

int fatOrcBalloonCount(const std::vector<int>& counts, const std::vector<int>& odds, int draw) {
    const int picked = pickByOdds(odds, draw);
    // The odds list may be longer than the counts, so the index is checked against both ends.
    if (picked < 0 || static_cast<size_t>(picked) >= counts.size()) return 1;
    return counts[size_t(picked)];
}

float carrierDropSpeed(int balloons, int slowFallBuff, float dropSpeedScale) {
    // Three balloons, no buff and scale 1 give 1.2 - 4.0 = -2.8; a buff of 50 makes it -0.8.
    const double speed = (0.4 * balloons - (4.0 - 0.04 * slowFallBuff)) * dropSpeedScale;
    return static_cast<float>(speed);
}

float fallSpeed(int slowFallBuff) { return static_cast<float>(-(4.0 - 0.04 * slowFallBuff)); }

int balloonOffsetX(int index, int count) {
    const int spacing = count < 3 ? 70 : 75;
    if (index < 3 || count < 4) {
        const int inRow = std::min(count, 3);
        // Two balloons hang at -35 and 35, three at -75, 0 and 75.
        return index * spacing + ((1 - inRow) * spacing) / 2;
    }
    // Of five balloons the last two hang at -37 and 38, because -75 / 2 truncates to -37.
    return (index - 3) * spacing + ((4 - count) * spacing) / 2;
}

int ropeLength(int ropeImageHeight, int index) { return index > 2 ? ropeImageHeight - 55 : ropeImageHeight; }

float ropeRise(int length, float offsetX) {
    // A string shorter than its lean cannot reach: it lies flat rather than become a number that is none.
    const float squared = float(length) * float(length) - offsetX * offsetX;
    return std::sqrt(std::max(0.0f, squared));
}

float ropeRotation(float rise, float offsetX) {
    // A ball straight above the knot gives 0 degrees; an offset equal to the rise gives 45, and a
    // negative one turns the other way.
    return static_cast<float>(90.0 - std::atan2(double(rise), double(offsetX)) * 180.0 / PI);
}

int burstOnEntryOffset(int slotDigit, int count) {
    // Three balloons swing to -20, 0 and 20; the second row of five goes to -10 and 10.
    if (slotDigit <= 2 || count < 4) return 20 * (slotDigit % 3) - 10 * (std::min(count, 3) - 1);
    return 20 * (slotDigit - 3) - 10 * (count - 4);
}

std::string airshipWindowBone(int window) { return "窗户底" + std::to_string(window); }

// Fat orc is 1 and warlock 2 here, the reverse of the entries in orcKindByOdds, so the two indexes
// are not interchangeable.
int killIndex(SpriteType kind) {
    switch (kind) {
    case ThinOrc: return 0;
    case FatOrc: return 1;
    case Warlock: return 2;
    case Bomb: return 3;
    case Airship: return 4;
    default: return -1;
    }
}

namespace {
/// A number of float or double arithmetic as an int: truncated, and held within int's range, where a
/// plain conversion would be undefined.
template <class Real>
int truncatedWithinInt(Real value) {
    // NaN fails both range tests below and would reach the cast, so it is caught first.
    if (!(value == value)) return 0;  // not a number
    if (value >= Real(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= Real(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

int addToTotal(int total, long long amount) {
    const long long sum = static_cast<long long>(total) + amount;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int killScore(int tableScore, int scoreBuff) {
    const float raised = (1.0f + static_cast<float>(scoreBuff) / 100.0f) * static_cast<float>(tableScore);
    return truncatedWithinInt(raised);
}

RunTotals runTotals(const int (&kills)[5], const int (&doubleKills)[5], const int* enemyGold, const int* enemyScore) {
    long long coins = 0;
    long long score = 0;
    for (int k = 0; k < 5; ++k) {
        // Each product fits in 64 bits (int by int, twice); the sums of five cannot pass them either.
        coins += static_cast<long long>(kills[k]) * enemyGold[k] + 2LL * doubleKills[k] * enemyGold[k];
        score += (static_cast<long long>(kills[k]) + doubleKills[k]) * enemyScore[k];
    }
    RunTotals totals;
    totals.coins = addToTotal(0, coins);
    totals.score = addToTotal(0, score);
    return totals;
}

int bankedAmount(int runAmount, int buff) {
    const float amount = static_cast<float>(runAmount);
    return truncatedWithinInt(amount + amount / 100.0f * static_cast<float>(buff));
}

int reportedStageIndex(int stagesStarted) { return stagesStarted <= 9 ? stagesStarted + 1 : 8; }

int stageRecordIndex(int stagesStarted, int recordCount) {
    if (recordCount <= 0) return -1;
    return std::min(std::max(stagesStarted, 0), recordCount - 1);
}

Period periodOf(int stageNumber) {
    // Adding 3 keeps the remainder from going negative: stage 4 is day again, and stage 0 would be
    // night.
    switch (((stageNumber - 1) % 3 + 3) % 3) {
    case 0: return Period::Day;
    case 1: return Period::Dusk;
    default: return Period::Night;
    }
}

int progressOpacity(int removed, int quota) {
    if (quota <= 0) return 255;
    // Multiplying before dividing keeps the fraction: 5 of 20 gives 63, where 5 / 20 would already
    // be 0.
    return std::clamp(removed * 255 / quota, 0, 255);
}

int fadedDuskCloudOpacity(int opacity, int quota) {
    if (quota <= 0) return 0;
    const int step = 255 / quota;
    // A quota of 20 makes the step 12, so 255 goes to 244, then 233.
    const int faded = opacity + 1 - step;
    return faded < step ? 0 : std::min(faded, 255);
}

bool princessWalksRight(float x, bool heads) {
    if (x <= PRINCESS_LEFT_TURN) return true;
    if (x >= PRINCESS_RIGHT_TURN) return false;
    return heads;
}

int princessWalkRange(float x, float quarterWidth, bool right) {
    return right ? static_cast<int>(playfield::WIDTH - quarterWidth - x) : static_cast<int>(x - quarterWidth);
}

}  // namespace playrules
