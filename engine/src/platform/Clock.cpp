/*
 * Tells the time from the system clock or from an installed source. ManualClock is such a source:
 * it moves only when advanced and adds a repeatable jitter, so two runs with the same start and
 * steps read the same times. It has to be installed before now() returns its time.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace engine::clock {

namespace {

std::function<WallTime()>& installedSource() {
    static std::function<WallTime()> source;
    return source;
}

WallTime systemNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    return WallTime{static_cast<long>(micros / 1000000), static_cast<long>(micros % 1000000)};
}

/// A well-mixed number from a counter (SplitMix64's finaliser), so successive jitters look unrelated.
unsigned long long mix(unsigned long long x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

WallTime now() {
    const auto& source = installedSource();
    return source ? source() : systemNow();
}

// An empty function brings the system clock back.
void setSource(std::function<WallTime()> source) { installedSource() = std::move(source); }

ManualClock::ManualClock(WallTime start, long maxJitterMicroseconds)
    : m_start(start), m_maxJitter(maxJitterMicroseconds > 0 ? maxJitterMicroseconds : 0), m_time(start) {}

// Recomputes the time from the start and the total advanced, so neither rounding nor jitter builds
// up over many steps.
void ManualClock::advance(double seconds) {
    m_advancedSeconds += seconds;
    ++m_advances;
    // The lateness lies between 0 and m_maxJitter - 1 and depends only on the number of advances.
    const long long lateness = m_maxJitter > 0 ? static_cast<long long>(mix(m_advances) % static_cast<unsigned long long>(m_maxJitter)) : 0;
    long long micros = static_cast<long long>(m_start.microseconds) + std::llround(m_advancedSeconds * 1e6) + lateness;
    long long wholeSeconds = micros / 1000000;
    micros %= 1000000;
    // Division rounds towards zero: -250000 gives 0 seconds and -250000, corrected here to -1
    // second and 750000.
    if (micros < 0) {
        micros += 1000000;
        --wholeSeconds;
    }
    m_time.seconds = m_start.seconds + static_cast<long>(wholeSeconds);
    m_time.microseconds = static_cast<long>(micros);
}

void ManualClock::install() {
    // The source captures this, so the clock must stay where it is while installed.
    setSource([this] { return m_time; });
    m_installed = true;
}

void ManualClock::uninstall() {
    // A clock that was never installed leaves another's source alone.
    if (!m_installed) return;
    setSource(nullptr);
    m_installed = false;
}

ManualClock::~ManualClock() { uninstall(); }

}  // namespace engine::clock
