/*
 * Plays one movement at a time, counting in frames at 60 a second, and writes the resulting pose
 * and display into the armature's bones. playWithIndex captures the pose the bones have at that
 * moment; later update calls move the frame on, blend from the captured pose, and then send the
 * events to the call-back. Playing, stopping and jumping each raise m_generation, so events still
 * waiting from an earlier playback are dropped when a call-back does one of these.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr double FRAMES_PER_SECOND = 60.0;
/// Frame sums drift by float rounding of dt; a frame this close to the end counts as reached.
constexpr double FRAME_EPSILON = 1e-4;
/// Loop-completes reported in one update at most (only absurd speed scales get near it).
constexpr int MAX_WRAPS_PER_UPDATE = 8;

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : m_armature(armature) {}

const ArmatureData& ArmatureAnimation::data() const { return m_armature->getArmatureData(); }

const MovementData* ArmatureAnimation::current() const { return getMovement(m_movementIndex); }

int ArmatureAnimation::getMovementCount() const { return static_cast<int>(data().movements.size()); }

const MovementData* ArmatureAnimation::getMovement(int index) const {
    if (index < 0 || index >= getMovementCount()) return nullptr;
    return &data().movements[static_cast<size_t>(index)];
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    const MovementData* movement = current();
    return movement ? movement->name : none;
}

// A negative durationTo or loop takes the movement's own value. Otherwise durationTo is the blend
// length in frames, and loop forces a single pass with 0 or repetition with 1.
void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const MovementData* movement = getMovement(index);
    if (!movement) {
        log::error("ARMATURE", "\"%s\" has no movement %d", data().name.c_str(), index);
        return;
    }
    size_t boneCount = data().bones.size();
    // The start of the blend is what the bones show now, even in the middle of another blend, so
    // an interrupted movement does not jump. This has to be captured before applyPose below
    // overwrites the bones.
    m_blendFrom.assign(boneCount, BonePose{});
    for (const Bone* bone : m_armature->getBones()) m_blendFrom[static_cast<size_t>(bone->getDataIndex())] = bone->getPose();
    // No key has index -1, so the first applyPose sets the display of each bone that has an active
    // display key.
    m_appliedDisplayKey.assign(boneCount, -1);

    m_movementIndex = index;
    m_frame = 0.0;
    m_loop = loop < 0 ? movement->loop : loop > 0;
    m_blendFrames = durationTo < 0 ? movement->blend : durationTo;
    m_blendElapsed = 0.0;
    m_playing = true;
    m_complete = false;
    // START waits for the next update, so the call-back never runs inside the play call itself.
    m_startPending = true;
    ++m_generation;
    applyPose();
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    int index = data().findMovement(name);
    if (index < 0) {
        log::error("ARMATURE", "\"%s\" has no movement \"%s\"", data().name.c_str(), name.c_str());
        return;
    }
    playWithIndex(index, durationTo, loop);
}

void ArmatureAnimation::gotoAndPause(int frame) {
    const MovementData* movement = current();
    if (!movement) return;
    m_frame = std::clamp(frame, 0, movement->duration);
    // With no blend frames applyPose writes the target pose as it is, so the bones stand exactly
    // on the requested frame.
    m_blendFrames = 0;
    m_playing = false;
    m_startPending = false;
    ++m_generation;
    applyPose();
}

void ArmatureAnimation::stop() {
    // The frame and the bones stay as they are; only the advance and the events end.
    m_playing = false;
    m_startPending = false;
    ++m_generation;
}

void ArmatureAnimation::applyPose() {
    const MovementData* movement = current();
    if (!movement) return;
    float frame = static_cast<float>(m_frame);
    bool blending = m_blendFrames > 0 && m_blendElapsed < m_blendFrames;
    // With a blend of 10 frames and 2.5 elapsed, t is 0.25: a quarter of the way from the captured
    // pose to the target, which itself moves on during the blend.
    float t = blending ? static_cast<float>(m_blendElapsed / m_blendFrames) : 1.0f;
    for (Bone* bone : m_armature->getBones()) {
        size_t i = static_cast<size_t>(bone->getDataIndex());
        BonePose target = movement->poseAt(i, data().bones[i].setup, frame);
        bone->setPose(blending ? BonePose::lerp(m_blendFrom[i], target, t) : target);
        // Displays change only when a new display key is reached, so code may switch a bone's
        // display between keys (or on bones without display keys) and keep it.
        const StepTrack& displays = movement->tracks[i].display;
        if (displays.empty()) continue;
        int key = displays.activeKeyAt(frame);
        if (key >= 0 && key != m_appliedDisplayKey[i]) {
            bone->changeDisplayWithIndex(displays.getKeys()[static_cast<size_t>(key)].value);
            m_appliedDisplayKey[i] = key;
        }
    }
}

void ArmatureAnimation::update(float dt) {
    const MovementData* movement = current();
    if (!movement || m_paused || (!m_playing && !m_startPending)) return;

    // Room for one START and the largest number of loop-completes, the most a single update can
    // collect.
    MovementEventType events[MAX_WRAPS_PER_UPDATE + 1];
    int eventCount = 0;
    if (m_startPending) {
        events[eventCount++] = MovementEventType::START;
        m_startPending = false;
    }
    if (m_playing) {
        // A negative speed scale or dt holds the frame still instead of running it backwards.
        double advance = std::max(0.0, static_cast<double>(dt) * FRAMES_PER_SECOND * m_speedScale);
        m_frame += advance;
        m_blendElapsed += advance;
        const double duration = movement->duration;
        if (m_loop) {
            int wraps = 0;
            while (duration > 0.0 && m_frame >= duration - FRAME_EPSILON && wraps < MAX_WRAPS_PER_UPDATE) {
                // With a duration of 20, frame 22.5 becomes 2.5 and reports one loop. The lower
                // bound matters for a frame accepted just short of the end, such as 19.99995,
                // which would otherwise turn negative.
                m_frame = std::max(0.0, m_frame - duration);
                events[eventCount++] = MovementEventType::LOOP_COMPLETE;
                ++wraps;
            }
            // Whole loops beyond the limit are dropped without an event: with a duration of 2,
            // frame 21 is 5 after eight wraps and 1 after this line.
            if (wraps == MAX_WRAPS_PER_UPDATE && duration > 0.0) m_frame = std::fmod(m_frame, duration);
            // The new pass must apply its display keys again, even where the active key has the
            // same index as before the wrap.
            if (wraps > 0) std::fill(m_appliedDisplayKey.begin(), m_appliedDisplayKey.end(), -1);
            // A looping movement without length rests on frame 0 and reports no loops.
            if (duration <= 0.0) m_frame = 0.0;
        } else if (m_frame >= duration - FRAME_EPSILON) {
            // Landing exactly on the last frame makes the final pose independent of how far the
            // step overshot.
            m_frame = duration;
            m_playing = false;
            m_complete = true;
            events[eventCount++] = MovementEventType::COMPLETE;
        }
    }
    // The pose goes out before the events, so a call-back sees the bones of the new frame, and a
    // movement it starts blends from there.
    applyPose();

    if (eventCount == 0 || !m_callback) return;
    // The call-back may remove the armature (and this animation with it): keep it alive until the
    // events are out, and touch nothing of this object after the release.
    Armature* armature = m_armature;
    armature->retain();
    const unsigned generation = m_generation;
    // A copy, so the name outlives whatever the call-back does to the armature's data.
    const std::string name = movement->name;
    for (int i = 0; i < eventCount; ++i) {
        if (m_generation != generation) break;
        MovementEventCallback callback = m_callback;  // a copy: it may replace itself
        if (!callback) break;
        callback(armature, events[i], name);
    }
    armature->release();
}

}  // namespace engine
