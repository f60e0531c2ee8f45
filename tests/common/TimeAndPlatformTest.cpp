// Time read through the engine's clock (so headless runs replay), the random seed taken from it, and
// the small platform services.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <set>

#include <engine/platform/Clock.h>
#include <engine/platform/Log.h>

#include "common/PlatformUtils.h"
#include "common/RandomUtils.h"
#include "common/TimeUtils.h"

namespace {

/// Local time is UTC for these tests, and a manual clock starts on 2026-01-01 00:00:00.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        clock.install();
    }
    void TearDown() override {
        clock.uninstall();
        if (hadTz) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
        tzset();
    }
    engine::clock::ManualClock clock{{1767225600, 0}};
    std::string savedTz;
    bool hadTz = false;
};

TEST_F(ClockTest, DayAndDateFollowTheEnginesClock) {
    EXPECT_EQ(getDay(), 0);
    EXPECT_EQ(getDate(), "2026-1-1 0:0:0");
    clock.advance(31 * 86400.0 + 3661.5);
    EXPECT_EQ(getDay(), 31);
    EXPECT_EQ(getDate(), "2026-2-1 1:1:1");
    EXPECT_EQ(getSeconds(), 1767225600 + 31 * 86400 + 3661);
}

TEST_F(ClockTest, MillisecondsWrapToThirtyTwoBits) {
    const uint64_t expected = (uint64_t(1767225600) * 1000u) & 0xFFFFFFFFu;
    EXPECT_EQ(getMilliseconds(), static_cast<int>(static_cast<uint32_t>(expected)));
    clock.advance(0.25);
    EXPECT_EQ(getMilliseconds(), static_cast<int>(static_cast<uint32_t>(expected + 250)));
}

TEST_F(ClockTest, RandomInitReplaysTheSameDrawsForTheSameTime) {
    auto draws = [] {
        randomInit();
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(getRandomNum(0, 1000));
        return values;
    };
    const std::vector<int> first = draws();
    EXPECT_EQ(draws(), first);
    clock.advance(0.001);
    EXPECT_NE(draws(), first);
}

// The play field reseeds from the clock every frame and draws an orc's x right after. Read from a clock
// that ticks exactly 1/60 s, spawns a regular number of frames apart all land the same distance from the
// one before (orcs arrive in pairs and rows); read as a device reads its clock, they scatter.
TEST(RandomFromTheClockTest, SpawnsAtRegularGapsScatterOnlyWhenTheClockReadsLikeADevice) {
    auto spawnDistances = [](long jitter) {
        engine::clock::ManualClock clock({1767225600, 0}, jitter);
        clock.install();
        std::set<int> distances;
        int previous = -1;
        for (int spawn = 0; spawn < 20; ++spawn) {
            for (int frame = 0; frame < 180; ++frame) clock.advance(1.0 / 60.0);
            randomInit();
            const int x = getRandomNum(80, 640);
            if (previous >= 0) distances.insert(((x - previous) % 561 + 561) % 561);
            previous = x;
        }
        clock.uninstall();
        return distances.size();
    };
    EXPECT_LE(spawnDistances(0), 2u) << "the fault the jitter is there for";
    EXPECT_GE(spawnDistances(engine::clock::ManualClock::DEVICE_JITTER_MICROSECONDS), 15u);
}

TEST(PlatformUtilsTest, StartRequestThreadRunsTheFunctionDetached) {
    static std::atomic<int> ran{0};
    static int seven = 7;
    pthread_t id{};
    const int code = startRequestThread(&id, [](void* argument) -> void* {
        ran.store(*static_cast<int*>(argument));
        return nullptr;
    }, &seven);
    ASSERT_EQ(code, 0);
    for (int i = 0; i < 500 && ran.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(ran.load(), 7);
}

TEST(PlatformUtilsTest, MemoryFiguresAreNotMeasured) {
    EXPECT_EQ(availableMemory(), 0);
    EXPECT_EQ(usedMemory(), 0);
}

TEST(PlatformUtilsTest, AssertNoticeNamesTheFileWithoutItsFolderAndIsCut) {
    std::vector<std::string> lines;
    engine::log::setSink([&](engine::log::Level, const std::string& tag, const std::string& text) {
        lines.push_back(tag + "|" + text);
    });
    showAssertMsgBox("sprite", "/work/game/Classes/x.cpp", 12);
    showAssertMsgBox("layer", "C:\\game\\y.cpp", 3);
    showAssertMsgBox(std::string(200, 'w').c_str(), "z.cpp", 1);
    engine::log::setSink(nullptr);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "error|sprite is null, x.cpp ,12");
    EXPECT_EQ(lines[1], "error|layer is null, y.cpp ,3");
    EXPECT_EQ(lines[2].size(), std::string("error|").size() + 99);
}

}  // namespace
