// What the autoplay player's eye remembers of the warlocks' repaints: the beat it learns from the
// changes it saw, and when a warlock's next repaint is due.

#include <gtest/gtest.h>

#include "autoplay/WarlockWatch.h"
#include "objects/SpriteType.h"

namespace {

std::vector<SeenTarget> warlockShowing(long id, int symbol) { return {SeenTarget{id, Warlock, 500.0f, {symbol}, 5.0}}; }

TEST(WarlockWatchTest, TheBeatIsBoundedByTheLooksAroundTwoChangesAndNarrowsWithEveryWarlock) {
    WarlockWatch watch;
    watch.see(warlockShowing(1, 3), 0.0);
    watch.see(warlockShowing(1, 4), 0.5);  // changed after 0.0, by 0.5
    EXPECT_FALSE(watch.beat()) << "one change tells nothing of the beat";
    EXPECT_FALSE(watch.nextRepaint(1));
    watch.see(warlockShowing(1, 4), 4.0);
    watch.see(warlockShowing(1, 5), 4.4);  // changed after 4.0, by 4.4: 3.5 to 4.4 s after the first
    ASSERT_TRUE(watch.beat());
    EXPECT_DOUBLE_EQ(watch.beat()->from, 3.5);
    EXPECT_DOUBLE_EQ(watch.beat()->until, 4.4);
    ASSERT_TRUE(watch.nextRepaint(1));
    EXPECT_DOUBLE_EQ(watch.nextRepaint(1)->from, 7.5);
    EXPECT_DOUBLE_EQ(watch.nextRepaint(1)->until, 8.8);

    // Another warlock, seen changing at 10.1-10.2 and 14.1-14.2, narrows it to 3.9 to 4.1 s.
    watch.see(warlockShowing(2, 0), 10.1);
    watch.see(warlockShowing(2, 1), 10.2);
    watch.see(warlockShowing(2, 1), 14.1);
    watch.see(warlockShowing(2, 2), 14.2);
    EXPECT_DOUBLE_EQ(watch.beat()->from, 3.9);
    EXPECT_DOUBLE_EQ(watch.beat()->until, 4.1);
    EXPECT_FALSE(watch.nextRepaint(1)) << "out of reach since: forgotten";
    EXPECT_NEAR(watch.nextRepaint(2)->from, 18.0, 1e-9);
    EXPECT_NEAR(watch.nextRepaint(2)->until, 18.3, 1e-9);
}

TEST(WarlockWatchTest, ARepaintThatDoesNotComeWhenDueLeavesTheWarlocksTimingUnknown) {
    WarlockWatch watch;
    const std::pair<double, int> looks[] = {{0.0, 3}, {0.1, 4}, {4.0, 4}, {4.1, 5}};
    for (const auto& [seconds, symbol] : looks) watch.see(warlockShowing(1, symbol), seconds);
    watch.see(warlockShowing(1, 5), 8.0);
    ASSERT_TRUE(watch.nextRepaint(1));
    EXPECT_DOUBLE_EQ(watch.nextRepaint(1)->from, 8.0) << "due now: the last look still showed the old symbol";
    watch.see(warlockShowing(1, 5), 8.5);
    EXPECT_FALSE(watch.nextRepaint(1)) << "a repaint to the same symbol, or the slow-time spell: the eye cannot tell";

    // Seen changing again eight seconds later (two beats with an unseen repaint between): the beat stays.
    watch.see(warlockShowing(1, 6), 12.2);
    EXPECT_DOUBLE_EQ(watch.beat()->from, 3.9);
    EXPECT_DOUBLE_EQ(watch.beat()->until, 4.1);
    EXPECT_NEAR(watch.nextRepaint(1)->from, 8.5 + 3.9, 1e-9) << "a beat after the last look before the change";
}

}  // namespace
