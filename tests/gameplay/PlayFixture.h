#pragma once
// The game launched in process the way the host launches it, without a window: the packaged assets,
// the real tables, a fresh save in a scratch folder, a wall clock that only moves with the frames, and
// a recording sound backend. Tests step whole frames of 1/60 s and touch widgets at their centres.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <engine/platform/AudioEngine.h>
#include <engine/platform/Clock.h>

#include "app/GameController.h"
#include "gameplay/MainInterface.h"

class StageData;

namespace engine {
class Node;
namespace testing {
class TempDirectory;
}
}  // namespace engine

class PlayFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    PlayFixture();
    ~PlayFixture() override;
    void SetUp() override;
    void TearDown() override;

    /// Steps `frames` frames (the clock advancing with them).
    void step(int frames = 1);
    /// Steps until `done` holds, at most `limit` frames; false when it never did.
    template <class Done>
    bool stepUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    /// Switches the controller to play and returns the play layer once its scene runs.
    MainInterface* openPlay();
    /// Opens play and presses the start button; returns once play has begun (after the countdown).
    MainInterface* startRun();
    /// A touch that begins and ends at the node's centre.
    void tap(engine::Node* node);
    /// The node at a '/'-separated path under the play layout's root, or null.
    engine::Node* uiNode(const std::string& path) const;

    /// A stage record for scripted stages: one thin orc a second from the middle, no extras, no airship.
    static StageData* plainStage(int orcs);
    /// Replaces the controller's stage list with these records (taking one reference each).
    void useStages(std::initializer_list<StageData*> stages);

    /// Spawns the next orc of the stage (and its scheduled extras) and returns the orc.
    GameSprite* spawnOrc();
    /// A bomb falling at `dropSpeed` from `at`, showing `symbol`, on the field and a target of the fire
    /// spirit, as it is once it has hopped off the airship.
    NoneBalloonSprite* bombAt(engine::Vec2 at, float dropSpeed, GestureRecognizer::GestureSymbolType symbol = GestureRecognizer::Unknown);
    /// Button `index` (0 confirm, 1 close) of the topmost open tips dialog, or null.
    engine::Node* tipsButton(int index) const;
    /// How many children of the play layer are skeletal animations of that name.
    int effectsNamed(const std::string& animation) const;

    /// How many times a sound file ending so was played.
    int soundsPlayed(const std::string& fileEnd) const;

    GameController* game = nullptr;
    MainInterface* play = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;

private:
    engine::clock::ManualClock m_clock{engine::clock::ManualClock::DEFAULT_START, engine::clock::ManualClock::DEVICE_JITTER_MICROSECONDS};
    std::unique_ptr<engine::testing::TempDirectory> m_saveDir;
};
