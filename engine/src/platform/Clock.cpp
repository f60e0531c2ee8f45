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

}  // namespace

WallTime now() {
    const auto& source = installedSource();
    return source ? source() : systemNow();
}

void setSource(std::function<WallTime()> source) { installedSource() = std::move(source); }

ManualClock::ManualClock(WallTime start) : m_start(start), m_time(start) {}

void ManualClock::advance(double seconds) {
    m_advancedSeconds += seconds;
    long long micros = static_cast<long long>(m_start.microseconds) + std::llround(m_advancedSeconds * 1e6);
    long long wholeSeconds = micros / 1000000;
    micros %= 1000000;
    if (micros < 0) {
        micros += 1000000;
        --wholeSeconds;
    }
    m_time.seconds = m_start.seconds + static_cast<long>(wholeSeconds);
    m_time.microseconds = static_cast<long>(micros);
}

void ManualClock::install() {
    setSource([this] { return m_time; });
    m_installed = true;
}

void ManualClock::uninstall() {
    if (!m_installed) return;
    setSource(nullptr);
    m_installed = false;
}

ManualClock::~ManualClock() { uninstall(); }

}  // namespace engine::clock
