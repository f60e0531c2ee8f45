#pragma once
// AutoPlayer: the built-in autoplay player (`brakkmarch --autoplay [--skill novice|good|perfect]`,
// docs/autoplay.md). Before each frame the host asks it to play: when its finger is free and it is
// time to look, it reads the state the remote-control interface reports and the buttons a tap could
// press (its eye, FieldView), decides like a player (AutoplayPolicy), and plans the touches or the key
// that carry the decision out after a human reaction time (AutoplayMotor, with strokes drawn by
// HandStroke). The frame's events then go into the engine's input queue, the one way in for every
// touch and key, so an autoplay run records and replays like any other. It never calls the game's
// logic and reads no game object: the state and the widgets are all it sees.
//
// Its randomness is its own, seeded by the run's seed and the skill; the game's random numbers are
// left alone. The same seed and skill play the same run.

#include <cstdint>

#include "autoplay/AutoplayMotor.h"
#include "autoplay/AutoplayPolicy.h"
#include "autoplay/AutoplaySkill.h"
#include "remote/SeededNoise.h"

namespace engine {
class InputQueue;
}

class AutoPlayer {
public:
    AutoPlayer(AutoplaySkill skill, uint64_t seed);

    /// Frame `frame` (the count of frames run before it) is about to run: looks and decides when it
    /// is time, and puts this frame's touches and keys into `queue`.
    void beforeFrame(unsigned frame, engine::InputQueue& queue);
    /// The player takes over (a real touch or key in the attract mode): a stroke in progress is lifted
    /// as a cancelled touch in the next frame, and the autoplay player does nothing more.
    void handBack(engine::InputQueue& queue);
    bool isPlaying() const { return m_playing; }
    /// Strokes and taps it has begun, for tests and the log.
    int strokesStarted() const { return m_strokes; }

private:
    void look(unsigned frame);
    /// Frames from seeing to the finger coming down: the skill's reaction, never below its floor.
    unsigned reactionFrames(double extraSeconds);
    /// Frames between a stroke and the next one drawn straight after it.
    unsigned chainFrames();

    const SkillProfile& m_skill;
    SeededNoise m_noise;
    AutoplayPolicy m_policy;
    AutoplayMotor m_motor;
    unsigned m_nextLook = 0;
    unsigned m_lastStrokeEnd = 0;  ///< the frame in which the last stroke lifted
    bool m_playing = true;
    int m_strokes = 0;
};
