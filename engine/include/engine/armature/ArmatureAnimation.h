#pragma once
// ArmatureAnimation: plays the movements of one Armature. Owned by the armature (getAnimation()).
//
// Time: one frame per 1/60 s of update time, times the speed scale. A movement of duration D played
// once completes on the update that reaches frame D; a repeating one passes frame D and goes on from 0.
//
// Events: START on the first update after a play, COMPLETE when a movement played once ends,
// LOOP_COMPLETE each time a repeating movement starts over. They go, with the movement's name, to the
// one call-back set by setMovementEventCallFunc, during the armature's update. The call-back may play
// another movement, change the call-back or remove the armature; events of a movement that a call-back
// replaced are dropped.

#include <functional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation {
public:
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

    explicit ArmatureAnimation(Armature* armature);

    /// Plays movement `index`. durationTo: blend-in frames, -1 for the movement's own; loop: -1 for the
    /// movement's own setting, 0 once, above 0 repeat. Bones reset to the setup pose (displays change
    /// only at display keys). An index out of range logs and changes nothing.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    /// The same, by movement name.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    /// Shows frame `frame` of the current movement (no blend) and stops advancing.
    void gotoAndPause(int frame);
    /// Stops advancing; the pose stays. A later play starts afresh.
    void stop();
    /// Pause and resume keep the place in the movement; play does not lift a pause.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    /// True while a movement advances (false after a movement played once has completed).
    bool isPlaying() const { return m_playing; }
    bool isComplete() const { return m_complete; }

    void setSpeedScale(float scale) { m_speedScale = scale; }
    float getSpeedScale() const { return m_speedScale; }

    /// The current movement's name ("" before the first play); it stays after the movement completes.
    const std::string& getCurrentMovementID() const;
    int getCurrentMovementIndex() const { return m_movementIndex; }
    /// The frame shown, possibly fractional.
    float getCurrentFrame() const { return static_cast<float>(m_frame); }
    int getMovementCount() const;
    const MovementData* getMovement(int index) const;

    void setMovementEventCallFunc(MovementEventCallback callback) { m_callback = std::move(callback); }

    /// Advances by dt seconds, poses the bones and delivers the events (the armature calls it).
    void update(float dt);

private:
    const ArmatureData& data() const;
    const MovementData* current() const;
    /// Poses every live bone for the current frame, blending from the captured pose if still blending.
    void applyPose();

    Armature* m_armature;  ///< the owner
    int m_movementIndex = -1;
    double m_frame = 0.0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_complete = false;
    bool m_startPending = false;
    float m_speedScale = 1.0f;
    int m_blendFrames = 0;
    double m_blendElapsed = 0.0;
    std::vector<BonePose> m_blendFrom;     ///< by bone data index
    std::vector<int> m_appliedDisplayKey;  ///< by bone data index: last display key applied, -1 none
    unsigned m_generation = 0;             ///< bumped by every play, so stale events are dropped
    MovementEventCallback m_callback;
};

}  // namespace engine
