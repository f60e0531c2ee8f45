// The time spell against the same run without it: while it runs everything on the field moves at half
// the speed it would have, whatever began to move during the spell, and once it ends, however it ends,
// every speed is again exactly the one the run without the spell has at that frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>

#include "HandFixture.h"
#include "objects/ObjectDescription.h"

using namespace engine;

namespace {

/// The speeds of every object on the field as the player sees them move, in the field's order.
using Speeds = std::vector<std::pair<float, float>>;

struct Twin {
    Speeds during;  ///< the frame before the spell ends (or would end)
    Speeds after;   ///< a few frames after it ended
};

class TimeSpell : public HandFixture {
protected:
    static constexpr int CAST_AT = 5;   ///< frames after the field is set
    static constexpr int END_AT = 120;  ///< when the spell ends

    enum class Ending { RunsOut, AirshipArrives, Revive };

    Speeds seenSpeeds() const {
        Speeds speeds;
        for (const GameSprite* object : play->activeSprites) {
            const nlohmann::json seen = describeObject(object);
            speeds.emplace_back(seen["dropSpeed"].get<float>(), seen["flySpeed"].get<float>());
        }
        return speeds;
    }

    /// An empty field, no spell, live play.
    void clearField() {
        for (GameSprite* object : play->activeSprites) object->removeFromParent();
        play->activeSprites.clear();
        play->targetableOrcs.clear();
        play->effects.slowActive = false;
        for (Node*& node : play->effects.slowEffectNodes) {
            if (node) node->removeFromParent();
            node = nullptr;
        }
        if (play->battle.airship) play->battle.airship->removeFromParent();
        play->battle.airship = nullptr;
        play->playPhase = PHASE_SPAWNING;
        play->stage.spawnTimer = -1000.0f;
    }

    /// One run of the case: an orc hanging and a helicopter crossing from the start, the case's own
    /// object set moving at `actAt`, the spell cast at CAST_AT (or not) and ended at END_AT.
    Twin run(bool withSpell, int actAt, const std::function<void()>& act, Ending ending) {
        clearField();
        GameSprite* hanging = orcAt(Vec2(200, 1100));
        hanging->setDropSpeed(-1.5f);
        GameSprite* helicopter = spawnWithExtra(&StageState::helicopterSchedule);
        helicopter->setPositionX(600);
        Twin twin;
        for (int frame = 0; frame <= END_AT + 3; ++frame) {
            if (frame == CAST_AT && withSpell) {
                play->conjure(GestureRecognizer::Spiral);
                play->effects.slowTimeLeft = float(END_AT - CAST_AT) / 60.0f;  // it runs out near END_AT
            }
            if (frame == actAt) act();
            if (frame == END_AT - 8) twin.during = seenSpeeds();
            if (frame == END_AT) {
                if (ending == Ending::AirshipArrives) play->playPhase = PHASE_AIRSHIP_ARRIVING;
                if (ending == Ending::Revive) play->relive();
            }
            if (frame == END_AT + 3) twin.after = seenSpeeds();
            step();
        }
        EXPECT_FALSE(play->effects.slowActive) << "the spell is over";
        return twin;
    }
};

}  // namespace

TEST_F(TimeSpell, EverythingMovesAtHalfSpeedWhileItRunsAndAtExactlyTheUnslowedSpeedOnceItEndsHoweverItEnds) {
    ASSERT_NE(runOn(), nullptr);
    play->stage.stageData->setGoldSymbolChangeAmount(3);  // the helicopter keeps its bag

    const std::function<void()> spawnsAnOrc = [&] { spawnOrc(); };
    const std::function<void()> startsToFall = [&] {
        GameSprite* orc = orcAt(Vec2(400, 1200));
        for (Balloon* balloon : orc->balloons) balloon->removeFromParent();
        orc->balloons.clear();
        play->orcDrop(orc, MainInterface::DROP_BURST_ON_ENTRY);  // falls at once, then faster every frame
    };
    const std::function<void()> becomesAFrog = [&] {
        orcAt(Vec2(500, 600))->setDropSpeed(-1.0f);
        play->conjure(GestureRecognizer::Omega);
    };
    const std::function<void()> dropsABomb = [&] {
        play->createAirship();
        play->battle.airship->stopAllActions();  // it stays where it is; only its bomb matters here
        play->createBomb();                      // it hops off and then falls, during the spell
        play->stage.spawnTimer = -1000.0f;       // the bomb's timer is the wave's: no orc comes by itself
    };
    // A falling orc starts late enough to be still in the air when the spell is over.
    constexpr int EARLY = 15;
    constexpr int LATE = END_AT - 20;
    struct Case {
        const char* what;
        int actAt;
        const std::function<void()>* act;
        Ending ending;
    };
    const Case cases[] = {
        {"an orc spawned during the spell, which runs out", EARLY, &spawnsAnOrc, Ending::RunsOut},
        {"an orc that starts falling during the spell, which runs out", LATE, &startsToFall, Ending::RunsOut},
        {"an orc turned into a frog during the spell, which runs out", EARLY, &becomesAFrog, Ending::RunsOut},
        {"a bomb released during the spell, which runs out", EARLY, &dropsABomb, Ending::RunsOut},
        {"an orc that starts falling, then the airship arrives", LATE, &startsToFall, Ending::AirshipArrives},
        {"a frog, then the airship arrives", EARLY, &becomesAFrog, Ending::AirshipArrives},
        {"a frog, then a revive", EARLY, &becomesAFrog, Ending::Revive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Twin slowed = run(true, c.actAt, *c.act, c.ending);
        const Twin plain = run(false, c.actAt, *c.act, c.ending);
        ASSERT_EQ(slowed.during.size(), plain.during.size());
        ASSERT_GE(plain.during.size(), 3u) << "the orc, the helicopter and the case's own object";
        for (size_t i = 0; i < plain.during.size(); ++i) {
            EXPECT_FLOAT_EQ(slowed.during[i].first, plain.during[i].first / 2) << "object " << i << " falls or rises at half speed";
            EXPECT_FLOAT_EQ(slowed.during[i].second, plain.during[i].second / 2) << "object " << i << " flies at half speed";
        }
        ASSERT_EQ(slowed.after.size(), plain.after.size());
        for (size_t i = 0; i < plain.after.size(); ++i) {
            EXPECT_FLOAT_EQ(slowed.after[i].first, plain.after[i].first) << "object " << i << " after the spell";
            EXPECT_FLOAT_EQ(slowed.after[i].second, plain.after[i].second) << "object " << i << " after the spell";
        }
    }
}
