/*
 * Turns readings of the engine's clock into calendar fields, a date text and 32-bit counts; the
 * calendar functions share one conversion to local time.
 */
#include "common/TimeUtils.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include <engine/platform/Clock.h>

namespace {

std::tm localNow() {
    const std::time_t seconds = static_cast<std::time_t>(engine::clock::now().seconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

int getDay() { return localNow().tm_yday; }

std::string getDate() {
    const std::tm t = localNow();
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

int getMilliseconds() {
    const engine::clock::WallTime now = engine::clock::now();
    // Widened to 64 bits before multiplying; the return then keeps the low 32 bits, so the int can
    // be negative and falls back when it wraps.
    const uint64_t millis = static_cast<uint64_t>(now.seconds) * 1000u + static_cast<uint64_t>(now.microseconds / 1000);
    return static_cast<int>(static_cast<uint32_t>(millis));
}

int getSeconds() { return static_cast<int>(static_cast<uint32_t>(engine::clock::now().seconds)); }
