#include "engine/armature/KeyframeTrack.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(KeyframeTrackTest, InterpolatesLinearlyHoldsAtHoldKeysAndClampsOutsideTheKeys) {
    KeyframeTrack track;
    track.addKey(10, 0.0f, true);
    track.addKey(20, 100.0f, false);  // holds until the next key
    track.addKey(30, 50.0f, true);

    struct Case { float frame; float expected; };
    const Case cases[] = {
        {0.0f, 0.0f},     // before the first key: its value
        {10.0f, 0.0f},   {15.0f, 50.0f}, {17.5f, 75.0f},
        {20.0f, 100.0f}, {25.0f, 100.0f}, {29.9f, 100.0f},  // a hold key does not blend
        {30.0f, 50.0f},  {99.0f, 50.0f},                     // after the last key: its value
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(track.valueAt(c.frame), c.expected) << "frame " << c.frame;
}

TEST(KeyframeTrackTest, StepTrackReportsTheLatestKeyAtOrBeforeTheFrame) {
    StepTrack track;
    track.addKey(5, 1);
    track.addKey(12, -1);
    EXPECT_EQ(track.activeKeyAt(0.0f), -1);
    EXPECT_EQ(track.activeKeyAt(4.99f), -1);
    EXPECT_EQ(track.activeKeyAt(5.0f), 0);
    EXPECT_EQ(track.activeKeyAt(11.5f), 0);
    EXPECT_EQ(track.activeKeyAt(12.0f), 1);
    EXPECT_EQ(track.activeKeyAt(400.0f), 1);
}

}  // namespace
}  // namespace engine
