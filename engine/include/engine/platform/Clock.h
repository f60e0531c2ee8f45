#pragma once
// The wall clock, injectable so that headless runs are reproducible: game code that seeds its random
// generator from the time reads it here, never from the C library directly.

#include <functional>

namespace engine::clock {

struct WallTime {
    long seconds = 0;
    long microseconds = 0;
};

/// The current wall time from the installed source (the system clock by default).
WallTime now();
/// Installs a source; null restores the system clock.
void setSource(std::function<WallTime()> source);

/// A clock that only moves when told: headless runs start it at a fixed time and advance it by the
/// fixed frame time every frame.
///
/// Reading jitter: a phone's clock, read once a frame, never gives exactly evenly spaced times, and code
/// that seeds a random generator from the reading relies on that (readings a constant step apart seed
/// strongly correlated first draws). With jitter on, each reading after an advance is late by a
/// deterministic amount below `maxMicroseconds`, taken from the number of advances, so runs still
/// replay exactly while the readings look like a device's. The lateness never accumulates: time still
/// advances by exactly what it was told on average, and readings always increase while a step is
/// longer than the jitter.
class ManualClock {
public:
    /// Where headless runs start unless told otherwise: 2026-01-01 00:00:00 UTC.
    static constexpr WallTime DEFAULT_START{1767225600, 0};
    /// The jitter the game's runs use: under one millisecond, like a frame's wake-up on a device.
    static constexpr long DEVICE_JITTER_MICROSECONDS = 1000;

    explicit ManualClock(WallTime start = DEFAULT_START, long maxJitterMicroseconds = 0);
    WallTime now() const { return m_time; }
    void advance(double seconds);
    /// Makes this clock the engine's wall clock until uninstall() (or destruction).
    void install();
    void uninstall();
    ~ManualClock();

private:
    WallTime m_start;
    long m_maxJitter = 0;
    unsigned long long m_advances = 0;
    double m_advancedSeconds = 0.0;  ///< kept whole so that many small steps do not drift
    WallTime m_time;
    bool m_installed = false;
};

}  // namespace engine::clock
