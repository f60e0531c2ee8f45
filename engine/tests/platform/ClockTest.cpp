/*
 * Checks the engine's wall clock and the manual clock that can stand in for it. A manual clock
 * moves only by advance(), and once installed it answers now() for the whole engine until it is
 * uninstalled or destroyed. The tests cover adding up many small steps, going back to the system
 * clock, and readings with a bounded, repeatable lateness.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <set>

namespace engine::clock {
namespace {

TEST(ClockTest, ManualClockAdvancesExactlyOverManyFrames) {
    ManualClock clock(WallTime{1000, 999000});
    // A sixtieth of a second is 16666.67 microseconds, not a whole number. Cutting each step to
    // 16666 would lose 400 microseconds over the 600 frames, where exactly 10 seconds are
    // expected.
    for (int i = 0; i < 600; ++i) clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.now().seconds, 1010);
    EXPECT_EQ(clock.now().microseconds, 999000);
    clock.advance(0.0015);
    EXPECT_EQ(clock.now().seconds, 1011);
    // 999000 plus 1500 microseconds is 1000500, so one second is carried and 500 remain.
    EXPECT_EQ(clock.now().microseconds, 500);
}

TEST(ClockTest, InstalledClockIsTheEngineWallClockUntilUninstalled) {
    WallTime system = now();
    EXPECT_GT(system.seconds, 1700000000);  // some time after 2023: the real clock
    {
        ManualClock clock;
        clock.install();
        EXPECT_EQ(now().seconds, 1767225600);
        clock.advance(2.5);
        EXPECT_EQ(now().seconds, 1767225602);
        EXPECT_EQ(now().microseconds, 500000);
        clock.uninstall();
        EXPECT_GE(now().seconds, system.seconds);
        // Installed once more and left so, to let the end of the block show that the destructor
        // takes it out.
        clock.install();
    }  // destruction uninstalls too
    EXPECT_GE(now().seconds, system.seconds);

    setSource([] { return WallTime{42, 7}; });
    EXPECT_EQ(now().seconds, 42);
    // A null source brings back the system clock, which also keeps the fixed time from reaching
    // later tests.
    setSource(nullptr);
    EXPECT_GE(now().seconds, system.seconds);
}

TEST(ClockTest, AJitteredClockReadsLateByUnderItsJitterIncreasesAndReplaysExactly) {
    const long jitter = ManualClock::DEVICE_JITTER_MICROSECONDS;
    ManualClock first(WallTime{1000, 0}, jitter);
    ManualClock second(WallTime{1000, 0}, jitter);
    ManualClock exact(WallTime{1000, 0});
    std::set<long> latenesses;
    long previous = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        first.advance(1.0 / 60.0);
        second.advance(1.0 / 60.0);
        exact.advance(1.0 / 60.0);
        // Microseconds since the common start at second 1000, so that readings can be compared
        // across a change of second.
        const long reading = (first.now().seconds - 1000) * 1000000 + first.now().microseconds;
        const long exactReading = (exact.now().seconds - 1000) * 1000000 + exact.now().microseconds;
        EXPECT_GE(reading, exactReading);
        // The bound is on each reading against the exact clock, in frame 600 as in frame 1, so a
        // late reading doesn't push back those after it.
        EXPECT_LT(reading, exactReading + jitter) << "the lateness never adds up";
        EXPECT_GT(reading, previous);
        EXPECT_EQ(second.now().microseconds, first.now().microseconds) << "the same advances read the same";
        latenesses.insert(reading - exactReading);
        previous = reading;
    }
    // The set keeps distinct values: more than half of the 600 readings differ in how late they
    // are, which a constant offset would not give.
    EXPECT_GT(latenesses.size(), 300u) << "readings a frame apart are not evenly spaced";
}

}  // namespace
}  // namespace engine::clock
