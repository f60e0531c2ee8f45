// The autoplay player's choices, on views made by hand: the way through the screens, the prop panel,
// the wave, the spell, the battle, defeat and the results. A button is pressed only once it stands
// still; everything else waits.

#include <gtest/gtest.h>

#include "app/PlayPhase.h"
#include "autoplay/AutoplayPolicy.h"
#include "objects/SpriteType.h"
#include "remote/SeededNoise.h"

namespace {

using Kind = Decision::Kind;

// Leaves fallSpeed at its default; a test that depends on how a fat orc speeds up sets it
// afterwards.
SeenTarget target(long id, int kind, float y, std::vector<int> symbols, double secondsToGround) {
    return SeenTarget{id, kind, y, std::move(symbols), secondsToGround};
}

// A play screen with nothing on it. The coins are far more than a revival and the props cost
// together, so money matters only where a test lowers it.
FieldView playView(int phase) {
    FieldView view;
    view.screen = Screen::PLAY;
    view.phase = phase;
    view.money = 200000;
    view.prices = {300, 200, 500};
    return view;
}

/// A skill without lapses or mix-ups, so that a decision depends on the view alone.
SkillProfile steady(AutoplaySkill skill) {
    // A copy, so that switching off the chances leaves the skill's own profile as it is for the
    // other tests.
    SkillProfile profile = skillProfile(skill);
    profile.lapseChance = 0.0;
    profile.confusionChance = 0.0;
    return profile;
}

// The test framework builds a new fixture for each test, so every test starts from the same noise
// whatever ran before it.
class PolicyTest : public ::testing::Test {
protected:
    /// What the policy decides on `view` when it has seen the same view a moment before (its buttons
    /// have settled).
    Decision decideSettled(AutoplayPolicy& policy, const FieldView& view, double seconds = 10.0) {
        // This first decision is dropped; it is made only so that the policy remembers where the
        // buttons stood. The policy's first look is therefore 0.1 s before `seconds`, which
        // matters wherever it measures time on a screen.
        policy.decide(view, seconds - 0.1, noise);
        return policy.decide(view, seconds, noise);
    }
    SeededNoise noise{5};
};

TEST_F(PolicyTest, AButtonIsPressedOnlyOnceItStandsStill) {
    const SkillProfile skill = steady(AutoplaySkill::GOOD);
    AutoplayPolicy policy(skill);
    FieldView title;
    title.screen = Screen::TITLE;
    // The button is first seen at 200, then at 240, then at 240 again: only two looks in a row at
    // the same place make it ready to press.
    title.buttons = {{"root/fengmian/start", {360, 200}}};
    EXPECT_EQ(policy.decide(title, 1.0, noise).kind, Kind::WAIT) << "first seen";
    title.buttons[0].centre = {360, 240};
    EXPECT_EQ(policy.decide(title, 1.1, noise).kind, Kind::WAIT) << "still sliding";
    const Decision press = policy.decide(title, 1.2, noise);
    ASSERT_EQ(press.kind, Kind::TAP);
    EXPECT_EQ(press.at, engine::Vec2(360, 240));
    // The decision carries the pause itself; the policy does not wait it out by returning WAIT.
    EXPECT_DOUBLE_EQ(press.seconds, skill.menuPauseSeconds) << "the player reads the screen first";
}

TEST_F(PolicyTest, TheIntroIsWatchedAMomentThenSkippedAndTheTutorialsSymbolIsDrawn) {
    const SkillProfile skill = steady(AutoplaySkill::NOVICE);
    AutoplayPolicy policy(skill);
    FieldView intro;
    intro.screen = Screen::INTRO;
    intro.buttons = {{"skip", {600, 100}}};
    // The watching time runs from this first look at 50.0, not from zero. The limit itself already
    // counts as long enough, as the last of the three looks shows.
    EXPECT_EQ(policy.decide(intro, 50.0, noise).kind, Kind::WAIT);
    EXPECT_EQ(policy.decide(intro, 50.0 + AutoplayPolicy::INTRO_WATCH - 0.1, noise).kind, Kind::WAIT);
    EXPECT_EQ(policy.decide(intro, 50.0 + AutoplayPolicy::INTRO_WATCH, noise).kind, Kind::TAP);

    // The same policy goes on to the next screen, as it would in a game.
    FieldView lesson;
    lesson.screen = Screen::TUTORIAL;
    EXPECT_EQ(policy.decide(lesson, 60.0, noise).kind, Kind::WAIT) << "no orc within reach yet";
    lesson.lessonSymbol = 2;
    const Decision draw = policy.decide(lesson, 61.0, noise);
    EXPECT_EQ(draw.kind, Kind::DRAW);
    EXPECT_EQ(draw.symbol, 2);
}

TEST_F(PolicyTest, ThePropPanelBuysWhatThePlayerLacksWhileARevivalStaysAffordableThenStarts) {
    const SkillProfile skill = steady(AutoplaySkill::GOOD);
    // Four different places, so the position of the tap alone tells which button was chosen.
    const engine::Vec2 fire(500, 760), shield(500, 600), blackHole(500, 440), start(180, 100);
    // Owning one of a prop is enough, and a purchase must leave 10000 coins. 10300 - 300 leaves
    // just that; 10299 - 300 = 9999 does not, but 10299 - 200 = 10099 does. With 10199 even the
    // shield would leave only 9999, so the game starts.
    const struct {
        long money;
        std::array<int, 3> props;
        engine::Vec2 pressed;
    } cases[] = {
        {200000, {0, 0, 0}, fire},
        {200000, {2, 0, 0}, shield},
        {200000, {1, 1, 0}, blackHole},
        {200000, {1, 1, 1}, start},
        {10300, {0, 0, 0}, fire},
        {10299, {0, 0, 0}, shield},  // the fire spirit would leave too little for a revival, the shield not
        {10199, {0, 0, 0}, start},
        {10199, {1, 0, 1}, start},
    };
    for (const auto& c : cases) {
        // A new policy for each case, so nothing remembered from the last panel can affect this
        // one.
        AutoplayPolicy policy(skill);
        FieldView view = playView(PHASE_OPENING);
        view.money = c.money;
        view.props = c.props;
        view.panels = {"maingame", "daojuxuanze"};
        view.buttons = {{"mainUI/daojuxuanze/Panel_1/daoju1/Button_3", fire},
                        {"mainUI/daojuxuanze/Panel_1/daoju2/Button_3_5", shield},
                        {"mainUI/daojuxuanze/Panel_1/daoju3/Button_3_7", blackHole},
                        {"mainUI/daojuxuanze/Panel_1/Button_1", start}};
        // The buttons have to settle first, or each case would end in WAIT.
        const Decision decision = decideSettled(policy, view);
        ASSERT_EQ(decision.kind, Kind::TAP) << c.money;
        EXPECT_EQ(decision.at, c.pressed) << c.money << " coins, props " << c.props[0] << c.props[1] << c.props[2];
    }
}

TEST_F(PolicyTest, ANoviceDrawsTheLowestBalloonAPlayerWhoPlansAheadTheMostEndangeredAndTheMostHits) {
    FieldView view = playView(PHASE_SPAWNING);
    // Height and time disagree on purpose: the lowest orc, at 200, has the most time left, 4.0 s,
    // and the highest, at 600, has the least, 2.5 s.
    view.threats = {target(1, ThinOrc, 200, {3}, 4.0),  // the lowest, but falling slowly
                    target(2, FatOrc, 500, {5, 1, 3}, 3.0), target(3, ThinOrc, 600, {1}, 2.5)};
    const SkillProfile novice = steady(AutoplaySkill::NOVICE);
    AutoplayPolicy first(novice);
    const Decision lowest = first.decide(view, 10.0, noise);
    ASSERT_EQ(lowest.kind, Kind::DRAW);
    EXPECT_EQ(lowest.symbol, 3);

    const SkillProfile good = steady(AutoplaySkill::GOOD);
    AutoplayPolicy planner(good);
    const Decision planned = planner.decide(view, 10.0, noise);
    ASSERT_EQ(planned.kind, Kind::DRAW);
    // Symbol 3 would burst two balloons as well, but the second one belongs to orc 1 with its 4.0
    // s, while 1 helps the orc with only 2.5 s. The 1 is the fat orc's middle balloon, so its
    // balloons need not be burst in the order listed.
    EXPECT_EQ(planned.symbol, 1) << "the fat orc needs three strokes; its 1 also bursts the other orc's";
}

TEST_F(PolicyTest, AFatOrcThatSpeedsUpWithEveryBurstIsTakenBeforeAThinOrcThatLooksCloser) {
    const SkillProfile perfect = steady(AutoplaySkill::PERFECT);
    AutoplayPolicy policy(perfect);
    FieldView view = playView(PHASE_SPAWNING);
    // With four balloons the speed grows from 60 to 70, 80 and 90 as they burst. At half a second
    // a stroke, three strokes cover 30 + 35 + 40 = 105 units, and the other 375 at 90 a second
    // take about 4.2 s: 5.7 s in all instead of 8.
    SeenTarget fat = target(1, FatOrc, 500, {5, 6, 7, 8}, 8.0);  // 480 units above the ground at 60 a second
    fat.fallSpeed = 60.0f;
    // 280 units above the ground at 70 a second: 4 s, and a single stroke is enough.
    SeenTarget thin = target(2, ThinOrc, 300, {2}, 4.0);
    thin.fallSpeed = 70.0f;
    view.threats = {thin, fat};
    const Decision first = policy.decide(view, 10.0, noise);
    // Needed before the check on the symbol, which a WAIT could pass too. Which of the fat orc's
    // four balloons comes first is left open.
    ASSERT_EQ(first.kind, Kind::DRAW);
    EXPECT_NE(first.symbol, 2) << "at its speed now the fat orc has eight seconds; bursting its four balloons, under six";
}

/// A player that has watched the warlock 7 repaint twice, a beat of 3.9 to 4.1 s apart: its next repaint
/// is due after 7.9 s and by 8.2 s.
void watchTwoRepaints(AutoplayPolicy& policy, SeededNoise& noise) {
    FieldView view = playView(PHASE_SPAWNING);
    // The changes fall between 0.0 and 0.1 and between 4.0 and 4.1, so the beat is at least 4.0 -
    // 0.1 = 3.9 s and at most 4.1 - 0.0 = 4.1 s. Added to the second change, that gives 4.0 + 3.9
    // = 7.9 and 4.1 + 4.1 = 8.2.
    const std::pair<double, int> looks[] = {{0.0, 3}, {0.1, 4}, {4.0, 4}, {4.1, 5}};
    for (const auto& [seconds, symbol] : looks) {
        view.threats = {target(7, Warlock, 700, {symbol}, 20.0)};
        // Only the look counts here: the policy learns the beat from the views passed to decide,
        // and the decision is dropped.
        policy.decide(view, seconds, noise);
    }
}

TEST_F(PolicyTest, AStrokeIsNotStartedOnAWarlockWhoseRepaintIsDueBeforeItWouldEnd) {
    const SkillProfile perfect = steady(AutoplaySkill::PERFECT);
    struct Case {
        double seconds;            ///< the look
        double warlockToGround;
        bool thinOrcToo;           ///< a thin orc showing 2, four seconds up
        Kind kind;
        int symbol;
        const char* why;
    };
    // With the repaint due from 7.9 to 8.2, a look at 6.0 leaves 1.9 s for a stroke and one at 7.5
    // only 0.4 s. A warlock 1.5 s up at 7.5 lands at 9.0, perhaps 0.8 s after the repaint; one 2.9
    // s up at 6.0 lands at 8.9. The thin orc, four seconds up, can wait until after that.
    const Case cases[] = {
        {6.0, 5.0, false, Kind::DRAW, 5, "the stroke ends well before the repaint"},
        {7.5, 5.0, false, Kind::WAIT, -1, "the repaint comes during the stroke: watch for it, draw right after"},
        {7.5, 5.0, true, Kind::DRAW, 2, "another target first while the warlock repaints"},
        {7.5, 1.5, false, Kind::DRAW, 5, "too low to wait for the repaint: draw and hope it comes late"},
        {6.0, 2.9, true, Kind::DRAW, 5, "too low to be drawn after the repaint: before it, the thin orc after"},
    };
    for (const Case& c : cases) {
        // Every case learns the beat afresh, since the look at one case would otherwise feed the
        // memory used by the next.
        AutoplayPolicy policy(perfect);
        watchTwoRepaints(policy, noise);
        FieldView view = playView(PHASE_SPAWNING);
        // The same id and the same symbol 5 as at the last look, so the policy sees no new change
        // and the due time stands.
        view.threats = {target(7, Warlock, 300, {5}, c.warlockToGround)};
        if (c.thinOrcToo) view.threats.push_back(target(2, ThinOrc, 500, {2}, 4.0));
        const Decision next = policy.decide(view, c.seconds, noise);
        EXPECT_EQ(next.kind, c.kind) << c.why;
        if (c.kind == Kind::DRAW) {
            EXPECT_EQ(next.symbol, c.symbol) << c.why;
        }
    }

    // A novice does not read the beat: it draws what it sees.
    const SkillProfile naive = steady(AutoplaySkill::NOVICE);
    AutoplayPolicy novice(naive);
    watchTwoRepaints(novice, noise);
    FieldView view = playView(PHASE_SPAWNING);
    view.threats = {target(7, Warlock, 300, {5}, 5.0)};
    // The same moment at which the perfect player waits for the repaint.
    EXPECT_EQ(novice.decide(view, 7.5, noise).symbol, 5);
}

TEST_F(PolicyTest, ThePendingSpellIsCastWhenTheFieldIsBusyAndFlyersAreTakenWhenThereIsTime) {
    const SkillProfile good = steady(AutoplaySkill::GOOD);
    AutoplayPolicy policy(good);
    FieldView view = playView(PHASE_SPAWNING);
    view.pendingSpell = 10;
    // A time of 1e9 stands for a flyer that never lands, so the threats alone decide whether there
    // is time for it.
    view.bonuses = {target(9, MagicBall, 700, {13}, 1e9)};
    view.threats = {target(1, ThinOrc, 800, {2}, 12.0)};
    EXPECT_EQ(policy.decide(view, 10.0, noise).symbol, 13) << "one orc far up: time for the magic ball";
    view.threats[0].secondsToGround = 2.0;
    // One close orc is not enough for the spell, although it is pending.
    EXPECT_EQ(policy.decide(view, 10.0, noise).symbol, 2) << "the orc first when it is close";
    view.threats.push_back(target(2, ThinOrc, 400, {4}, 2.5));
    EXPECT_EQ(policy.decide(view, 10.0, noise).symbol, 10) << "two close calls: the spell";
    // None of the four is close, so their number alone calls for the spell, even though one stroke
    // of 2 would reach them all.
    view.threats = {target(1, ThinOrc, 800, {2}, 12.0), target(2, ThinOrc, 800, {2}, 12.0), target(3, ThinOrc, 800, {2}, 12.0),
                    target(4, ThinOrc, 800, {2}, 12.0)};
    EXPECT_EQ(policy.decide(view, 10.0, noise).symbol, 10) << "a crowded field: the spell";
    // The bonus has to go too, or the player would draw its symbol instead of waiting.
    view.threats.clear();
    view.bonuses.clear();
    EXPECT_EQ(policy.decide(view, 10.0, noise).kind, Kind::WAIT) << "an empty field keeps the spell";
}

TEST_F(PolicyTest, TheBattleDrawsTheNextWindowAndTheOtherPhasesWaitOrGoBack) {
    const SkillProfile good = steady(AutoplaySkill::GOOD);
    AutoplayPolicy policy(good);
    FieldView view = playView(PHASE_AIRSHIP_BATTLE);
    // A bomb one second from the ground is the strongest call a threat can make here, and it still
    // must not draw the stroke away from the window.
    view.threats = {target(1, Bomb, 300, {5}, 1.0)};
    view.airshipSymbol = 8;
    EXPECT_EQ(policy.decide(view, 1.0, noise).symbol, 8) << "strokes hit only the windows in the battle";
    view.airshipSymbol = -1;
    // With no window left the bomb is still there, and the policy waits rather than fall back on
    // its symbol.
    EXPECT_EQ(policy.decide(view, 1.0, noise).kind, Kind::WAIT);
    for (int phase : {PHASE_AIRSHIP_ARRIVING, PHASE_AIRSHIP_LEAVING, PHASE_BLACK_HOLE}) {
        EXPECT_EQ(policy.decide(playView(phase), 1.0, noise).kind, Kind::WAIT) << phase;
    }
    for (int phase : {PHASE_PAUSED, PHASE_SHOP}) {
        EXPECT_EQ(policy.decide(playView(phase), 1.0, noise).kind, Kind::BACK_KEY) << phase;
    }
    // The back key in the shop asks whether to leave, over the prop panel: the player stays.
    FieldView asked = playView(PHASE_OPENING);
    asked.panels = {"maingame", "daojuxuanze"};
    // Both buttons are on screen and settled, so the choice is by rank: the question on top is
    // answered before the panel's own start button.
    asked.buttons = {{"mainUI/daojuxuanze/Panel_1/Button_1", {230, 300}}, {"leaveLayer/close", {530, 740}}};
    EXPECT_EQ(decideSettled(policy, asked).at, engine::Vec2(530, 740));
}

TEST_F(PolicyTest, ADefeatIsRevivedWithTheCoinsOrSkippedAndTheResultsAreReadBeforeTheyClose) {
    const SkillProfile good = steady(AutoplaySkill::GOOD);
    const engine::Vec2 relive(360, 500), skip(360, 290), close(360, 250), confirm(300, 600);
    // The defeat panel and the results share PHASE_DEFEATED; the panels on show tell them apart.
    FieldView defeat = playView(PHASE_DEFEATED);
    defeat.panels = {"maingame", "youxishibai", "Image_82"};
    defeat.buttons = {{"mainUI/youxishibai/ProjectNode_4/Button_1", relive}, {"mainUI/Image_82", skip}};
    {
        AutoplayPolicy policy(good);
        EXPECT_EQ(decideSettled(policy, defeat).at, relive);
        // The question lies over the defeat panel, whose buttons stay in the view, so confirm has
        // to win over the revive button.
        FieldView asked = defeat;
        asked.buttons.push_back({"tipsLayer/confirm", confirm});
        EXPECT_EQ(decideSettled(policy, asked).at, confirm) << "yes, pay for it";
    }
    {
        AutoplayPolicy policy(good);
        FieldView poor = defeat;
        // One coin short of the price, the nearest case in which a revival cannot be paid.
        poor.money = AutoplayPolicy::REVIVE_PRICE - 1;
        EXPECT_EQ(decideSettled(policy, poor).at, skip);
    }
    AutoplayPolicy policy(good);
    FieldView results = playView(PHASE_DEFEATED);
    results.panels = {"maingame", "zhanjitongji"};
    results.buttons = {{"mainUI/zhanjitongji/Button_4", close}};
    // The first look is at 99.9, and the reading time runs from there. The next two looks then
    // fall 0.1 s before and 0.1 s after its end, so rounding cannot tip either of them.
    EXPECT_EQ(decideSettled(policy, results, 100.0).kind, Kind::WAIT) << "the rows count up";
    EXPECT_EQ(policy.decide(results, 100.0 + AutoplayPolicy::RESULTS_READ - 0.2, noise).kind, Kind::WAIT);
    const Decision closing = policy.decide(results, 100.0 + AutoplayPolicy::RESULTS_READ, noise);
    ASSERT_EQ(closing.kind, Kind::TAP);
    EXPECT_EQ(closing.at, close);
}

TEST_F(PolicyTest, ANoviceSometimesLooksAwayAndSometimesMixesUpTheSymbol) {
    // The profile as it is, with its lapses and mix-ups, unlike the other tests here.
    const SkillProfile& novice = skillProfile(AutoplaySkill::NOVICE);
    AutoplayPolicy policy(novice);
    FieldView view = playView(PHASE_SPAWNING);
    view.threats = {target(1, ThinOrc, 500, {4}, 5.0)};
    int waits = 0, right = 0, other = 0;
    // View and time stay the same throughout, so only the noise makes one decision differ from the
    // next. The seed is fixed, so the counts are the same on every run.
    for (int i = 0; i < 1000; ++i) {
        const Decision decision = policy.decide(view, 10.0, noise);
        if (decision.kind == Kind::WAIT) ++waits;
        else if (decision.symbol == 4) ++right;
        else ++other;
    }
    EXPECT_NEAR(waits / 1000.0, novice.lapseChance, 0.04);
    // Measured against the strokes drawn, not all 1000 decisions, because a lapse leaves no symbol
    // to mix up.
    EXPECT_NEAR(other / double(right + other), novice.confusionChance, 0.05);
}

}  // namespace
