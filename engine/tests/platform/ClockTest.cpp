#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

namespace engine::clock {
namespace {

TEST(ClockTest, ManualClockAdvancesExactlyOverManyFrames) {
    ManualClock clock(WallTime{1000, 999000});
    for (int i = 0; i < 600; ++i) clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.now().seconds, 1010);
    EXPECT_EQ(clock.now().microseconds, 999000);
    clock.advance(0.0015);
    EXPECT_EQ(clock.now().seconds, 1011);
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
        clock.install();
    }  // destruction uninstalls too
    EXPECT_GE(now().seconds, system.seconds);

    setSource([] { return WallTime{42, 7}; });
    EXPECT_EQ(now().seconds, 42);
    setSource(nullptr);
    EXPECT_GE(now().seconds, system.seconds);
}

}  // namespace
}  // namespace engine::clock
