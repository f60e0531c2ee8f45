/*
 * Plays keyframed timelines on the nodes below a target, at 60 frames per second times a speed
 * factor. Tracks name their nodes by path; resolveTracks finds and retains those nodes, and
 * applyFrame writes the values of one frame to them. gotoFrameAndPlay chooses the range, and step
 * then advances through it and reports the last frame. The generation counter tells step when a
 * call-back has moved the timeline elsewhere.
 */
#include "engine/ui/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"

namespace engine::ui {

namespace {

constexpr double FRAMES_PER_SECOND = 60.0;
/// A frame count this close to a whole number counts as reached (float steps of 1/60 s drift).
constexpr double FRAME_EPSILON = 1e-6;
/// Frames taken in one step at most, so a huge time step cannot stall the frame.
constexpr int MAX_FRAMES_PER_STEP = 600;

// Clamps before the cast, as a value beyond 255 would not fit: 300 becomes 255, and 127.5 rounds
// to 128.
uint8_t toOpacity(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

}  // namespace

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    return makeAutoreleased<ActionTimeline>([&](ActionTimeline* timeline) {
        // Null data becomes an empty timeline, so the other methods can use m_data without testing
        // it.
        timeline->m_data = data ? std::move(data) : std::make_shared<TimelineData>();
        return true;
    });
}

ActionTimeline::~ActionTimeline() { releaseTracks(); }

// Shares the keyframe data and copies the speed; the range, position and call-back are not carried
// over.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create(m_data);
    if (copy) copy->m_speed = m_speed;
    return copy;
}

void ActionTimeline::startWithTarget(Node* target) {
    releaseTracks();
    Action::startWithTarget(target);
    resolveTracks();
    // A range chosen before there was a target could not be applied then, so its current frame is
    // shown now.
    if (m_hasRange) applyFrame(m_currentFrame);
}

void ActionTimeline::stop() {
    releaseTracks();
    m_playing = false;
    Action::stop();
}

void ActionTimeline::releaseTracks() {
    for (Node* node : m_trackNodes) {
        if (node) node->release();
    }
    m_trackNodes.clear();
}

// Filled slots are skipped, so a repeated call looks only for nodes still missing, and one added
// to the tree later can be found by the next goto. m_reported limits the error to one per track.
void ActionTimeline::resolveTracks() {
    if (!m_target) return;
    const auto& tracks = m_data->tracks;
    m_trackNodes.resize(tracks.size(), nullptr);
    m_reported.resize(tracks.size(), false);
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (m_trackNodes[i]) continue;
        Node* node = Helper::seekNodeByPath(m_target, tracks[i].nodePath);
        if (node) {
            node->retain();
            m_trackNodes[i] = node;
        } else if (!m_reported[i]) {
            m_reported[i] = true;
            log::error("LAYOUT", "timeline track \"%s\" finds no node under \"%s\"", tracks[i].nodePath.c_str(),
                       m_target->getName().c_str());
        }
    }
}

int ActionTimeline::clampFrame(int frame) const { return std::clamp(frame, 0, m_data->duration); }

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, m_data->duration, loop); }

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    m_startFrame = clampFrame(startFrame);
    m_endFrame = clampFrame(endFrame);
    if (m_endFrame < m_startFrame) {
        log::error("LAYOUT", "timeline range %d-%d runs backwards; playing frame %d only", startFrame, endFrame, startFrame);
        m_endFrame = m_startFrame;
    }
    m_currentFrame = m_startFrame;
    m_loop = loop;
    m_hasRange = true;
    m_playing = true;
    m_finished = false;
    m_pendingFrames = 0.0;
    // Lets reachLastFrame see that its call-back chose a new position, even if the frame number is
    // the same.
    ++m_generation;
    resolveTracks();
    applyFrame(m_currentFrame);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    m_currentFrame = clampFrame(frame);
    m_playing = false;
    m_pendingFrames = 0.0;
    ++m_generation;
    resolveTracks();
    applyFrame(m_currentFrame);
}

void ActionTimeline::applyFrame(int frame) {
    if (!m_target) return;
    const auto f = static_cast<float>(clampFrame(frame));
    const auto& tracks = m_data->tracks;
    for (size_t i = 0; i < tracks.size() && i < m_trackNodes.size(); ++i) {
        Node* node = m_trackNodes[i];
        if (!node) continue;
        const auto& p = tracks[i].properties;
        auto has = [&p](TimelineProperty prop) { return !p[static_cast<size_t>(prop)].empty(); };
        auto at = [&p, f](TimelineProperty prop) { return p[static_cast<size_t>(prop)].valueAt(f); };
        // A property without keys is left alone, so the node keeps the value it has from
        // elsewhere.
        if (has(TimelineProperty::X)) node->setPositionX(at(TimelineProperty::X));
        if (has(TimelineProperty::Y)) node->setPositionY(at(TimelineProperty::Y));
        if (has(TimelineProperty::SCALE_X)) node->setScaleX(at(TimelineProperty::SCALE_X));
        if (has(TimelineProperty::SCALE_Y)) node->setScaleY(at(TimelineProperty::SCALE_Y));
        if (has(TimelineProperty::ROTATION)) node->setRotation(at(TimelineProperty::ROTATION));
        if (has(TimelineProperty::OPACITY)) node->setOpacity(toOpacity(at(TimelineProperty::OPACITY)));
        const StepTrack& visible = tracks[i].visible;
        if (!visible.empty()) {
            // A negative index, meaning no active key, is raised to 0 so that the first key's
            // value is used.
            int key = std::max(0, visible.activeKeyAt(f));
            node->setVisible(visible.getKeys()[static_cast<size_t>(key)].value != 0);
        }
    }
}

// Returns false when step must stop at once, because the call-back moved or stopped the timeline
// or dropped its last outside reference. The extra retain keeps the object alive during the call;
// after release only locals are read, as the object may be gone.
bool ActionTimeline::reachLastFrame() {
    std::function<void()> callback = m_lastFrameCallback;  // a copy: it may set a new one
    if (!callback) return true;
    const unsigned generation = m_generation;
    retain();
    callback();
    bool unchanged = generation == m_generation && m_target != nullptr;
    // The call-back may have stopped this action, leaving the reference taken here as the last.
    bool lastReference = getReferenceCount() == 1;
    release();
    return unchanged && !lastReference;
}

void ActionTimeline::step(float dt) {
    if (!m_playing) return;
    // Fractions carry over between calls: at speed 1, a dt of 0.025 adds 1.5 frames, so one is
    // taken and 0.5 waits; the next such dt takes two. Negative time adds nothing.
    m_pendingFrames += std::max(0.0, static_cast<double>(dt) * FRAMES_PER_SECOND * m_speed);
    int frames = static_cast<int>(std::floor(m_pendingFrames + FRAME_EPSILON));
    if (frames <= 0) return;
    m_pendingFrames = std::max(0.0, m_pendingFrames - frames);
    // The full count has already been subtracted, so frames above the limit are dropped, not
    // caught up later.
    frames = std::min(frames, MAX_FRAMES_PER_STEP);
    for (int i = 0; i < frames; ++i) {
        // A looping range 10-20 goes from 20 to 11, so start and end count as the same moment.
        // When start equals end, the minimum keeps the frame there and the first step reaches the
        // end.
        if (m_currentFrame < m_endFrame) {
            ++m_currentFrame;
        } else {
            // Only a looping range gets here: the frame after `end` is start + 1.
            m_currentFrame = std::min(m_startFrame + 1, m_endFrame);
        }
        if (m_currentFrame == m_endFrame) {
            // The state is settled before the call-back runs, so a new range started inside it is
            // not overwritten.
            if (!m_loop) {
                m_playing = false;
                m_finished = true;
            }
            applyFrame(m_endFrame);
            if (!reachLastFrame() || !m_loop) return;
        }
    }
    // Frames passed within one step are not applied singly; apart from the end frame, only the
    // final one is written.
    applyFrame(m_currentFrame);
}

}  // namespace engine::ui
