#pragma once
// The game launched in process for measuring, as the headless host launches it: packaged assets, the
// real tables, a scratch save folder, a wall clock that moves only with the frames, recorded sound.

#include <string>

#include <engine/platform/Clock.h>

class MainInterface;

class PlaySession {
public:
    /// Launches the game with its save in `saveDir` (emptied first) and opens the play layer.
    explicit PlaySession(const std::string& saveDir);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// One frame of 1/60 s.
    void frame();
    /// Presses start and steps through the countdown until play has begun.
    bool startRun();
    /// Stops the wave's own spawning and fills the field with `count` objects: orcs of the three kinds
    /// (some with several balloons) and, unless `orcsOnly`, flyers and bottles, spread over the sky,
    /// falling slowly.
    void fillField(int count, bool orcsOnly = false);
    /// Puts every object back up in its band of the sky, so that none lands while it is measured.
    void liftObjects();

    MainInterface* play() const { return m_play; }

private:
    engine::clock::ManualClock m_clock{engine::clock::ManualClock::DEFAULT_START, engine::clock::ManualClock::DEVICE_JITTER_MICROSECONDS};
    std::string m_saveDir;
    MainInterface* m_play = nullptr;
};
