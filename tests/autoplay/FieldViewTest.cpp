// The autoplay player's eye: what it makes of the remote-control state. Only what a stroke can reach
// counts, threats apart from bonuses, the lowest first; a damaged or partial state is read as far as
// it goes, never a failure.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameStatus.h"
#include "app/PlayPhase.h"
#include "autoplay/FieldView.h"
#include "objects/SpriteType.h"

namespace {

using nlohmann::json;

// One sprite as the remote-control state describes it. Heights count up from the bottom, and
// dropSpeed is in units a frame, negative while falling. A sprite without balloons needs
// json::array(), since a bare {} would make a null. Both flags start false, so a test sets just
// the one it is about.
json object(long id, int kind, float y, json balloons, json symbol = nullptr, float dropSpeed = -1.0f) {
    return {{"id", id},       {"kind", kind},         {"x", 360.0},      {"y", y},           {"dropSpeed", dropSpeed},
            {"flySpeed", 0.0}, {"balloons", balloons}, {"symbol", symbol}, {"landed", false}, {"dropping", false}};
}

// A play screen in the spawning phase, without an airship. Props and prices each hold three
// different numbers, so a mixed-up order shows in the comparisons.
json playState(json objects) {
    return {{"status", STATUS_PLAYING}, {"phase", PHASE_SPAWNING}, {"stage", 3}, {"money", 12345},
            {"props", {1, 0, 2}},       {"prices", {300, 200, 500}}, {"pendingSpell", 0}, {"panels", {"maingame"}},
            {"objects", objects},       {"airship", nullptr}};
}

TEST(FieldViewTest, OnlyWhatAStrokeCanReachIsATargetAndTheLowestComesFirst) {
    // At 300 this orc would head the threats if a dropping one still counted.
    json dropping = object(5, ThinOrc, 300, {4});
    dropping["dropping"] = true;
    // At 20, the height of the ground, it would come before every other threat if it still
    // counted.
    json landed = object(6, Bomb, 20, json::array(), 3);
    landed["landed"] = true;
    // It hangs lower than helicopter 11, so counting it would change both the number and the order
    // of the bonuses.
    json repainting = object(12, Helicopter, 1000, json::array(), 5, 0.0f);
    repainting["repainting"] = true;
    const FieldView view = perceiveField(playState({
        object(1, ThinOrc, 880, {1}),            // its balloon has just come on screen
        object(2, ThinOrc, 950, {2}),            // its balloon is still above the top edge
        object(3, FatOrc, 600, {3, 4, 5}),
        object(4, FatOrc, 870, {0}),             // a fat orc hangs lower: not yet
        dropping, landed,
        object(7, Bomb, 1000, json::array(), 2),
        object(8, Bomb, 900, json::array(), -1),  // exploding: it shows no symbol any more
        object(9, MagicBall, 700, json::array(), 12, 0.0f),
        object(10, MagicBottle, 500, {6}),
        object(11, Helicopter, 1080, json::array(), 7, 0.0f),
        repainting,                              // behind its smoke: its symbol is spent
    }), {});
    // Reach depends on the kind: a thin orc at 950 is out while a bomb at 1000 is in, because the
    // orc's balloon hangs above it and the bomb shows its symbol itself. By height that leaves 3
    // at 600, 1 at 880 and 7 at 1000.
    ASSERT_EQ(view.threats.size(), 3u);
    EXPECT_EQ(view.threats[0].id, 3);
    EXPECT_EQ(view.threats[0].symbols, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(view.threats[1].id, 1);
    EXPECT_EQ(view.threats[2].id, 7);
    // Without balloons, the sprite's own symbol becomes the single entry of the list.
    EXPECT_EQ(view.threats[2].symbols, std::vector<int>{2});
    ASSERT_EQ(view.bonuses.size(), 3u);
    EXPECT_EQ(view.bonuses[0].id, 10);
    // Neither 9 nor 11 falls, so a time to the ground could not rank them; their heights do, 700
    // before 1080.
    EXPECT_EQ(view.bonuses[1].id, 9);
    EXPECT_EQ(view.bonuses[2].id, 11);
}

TEST(FieldViewTest, TheTimeToTheGroundFollowsTheFallingSpeed) {
    const FieldView view = perceiveField(playState({object(1, ThinOrc, 620, {1}, nullptr, -2.0f), object(2, Frog, 300, {1}, nullptr, 4.0f)}), {});
    ASSERT_EQ(view.threats.size(), 1u);
    // The ground lies at 20 and a second has 60 frames: 600 units at 120 a second give 5 s.
    EXPECT_DOUBLE_EQ(view.threats[0].secondsToGround, (620.0 - 20.0) / (2.0 * 60.0));
    ASSERT_EQ(view.bonuses.size(), 1u);
    // Checked against a bound, so any huge time will do for a target that never comes down.
    EXPECT_GT(view.bonuses[0].secondsToGround, 1e6) << "a rising frog never lands";
}

TEST(FieldViewTest, AFatOrcUnderFireLandsSoonerThanItsSpeedNowSaysForItFallsFasterWithEveryBurst) {
    // Six balloons at 1.2 pixels a frame (72 units a second): with k balloons it falls at 72 * (10 - k) / 4.
    const FieldView view = perceiveField(playState({object(1, FatOrc, 620, {0, 1, 2, 3, 4, 5}, nullptr, -1.2f),
                                                    object(2, ThinOrc, 620, {6}, nullptr, -1.2f)}),
                                         {});
    ASSERT_EQ(view.threats.size(), 2u);
    // Both orcs hang at 620, so the order by height does not settle which comes first; they are
    // told apart by kind.
    const SeenTarget& fat = view.threats[0].kind == FatOrc ? view.threats[0] : view.threats[1];
    const SeenTarget& thin = view.threats[0].kind == FatOrc ? view.threats[1] : view.threats[0];
    EXPECT_FLOAT_EQ(fat.fallSpeed, 72.0f);
    // The speed given belongs to six balloons, so one balloon scales it by (10 - 1) / (10 - 6) =
    // 2.25.
    EXPECT_NEAR(fallSpeedWith(72.0, 6, 1), 162.0, 1e-9) << "one balloon left: a thin orc's fall";
    EXPECT_NEAR(fat.secondsToGround, 600.0 / 72.0, 1e-6) << "at its speed now";

    struct Case {
        double strokeSeconds;
        double seconds;
        const char* why;
    };
    const Case cases[] = {
        // Five strokes cover 72 + 90 + 108 + 126 + 144 = 540 units; the last 60 at 162 a second.
        {1.0, 5.0 + 60.0 / 162.0, "it still hangs from its last balloon when the fifth stroke ends"},
        // Three strokes of two seconds cover 2 * (72 + 90 + 108) = 540 units; the rest at three balloons' 126.
        {2.0, 6.0 + 60.0 / 126.0, "slow strokes: it lands with three balloons left"},
    };
    // A balloon bursts when its stroke ends, so the fall during a stroke still has the speed from
    // before it. The results, about 5.37 s and 6.48 s, both lie below the 8.33 s of a steady fall.
    for (const Case& c : cases) {
        EXPECT_NEAR(secondsToGroundUnderFire(fat, c.strokeSeconds), c.seconds, 1e-6) << c.why;
        EXPECT_DOUBLE_EQ(secondsToGroundUnderFire(thin, c.strokeSeconds), thin.secondsToGround) << "one balloon: no speed-up";
    }
}

TEST(FieldViewTest, ThePlayScreenTellsCoinsPropsPricesSpellPanelsAndTheAirshipsNextWindow) {
    json state = playState(json::array());
    state["phase"] = PHASE_AIRSHIP_BATTLE;
    state["pendingSpell"] = 11;
    // The count of drawn windows is also the index of the next one: 2 picks the third symbol, 7.
    state["airship"] = {{"x", 360}, {"y", 1100}, {"symbols", {4, 0, 7, 2}}, {"drawn", 2}};
    const FieldView view = perceiveField(state, {{"mainUI/maingame/Button_1", {664, 1234}}});
    EXPECT_EQ(view.screen, Screen::PLAY);
    EXPECT_EQ(view.phase, PHASE_AIRSHIP_BATTLE);
    EXPECT_EQ(view.stage, 3);
    EXPECT_EQ(view.money, 12345);
    EXPECT_EQ(view.props, (std::array<int, 3>{1, 0, 2}));
    EXPECT_EQ(view.prices, (std::array<int, 3>{300, 200, 500}));
    EXPECT_EQ(view.pendingSpell, 11);
    EXPECT_EQ(view.airshipSymbol, 7);
    EXPECT_TRUE(view.showsPanel("maingame"));
    EXPECT_FALSE(view.showsPanel("youxishibai"));
    // A button is found by the tail of its path, cut at a slash. This check comes first because
    // the next line dereferences a lookup of the same button.
    ASSERT_NE(view.button("maingame/Button_1"), nullptr);
    EXPECT_EQ(view.button("Button_1")->centre, engine::Vec2(664, 1234));
    EXPECT_EQ(view.button("game/Button_1"), nullptr) << "whole names only";

    // As many drawn as there are symbols: the index would lie just past the end.
    state["airship"]["drawn"] = 4;
    EXPECT_EQ(perceiveField(state, {}).airshipSymbol, -1) << "every window drawn";
}

TEST(FieldViewTest, EachScreenIsToldByTheControllersStatus) {
    // Status alone decides except for STATUS_PLAYING, which needs a phase as well before it counts
    // as the play screen.
    const struct {
        json state;
        Screen screen;
    } cases[] = {
        {{{"status", STATUS_NONE}}, Screen::STARTING},
        {{{"status", STATUS_COVER}}, Screen::TITLE},
        {{{"status", STATUS_LOADING}}, Screen::LOADING},
        {{{"status", STATUS_CG}}, Screen::INTRO},
        {{{"status", STATUS_GUIDE}}, Screen::TUTORIAL},
        {{{"status", STATUS_PLAYING}}, Screen::STARTING},  // the play scene takes over at the end of the frame
        {{{"status", STATUS_PLAYING}, {"phase", PHASE_OPENING}}, Screen::PLAY},
        {{{"status", STATUS_LOGO}}, Screen::OTHER},
    };
    for (const auto& c : cases) EXPECT_EQ(perceiveField(c.state, {}).screen, c.screen) << c.state.dump();
}

TEST(FieldViewTest, TheTutorialsBalloonCountsOnceItsOrcIsWithinReach) {
    // The tutorial keeps its objects under "guide", not at the top level, and the same reach
    // applies: 1100 is too high, 800 is not.
    json state = {{"status", STATUS_GUIDE}, {"guide", {{"step", 2}, {"objects", {object(1, ThinOrc, 1100, {2})}}}}};
    EXPECT_EQ(perceiveField(state, {}).lessonSymbol, -1);
    state["guide"]["objects"][0]["y"] = 800;
    EXPECT_EQ(perceiveField(state, {}).lessonSymbol, 2);
    state["guide"]["objects"][0]["dropping"] = true;
    EXPECT_EQ(perceiveField(state, {}).lessonSymbol, -1) << "the lesson's orc already falls";
    state["guide"]["objects"] = json::array();
    EXPECT_EQ(perceiveField(state, {}).lessonSymbol, -1) << "between lessons";
}

TEST(FieldViewTest, APartialStateIsReadAsFarAsItGoes) {
    // Each state lacks something the reader looks for. The orc at 500 is low enough to reach but
    // has no balloons, so there is nothing to draw; the airship counts a drawn window but lists no
    // symbols.
    const json states[] = {
        json::object(),
        {{"status", STATUS_PLAYING}, {"phase", PHASE_SPAWNING}},
        {{"status", STATUS_PLAYING}, {"phase", PHASE_SPAWNING}, {"objects", {{{"kind", ThinOrc}, {"y", 500}}}}, {"props", {1}}},
        {{"status", STATUS_PLAYING}, {"phase", PHASE_SPAWNING}, {"airship", {{"drawn", 1}}}},
        {{"status", STATUS_GUIDE}, {"guide", {{"step", 0}}}},
    };
    for (const json& state : states) {
        const FieldView view = perceiveField(state, {});
        EXPECT_TRUE(view.threats.empty()) << state.dump();
        EXPECT_EQ(view.airshipSymbol, -1);
        EXPECT_EQ(view.lessonSymbol, -1);
    }
}

}  // namespace
