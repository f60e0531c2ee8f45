#pragma once
// RunStatistics: what this launch of the game has played, added up where each thing happens: the play
// layer counts its kills, defeats, revives, strokes, spells, props, cleared stages and banked results
// here as they occur, for every player alike (a person, a remote client, the autoplay player). The
// controller owns one for the whole launch; `--summary FILE` writes it when the run ends
// (Classes/remote/RunSummary). Whole numbers only, nothing read from a clock: the same run counts the
// same, to the last figure. The sums are 64-bit on every platform: no launch plays long enough to fill
// them.

#include <array>
#include <vector>

/// Where a run was lost: the stage the play-through was in and what reached the ground.
struct DefeatSite {
    int stage = 0;  ///< the stage counter of the play-through (1 for its first stage)
    int kind = 0;   ///< the SpriteType of the object that reached the ground

    bool operator==(const DefeatSite& other) const { return stage == other.stage && kind == other.kind; }
};

/// One stage of a play-through as it was played: begun when the stage starts, added to as its objects
/// fall. A revived run goes on in the same stage; a new run begins a new entry for its first stage.
struct StageTally {
    int stage = 0;                 ///< the stage counter of the play-through
    std::array<int, 5> kills{};    ///< finished objects by kill row, as `killsByKind`
    /// What the kills are worth at the tables' coin values, a double-coin kill twice; the results add the
    /// gold buff to the whole run, so a banked run may pay a little more than its stages add up to.
    long long coins = 0;
};

struct RunStatistics {
    int runsStarted = 0;        ///< runs begun with the prop panel's start button
    int runsBanked = 0;         ///< runs whose results were paid out
    int stagesCleared = 0;      ///< stages whose quota was met and, on an airship stage, whose airship flew away
    int stageReached = 0;       ///< the furthest stage any play-through of this launch began
    long long coinsBanked = 0;  ///< coins the results paid out, buffs included, over every run
    long long scoreBanked = 0;  ///< the banked scores of every run, added up
    long long scoreBest = 0;    ///< the best banked score of one run
    long long scoreInPlay = 0;  ///< the score of the run still being played, not banked yet (0 when none)
    /// Finished objects by kill row (thin orc, fat orc, warlock, bomb, airship), those of the coin
    /// spell included.
    std::array<int, 5> killsByKind{};
    std::vector<DefeatSite> defeats;  ///< in the order they happened
    std::vector<StageTally> stageLog;  ///< every stage begun, in the order they were played
    int revives = 0;
    /// Strokes of two points or more that the play field took and lifted, and of those the ones the
    /// recognizer accepted (taps, cancelled touches and the tutorial's strokes are not counted).
    int strokesDrawn = 0;
    int strokesRecognized = 0;
    int spellsCast = 0;               ///< by a drawn spell symbol or a magic ball
    std::array<int, 3> propsUsed{};   ///< fire spirits, shields and black holes taken into a run

    /// The start button: a new run, whose score starts from nothing.
    void startRun() {
        ++runsStarted;
        scoreInPlay = 0;
    }
    /// A finished object counted in kill row `row` (-1: a kind that has none), worth `score` and `coins`.
    void countKill(int row, int score, long long coins = 0) {
        const bool counted = row >= 0 && row < int(killsByKind.size());
        if (counted) ++killsByKind[size_t(row)];
        scoreInPlay += score;
        if (stageLog.empty()) return;
        if (counted) ++stageLog.back().kills[size_t(row)];
        stageLog.back().coins += coins;
    }
    /// The results paid `coins` and `score` (buffs included) for the run.
    void bankRun(long long coins, long long score) {
        ++runsBanked;
        coinsBanked += coins;
        scoreBanked += score;
        if (score > scoreBest) scoreBest = score;
        scoreInPlay = 0;
    }
    /// The run was left for the title without its results: its score is gone.
    void abandonRun() { scoreInPlay = 0; }
    void reachStage(int stage) {
        if (stage > stageReached) stageReached = stage;
    }
    /// A stage of a run begins: it is reached, and it gets its own tally.
    void beginStage(int stage) {
        reachStage(stage);
        StageTally tally;
        tally.stage = stage;
        stageLog.push_back(tally);
    }
    void countStroke(bool recognized) {
        ++strokesDrawn;
        if (recognized) ++strokesRecognized;
    }
};
