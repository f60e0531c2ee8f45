// Whole runs as a player sees them, read through the state the play layer gives the remote control.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <engine/armature/Armature.h>

#include "PlayFixture.h"

namespace {

class PlayFlow : public PlayFixture {
protected:
    // Each call takes a fresh snapshot, so a stored one does not follow later frames. `play` must
    // be set, which is why the tests assert on openPlay() or startRun() first.
    nlohmann::json state() const {
        nlohmann::json s = nlohmann::json::object();
        play->describeState(s);
        return s;
    }
    static bool showsPanel(const nlohmann::json& s, const std::string& panel) {
        // Indexing a const json does not add a missing key, so the state must hold "panels" before
        // this is called.
        const auto& panels = s["panels"];
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }
};

}  // namespace

// Follows one idle run through its panels in order, with a frame limit on each wait so that a
// stuck phase fails instead of hanging. Nothing is drawn, so the run can only end in defeat.
TEST_F(PlayFlow, ARunWithoutStrokesGoesFromThePropPanelToDefeatResultsAndBack) {
    ASSERT_NE(openPlay(), nullptr);
    step(31);
    nlohmann::json s = state();
    EXPECT_EQ(s["phase"], PHASE_OPENING);
    EXPECT_TRUE(showsPanel(s, "daojuxuanze"));
    EXPECT_TRUE(s["objects"].empty());
    const long money = s["money"];

    tap(play->ui.startButton);
    ASSERT_TRUE(stepUntil([&] { return showsPanel(state(), "warning"); }, 300)) << "the countdown banner";
    EXPECT_FALSE(showsPanel(state(), "daojuxuanze"));
    ASSERT_TRUE(stepUntil([&] { return !state()["objects"].empty(); }, 600));
    s = state();
    EXPECT_EQ(s["phase"], PHASE_SPAWNING);
    EXPECT_EQ(s["stage"], 1);
    EXPECT_EQ(s["quota"], game->stageList.at(0)->getOrcNumber());
    // Copied, because `later` below comes from a new snapshot and the two are compared.
    const auto first = s["objects"][0];
    EXPECT_EQ(first["kind"], ThinOrc);
    EXPECT_EQ(first["balloons"].size(), 1u);
    step(30);
    const auto later = state()["objects"][0];
    // Without the same id, the fall check could compare the heights of two different orcs.
    EXPECT_EQ(later["id"], first["id"]);
    EXPECT_LT(later["y"].get<float>(), first["y"].get<float>()) << "it falls";

    ASSERT_TRUE(stepUntil([&] { return state()["phase"] == PHASE_DEFEATED; }, 60 * 40)) << "the first orc down defeats";
    ASSERT_TRUE(stepUntil([&] { return showsPanel(state(), "youxishibai"); }, 60));
    // 780 frames are 13 seconds, enough to outlast the revive countdown when nobody answers it.
    ASSERT_TRUE(stepUntil([&] { return showsPanel(state(), "zhanjitongji"); }, 60 * 13)) << "the revive countdown ran out";
    // Money is read only after banking; before that the comparison would pass whatever the results
    // did.
    ASSERT_TRUE(stepUntil([&] { return play->results.resultsBanked; }, 600));
    EXPECT_GE(state()["money"].get<long>(), money);

    // If the path led nowhere, the tap would do nothing and the checks for the opening phase would
    // fail.
    tap(uiNode("zhanjitongji/Button_4"));
    step(31);
    s = state();
    EXPECT_EQ(s["phase"], PHASE_OPENING);
    EXPECT_EQ(s["stage"], 1);
    EXPECT_TRUE(s["objects"].empty());
    EXPECT_TRUE(showsPanel(s, "daojuxuanze"));
    EXPECT_FALSE(showsPanel(s, "zhanjitongji"));
}

// Plants distinct values in the play layer's fields and looks for them in the state, so a swapped
// or forgotten field shows. No frame passes between spawning and the snapshot, which is what lets
// positions be compared for exact equality.
TEST_F(PlayFlow, TheStateNamesEveryFieldTheRemoteControlReads) {
    useStages({plainStage(10)});
    ASSERT_NE(startRun(), nullptr);
    // The entry "1" makes the first orc bring a magic ball along, giving the second object checked
    // below.
    play->stage.magicBallSchedule = {"1"};
    GameSprite* orc = spawnOrc();
    play->effects.autoBurstCount = 3;
    play->effects.pendingSpell = GestureRecognizer::Omega;
    play->results.killsByKind[2] = 4;
    EXPECT_EQ(state()["pendingSpell"], 0) << "no spell can be cast while its icon is not shown";
    // The same pending spell is now reported, because the icon pointer is set; nothing else about
    // it changed.
    play->effects.spellIcon = engine::Armature::create("shandianmofashu");
    play->addChild(play->effects.spellIcon);
    const nlohmann::json s = state();
    for (const char* key : {"phase", "stage", "stageIndex", "spawned", "removed", "quota", "money", "score", "props",
                            "pendingSpell", "effects", "killsByKind", "objects", "airship", "panels"})
        EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_EQ(s["stageIndex"], 1);
    EXPECT_EQ(s["spawned"], 1);
    EXPECT_EQ(s["quota"], 10);
    EXPECT_EQ(s["props"], nlohmann::json::array({0, 0, 0}));
    EXPECT_EQ(s["pendingSpell"], GestureRecognizer::Omega);
    // Whole objects are compared, so an extra key in "effects" fails as much as a missing one.
    EXPECT_EQ(s["effects"], nlohmann::json({{"slow", false}, {"doubleCoin", false}, {"autoBurst", 3}}));
    EXPECT_EQ(s["killsByKind"], nlohmann::json::array({0, 0, 4, 0, 0}));
    EXPECT_TRUE(s["airship"].is_null());
    ASSERT_EQ(s["objects"].size(), 2u);
    const auto& described = s["objects"][0];
    EXPECT_EQ(described["id"], orc->getSerialNumber());
    EXPECT_EQ(described["x"], orc->getPositionX());
    EXPECT_EQ(described["y"], orc->getPositionY());
    EXPECT_EQ(described["dropSpeed"], orc->getDropSpeed());
    // An orc lists one symbol per balloon and has null for its own; the magic ball further down is
    // the reverse, with its own symbol and no balloons.
    EXPECT_EQ(described["balloons"], nlohmann::json::array({int(orc->balloons.at(0)->getSymbolType())}));
    EXPECT_TRUE(described["symbol"].is_null());
    EXPECT_EQ(described["landed"], false);
    EXPECT_EQ(described["dropping"], false);
    const auto& ball = s["objects"][1];
    EXPECT_EQ(ball["kind"], MagicBall);
    EXPECT_EQ(ball["symbol"], GestureRecognizer::Spiral);
    EXPECT_TRUE(ball["balloons"].empty());
    EXPECT_EQ(s["panels"], nlohmann::json::array({"maingame"})) << "in play only the in-play bar is up";
}
