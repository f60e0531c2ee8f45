/*
 * Checks the path of a log line from its printf-style call to its destination. While a LogCapture
 * lives, lines arrive there with level, tag and finished text; without one, they go to stderr as a
 * level letter, tag and text. The debug switch and the sink are shared by the whole process, so
 * the tests put them back.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;

TEST(LogTest, LinesReachTheSinkFormattedWithLevelAndTag) {
    LogCapture capture;
    log::debug("TABLE", "stage %d: %s", 3, "night");
    const std::string longText(1000, 'z');  // longer than the formatting buffer on the stack
    // The width of 5 counts the point and the decimal, so 2.5 becomes 002.5. Standing after the
    // long text, it also shows that the end was not cut off.
    log::error("READER", "%s|%05.1f", longText.c_str(), 2.5);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, log::Level::Debug);
    EXPECT_EQ(capture.lines()[0].tag, "TABLE");
    EXPECT_EQ(capture.lines()[0].text, "stage 3: night");
    EXPECT_EQ(capture.lines()[1].level, log::Level::Error);
    EXPECT_EQ(capture.lines()[1].text, longText + "|002.5");
}

TEST(LogTest, DefaultOutputWritesLevelLettersAndObeysTheDebugSwitch) {
    ::testing::internal::CaptureStderr();
    log::debug("GESTURE", "score %.2f", 0.75);
    log::setDebugEnabled(false);
    // Only debug lines obey the switch: this one is dropped, while the error that follows is still
    // written.
    log::debug("GESTURE", "hidden");
    log::error("SQL", "no such table: %s", "UserData");
    log::setDebugEnabled(true);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "D/GESTURE: score 0.75\nE/SQL: no such table: UserData\n");
}

TEST(LogTest, LinesFromSeveralThreadsArriveWhole) {
    LogCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) log::debug("LOADER", "thread %d line %d", t, i);
        });
    }
    // Joining first means no writer is still adding lines while the capture is read; 4 threads of
    // 200 lines make the 800 expected.
    for (auto& writer : writers) writer.join();
    ASSERT_EQ(capture.lines().size(), 800u);
    // Checks that each line starts properly but not the order, which depends on how the threads
    // are scheduled.
    for (const auto& line : capture.lines()) EXPECT_EQ(line.text.rfind("thread ", 0), 0u);
}

}  // namespace
}  // namespace engine
