#pragma once
// RunStatistics: what this launch of the game has played, added up where each thing happens: the play
// layer counts its kills, defeats, revives, strokes, spells, props, cleared stages and banked results
// here as they occur, for every player alike (a person, a remote client, the autoplay player). The
// controller owns one for the whole launch; `--summary FILE` writes it when the run ends
// (Classes/remote/RunSummary). Whole numbers only, nothing read from a clock: the same run counts the
// same, to the last figure.

#include <array>
#include <vector>

/// Where a run was lost: the stage the play-through was in and what reached the ground.
struct DefeatSite {
    int stage = 0;  ///< the stage counter of the play-through (1 for its first stage)
    int kind = 0;   ///< the SpriteType of the object that reached the ground

    bool operator==(const DefeatSite& other) const { return stage == other.stage && kind == other.kind; }
};

struct RunStatistics {
    int runsStarted = 0;        ///< runs begun with the prop panel's start button
    int runsBanked = 0;         ///< runs whose results were paid out
    int stagesCleared = 0;      ///< stages whose quota was met and, on an airship stage, whose airship flew away
    int stageReached = 0;       ///< the furthest stage any play-through of this launch began
    long coinsBanked = 0;       ///< coins the results paid out, buffs included, over every run
    long scoreBanked = 0;       ///< the banked scores of every run, added up
    long scoreBest = 0;         ///< the best banked score of one run
    long scoreInPlay = 0;       ///< the score of the run still being played, not banked yet (0 when none)
    /// Finished objects by kill row (thin orc, fat orc, warlock, bomb, airship), those of the coin
    /// spell included.
    std::array<int, 5> killsByKind{};
    std::vector<DefeatSite> defeats;  ///< in the order they happened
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
    /// A finished object counted in kill row `row` (-1: a kind that has none), worth `score`.
    void countKill(int row, int score) {
        if (row >= 0 && row < int(killsByKind.size())) ++killsByKind[size_t(row)];
        scoreInPlay += score;
    }
    /// The results paid `coins` and `score` (buffs included) for the run.
    void bankRun(long coins, long score) {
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
    void countStroke(bool recognized) {
        ++strokesDrawn;
        if (recognized) ++strokesRecognized;
    }
};
