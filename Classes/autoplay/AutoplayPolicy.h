#pragma once
// AutoplayPolicy: what the autoplay player does next, decided from what it sees (FieldView) the way a
// player decides: through the title, the loading, the intro (skipped after a look) and the tutorial's
// two lessons; on the prop panel it buys the props it lacks while it keeps the coins for a revival,
// then starts; in play it draws the balloon closest to the ground first, goes for the flyers when the
// field leaves time, casts the pending spell when the field is busy, draws the airship's windows in
// the battle, revives while it has the coins, and closes the results once it has read them.

#include <array>
#include <string>
#include <vector>

#include <engine/math/Vec2.h>

#include "autoplay/AutoplaySkill.h"
#include "autoplay/FieldView.h"
#include "autoplay/WarlockWatch.h"
#include "gameplay/PlayLooks.h"

class SeededNoise;

struct Decision {
    enum class Kind { WAIT, DRAW, TAP, BACK_KEY };
    Kind kind = Kind::WAIT;
    int symbol = -1;         ///< DRAW: the symbol
    engine::Vec2 at;         ///< TAP: where
    double seconds = 0.0;    ///< WAIT: how long before looking again; TAP: the extra pause to read the screen

    static Decision wait(double seconds) { return {Kind::WAIT, -1, {}, seconds}; }
    static Decision draw(int symbol) { return {Kind::DRAW, symbol, {}, 0.0}; }
    static Decision tap(engine::Vec2 at, double pause) { return {Kind::TAP, -1, at, pause}; }
    static Decision backKey() { return {Kind::BACK_KEY, -1, {}, 0.0}; }
};

class AutoplayPolicy {
public:
    /// Coins the player keeps for a revival when it buys props: what a revive costs.
    static constexpr long REVIVE_PRICE = playlooks::REVIVE_PRICE;
    /// Seconds the player watches the intro before it skips it, and reads the results before closing.
    static constexpr double INTRO_WATCH = 2.0;
    static constexpr double RESULTS_READ = 3.0;

    explicit AutoplayPolicy(const SkillProfile& skill) : m_skill(skill) {}

    /// The next thing to do, at game time `seconds` (the player's own sense of time passing).
    Decision decide(const FieldView& view, double seconds, SeededNoise& noise);
    /// The hand is to draw `symbol` from `start` to `end` (seconds of game time): a player knows how
    /// long its own strokes take, and whether it is drawing on from one stroke to the next.
    void strokePlanned(int symbol, double start, double end);

private:
    Decision onTitle(const FieldView& view);
    Decision onIntro(const FieldView& view, double seconds);
    Decision onTutorial(const FieldView& view);
    Decision onPlay(const FieldView& view, double seconds, SeededNoise& noise);
    Decision onPropPanel(const FieldView& view);
    Decision onDefeat(const FieldView& view, double seconds);
    Decision inTheWave(const FieldView& view, double seconds) const;
    /// A warlock's repaint is due before a stroke for it would end: another target first when that
    /// leaves the warlock time, or a watch for the change to draw right after it.
    Decision aroundTheRepaint(const FieldView& view, const SeenTarget& warlock, double seconds) const;
    /// The symbol the player draws against `first`, of `threats` (the field's threats).
    int symbolAgainst(const SeenTarget& first, const std::vector<SeenTarget>& threats, double seconds) const;
    /// The threat to deal with first (of `threats`, not empty).
    const SeenTarget& mostEndangered(const std::vector<SeenTarget>& threats, double seconds) const;
    /// Seconds the threat leaves the player before it lands, as the player reckons them.
    double spareSeconds(const SeenTarget& threat, double seconds) const;
    /// The least time the field leaves to spare when its threats are dealt with in order of danger,
    /// each after the strokes for those before it.
    double fieldSpare(const std::vector<SeenTarget>& threats, double seconds) const;
    /// True when the threat is a warlock whose repaint may come before a stroke for it, begun after
    /// this look, would end: the finished stroke would meet another symbol.
    bool repaintMeetsStroke(const SeenTarget& threat, double seconds) const;
    /// Seconds from this look until a stroke of `symbol` begun after it ends.
    double strokeEndsIn(int symbol, double seconds) const;
    /// Seconds the hand takes to draw `symbol`, as the player knows its own strokes.
    double handSeconds(int symbol) const;
    double strokeCost() const;
    /// A tap on the button when it stands where it stood at the last look (a panel still sliding in
    /// is not pressed); otherwise a short wait.
    Decision press(const FieldView& view, const char* path);
    bool isSettled(const TouchableWidget& button) const;

    const SkillProfile& m_skill;
    std::vector<TouchableWidget> m_lastButtons;  ///< the buttons of the last look
    double m_introSince = -1.0;                  ///< when the intro was first seen (-1: not in it)
    double m_resultsSince = -1.0;                ///< when the results were first seen (-1: not shown)
    bool m_buying[3] = {};                       ///< a purchase tapped on this visit of the prop panel
    WarlockWatch m_warlocks;                     ///< the repaints seen, and the beat learned from them
    std::array<double, 17> m_handSeconds{};      ///< how long the last stroke of each symbol took; 0: none yet
    double m_lastStrokeEnd = -1.0;               ///< when the last planned stroke lifts
};
