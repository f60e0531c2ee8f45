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
class ManualClock {
public:
    /// Where headless runs start unless told otherwise: 2026-01-01 00:00:00 UTC.
    static constexpr WallTime DEFAULT_START{1767225600, 0};

    explicit ManualClock(WallTime start = DEFAULT_START);
    WallTime now() const { return m_time; }
    void advance(double seconds);
    /// Makes this clock the engine's wall clock until uninstall() (or destruction).
    void install();
    void uninstall();
    ~ManualClock();

private:
    WallTime m_start;
    double m_advancedSeconds = 0.0;  ///< kept whole so that many small steps do not drift
    WallTime m_time;
    bool m_installed = false;
};

}  // namespace engine::clock
