/*
 * Plays the game frame by frame by turning what can be seen into planned touches and keys.
 * beforeFrame lets look gather a view and ask the policy for a decision, look hands the resulting
 * action to the motor, and the motor releases its events into the queue when their frames come.
 * The policy, the strokes and the delays draw from the one m_noise, so changing the order or
 * number of draws changes the whole run that follows.
 */
#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/event/InputQueue.h>
#include <engine/scene/Scene.h>

#include "autoplay/FieldView.h"
#include "autoplay/HandStroke.h"
#include "remote/GameState.h"
#include "remote/TouchableWidgets.h"

namespace {

constexpr double FRAMES_PER_SECOND = 60.0;
/// A finger rests on a button for about a tenth of a second.
constexpr unsigned TAP_HOLD_FRAMES = 6;

// Rounds to the nearest frame, so 0.08 s is 4.8 and becomes 5. Zero and negative times give 0, as
// a negative count would wrap to a huge unsigned one.
unsigned framesOf(double seconds) { return seconds <= 0.0 ? 0u : unsigned(std::lround(seconds * FRAMES_PER_SECOND)); }

/// The skill's stream of chance is its own: the same seed gives each skill a different run.
uint64_t mixedSeed(AutoplaySkill skill, uint64_t seed) { return seed * 0x2545F4914F6CDD1Dull + uint64_t(skill) + 1; }

}  // namespace

// m_skill is a reference, so the profile must outlive the player. It has to stay declared before
// m_policy, which is built from it.
AutoPlayer::AutoPlayer(AutoplaySkill skill, uint64_t seed)
    : m_skill(skillProfile(skill)), m_noise(mixedSeed(skill, seed)), m_policy(m_skill) {}

void AutoPlayer::beforeFrame(unsigned frame, engine::InputQueue& queue) {
    if (!m_playing) return;
    if (m_motor.isIdle(frame) && frame >= m_nextLook) look(frame);
    // Runs in every frame, not just after a look, because a stroke's events are spread over many
    // frames.
    m_motor.pushEventsFor(frame, queue);
}

void AutoPlayer::handBack(engine::InputQueue& queue) {
    if (!m_playing) return;
    // Clearing the flag makes a second call do nothing, so the touch is cancelled at most once.
    m_playing = false;
    m_motor.stop(queue);
}

void AutoPlayer::look(unsigned frame) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    std::vector<TouchableWidget> buttons;
    if (scene) buttons = findTouchableWidgets(*scene, director->getWinSize());
    const FieldView view = perceiveField(describeGameState(int(frame)), std::move(buttons));
    const Decision decision = m_policy.decide(view, double(frame) / FRAMES_PER_SECOND, m_noise);
    switch (decision.kind) {
    case Decision::Kind::WAIT:
        // The skill's look time is the shortest wait, and the minimum of one frame keeps the next
        // look out of this frame.
        m_nextLook = frame + std::max(1u, framesOf(std::max(decision.seconds, m_skill.lookSeconds)));
        return;
    case Decision::Kind::DRAW: {
        const std::vector<engine::Vec2> points =
            handstroke::drawSymbol(GestureRecognizer::GestureSymbolType(decision.symbol), m_skill, m_noise);
        // Leaving here also protects the end frame below, where size() - 1 would wrap for an empty
        // stroke.
        if (points.empty()) {
            m_nextLook = frame + framesOf(m_skill.lookSeconds);
            return;
        }
        ++m_strokes;
        // Straight after a stroke the player draws on; from rest it has to react first.
        const bool drawingOn = frame <= m_lastStrokeEnd + 1;
        const unsigned start = frame + (drawingOn ? chainFrames() : reactionFrames(0.0));
        m_motor.planStroke(start, points);
        // One point is played per frame: a start at 40 with 10 points lifts at 49, matching
        // planStroke.
        m_lastStrokeEnd = start + unsigned(points.size()) - 1;
        m_policy.strokePlanned(decision.symbol, double(start) / FRAMES_PER_SECOND, double(m_lastStrokeEnd) / FRAMES_PER_SECOND);
        break;
    }
    case Decision::Kind::TAP:
        m_motor.planTap(frame + reactionFrames(decision.seconds), decision.at, TAP_HOLD_FRAMES);
        break;
    case Decision::Kind::BACK_KEY:
        m_motor.planBackKey(frame + reactionFrames(m_skill.menuPauseSeconds));
        break;
    }
    m_nextLook = 0;  // look again as soon as the finger is free
}

// The gap varies around chainSeconds by a quarter of it per unit of noise, and the 0.08 s floor
// keeps it at 5 frames or more.
unsigned AutoPlayer::chainFrames() {
    const double gap = std::max(0.08, m_skill.chainSeconds * (1.0 + 0.25 * m_noise.gaussian()));
    return std::max(1u, framesOf(gap));
}

unsigned AutoPlayer::reactionFrames(double extraSeconds) {
    // The floor applies to the reaction alone; extraSeconds is added afterwards, so a pause is not
    // swallowed by it.
    const double reaction = std::max(m_skill.reactionFloorSeconds, m_skill.reactionSeconds + m_skill.reactionSpread * m_noise.gaussian());
    return std::max(1u, framesOf(reaction + extraSeconds));
}
