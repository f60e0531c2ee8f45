#pragma once
// ActionTimeline: plays a layout's timeline on a node tree. Run it on the tree's root with
// Node::runAction (it never finishes by itself; stopping the action or cleaning the root up ends it),
// then pick frame ranges with gotoFrameAndPlay / gotoFrameAndPause. The timeline keeps its last-frame
// call-back across ranges.
//
// Time: one frame per 1/60 s of action time, times the speed. gotoFrameAndPlay(start, end, loop) shows
// `start` at once; the call-back runs on the update that shows `end`. Played once, the timeline then
// stays on `end` and stops; looping, the next frame is start + 1 (frame `end` stands for `start`, as in
// the skeletal animations). The call-back may start another range on this timeline.
//
// Nodes: track paths are looked up when the action starts on its target (and again at every goto, for
// tracks not yet found). Found nodes are retained while the timeline runs.

#include <functional>
#include <memory>
#include <vector>

#include "engine/action/Action.h"
#include "engine/ui/TimelineData.h"

namespace engine::ui {

class ActionTimeline : public Action {
public:
    /// A timeline over `data`; null data gives an empty timeline of duration 0.
    static ActionTimeline* create(std::shared_ptr<const TimelineData> data = nullptr);

    void gotoFrameAndPlay(int startFrame, bool loop = true);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    /// Pause and resume keep the current frame.
    void pause() { m_playing = false; }
    void resume() { m_playing = m_hasRange && !m_finished; }
    bool isPlaying() const { return m_playing; }
    int getCurrentFrame() const { return m_currentFrame; }
    int getStartFrame() const { return m_startFrame; }
    int getEndFrame() const { return m_endFrame; }
    int getDuration() const { return m_data->duration; }
    bool isLooping() const { return m_loop; }
    void setTimeSpeed(float speed) { m_speed = speed; }
    float getTimeSpeed() const { return m_speed; }

    void setLastFrameCallFunc(std::function<void()> callback) { m_lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { m_lastFrameCallback = nullptr; }

    /// Shows frame `frame` on the target without changing the playing state.
    void applyFrame(int frame);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    ActionTimeline* clone() const override;

protected:
    ActionTimeline() = default;
    ~ActionTimeline() override;
    template <class T, class Init>
    friend T* ::engine::makeAutoreleased(Init&& init);

private:
    void resolveTracks();
    void releaseTracks();
    int clampFrame(int frame) const;
    /// Runs the last-frame call-back; false when it started another range (the caller must stop).
    bool reachLastFrame();

    std::shared_ptr<const TimelineData> m_data;
    std::vector<Node*> m_trackNodes;  ///< by track, retained; null while not found
    std::vector<bool> m_reported;     ///< by track: a missing node was logged
    int m_startFrame = 0;
    int m_endFrame = 0;
    int m_currentFrame = 0;
    bool m_loop = false;
    bool m_hasRange = false;
    bool m_playing = false;
    bool m_finished = false;
    float m_speed = 1.0f;
    double m_pendingFrames = 0.0;  ///< time not yet turned into whole frames
    unsigned m_generation = 0;      ///< bumped by every goto, so a call-back's new range is kept
    std::function<void()> m_lastFrameCallback;
};

}  // namespace engine::ui
