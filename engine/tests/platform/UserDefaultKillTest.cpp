// The store against a writer killed at random moments: a child process writes the player's keys over
// and over and is SIGKILLed mid-write; after every kill the store must open as it is and hold, for
// every key, a value the child wrote, with nothing already committed lost.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"
#include "platform/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TempDirectory;

constexpr int kKeys = 40;
constexpr int kRounds = 40;
constexpr int kStoreTroubleExit = 3;  // the child's exit status when the store reported an error

std::string numberKey(int i) { return "Buff" + std::to_string(i); }
std::string textKey(int i) { return "Gesture" + std::to_string(i); }
/// Long enough that one generation spreads over many pages, so kills land inside page splits too.
std::string textOf(int generation) {
    std::string text = "generation " + std::to_string(generation) + ";";
    text.resize(300, 'x');
    return text;
}
/// The generation a stored text belongs to, 0 for none; -1 when it is no text the child wrote.
int generationOfText(const std::string& text) {
    if (text.empty()) return 0;
    const std::string prefix = "generation ";
    if (text.compare(0, prefix.size(), prefix) != 0) return -1;
    int generation = std::atoi(text.c_str() + prefix.size());
    return textOf(generation) == text ? generation : -1;
}

/// The child: continues from the last finished generation and writes generation after generation, one
/// key at a time, until it is killed. Tells the parent through `ready` once its first value is on disk.
[[noreturn]] void writeUntilKilled(int ready) {
    try {
        log::setSink([](log::Level level, const std::string&, const std::string&) {
            if (level == log::Level::Error) ::_exit(kStoreTroubleExit);
        });
        UserDefault& store = UserDefault::getInstance();
        int generation = store.getIntegerForKey("generation");
        bool told = false;
        for (;;) {
            ++generation;
            for (int i = 0; i < kKeys; ++i) {
                store.setIntegerForKey(numberKey(i), generation);
                store.setStringForKey(textKey(i), textOf(generation));
                if (!told) {
                    told = ::write(ready, "r", 1) == 1;
                }
            }
            store.setIntegerForKey("generation", generation);
        }
    } catch (...) {
    }
    ::_exit(kStoreTroubleExit);
}

/// The child of the batch test: every generation is one batch of all the number keys.
[[noreturn]] void writeBatchesUntilKilled(int ready) {
    try {
        log::setSink([](log::Level level, const std::string&, const std::string&) {
            if (level == log::Level::Error) ::_exit(kStoreTroubleExit);
        });
        UserDefault& store = UserDefault::getInstance();
        int generation = store.getIntegerForKey(numberKey(0));
        bool told = false;
        for (;;) {
            ++generation;
            std::vector<std::pair<std::string, int>> batch;
            for (int i = 0; i < kKeys; ++i) batch.emplace_back(numberKey(i), generation);
            store.setIntegersForKeys(batch);
            if (!told) told = ::write(ready, "r", 1) == 1;
        }
    } catch (...) {
    }
    ::_exit(kStoreTroubleExit);
}

/// What the parent reads back, in the order the child writes it.
struct Snapshot {
    std::vector<int> values;  ///< Buff0, Gesture0, Buff1, Gesture1, ...
    int generation = 0;
};

Snapshot readSnapshot() {
    UserDefault& store = UserDefault::getInstance();
    Snapshot snapshot;
    for (int i = 0; i < kKeys; ++i) {
        snapshot.values.push_back(store.getIntegerForKey(numberKey(i)));
        snapshot.values.push_back(generationOfText(store.getStringForKey(textKey(i))));
    }
    snapshot.generation = store.getIntegerForKey("generation");
    UserDefault::destroyInstance();
    return snapshot;
}

/// The writes of one run are applied in order, so what survives is some generation g for a first
/// stretch of keys and g - 1 for the rest, and the finished-generation mark is at most one behind.
void expectConsistent(const Snapshot& snapshot) {
    const auto& values = snapshot.values;
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend())) << "a later key is ahead of an earlier one";
    int newest = *std::max_element(values.begin(), values.end());
    int oldest = *std::min_element(values.begin(), values.end());
    EXPECT_GE(oldest, 0) << "a text no generation wrote";
    EXPECT_LE(newest - oldest, 1);
    EXPECT_LE(snapshot.generation, oldest);
    EXPECT_GE(snapshot.generation, newest - 1);
}

class UserDefaultKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance().setWritablePath(m_saveDir.str());
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance().setWritablePath("");
    }

    /// Starts a writer and kills it `delay` after it reported its first write (or, when `early`, that
    /// long after it started, which may be while it is still creating or recovering the store).
    void killWriterAfter(std::chrono::microseconds delay, bool early, void (*writer)(int) = writeUntilKilled) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            writer(pipeEnds[1]);
            ::_exit(kStoreTroubleExit);
        }
        ::close(pipeEnds[1]);
        if (!early) {
            char signal = 0;
            ssize_t got = ::read(pipeEnds[0], &signal, 1);
            EXPECT_EQ(got, 1) << "the writer stopped before its first write";
        }
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself (exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
            << "; " << kStoreTroubleExit << " means the store reported an error)";
    }

    bool anythingSetAside() const {
        for (const auto& entry : fs::directory_iterator(m_saveDir.path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
        }
        return false;
    }

    TempDirectory m_saveDir;
};

TEST_F(UserDefaultKillTest, StoreKeepsOldOrNewValueOfEveryKeyWhenTheWriterIsKilled) {
    std::mt19937 random(20260101);  // fixed: a failure replays with the same kill moments
    std::uniform_int_distribution<int> delayMicros(0, 80000);
    Snapshot previous = {std::vector<int>(2 * kKeys, 0), 0};
    int killedMidGeneration = 0;  // reported only: where a kill lands depends on the machine's speed

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool early = round % 6 == 5;
        killWriterAfter(std::chrono::microseconds(early ? delayMicros(random) / 10 : delayMicros(random)), early);
        if (HasFatalFailure()) return;

        LogCapture log;
        Snapshot snapshot = readSnapshot();
        EXPECT_TRUE(log.lines().empty()) << "the store did not open cleanly: " << log.lines().front().text;
        ASSERT_FALSE(anythingSetAside());
        expectConsistent(snapshot);
        for (size_t i = 0; i < snapshot.values.size(); ++i) {
            EXPECT_GE(snapshot.values[i], previous.values[i]) << "a committed value was lost at " << i;
        }
        // The writer said its first value of the generation after the last finished one was written.
        if (!early) {
            EXPECT_GT(snapshot.values.front(), previous.generation) << "a reported write was lost";
        }
        const auto [oldest, newest] = std::minmax_element(snapshot.values.begin(), snapshot.values.end());
        if (*oldest != *newest) ++killedMidGeneration;
        previous = snapshot;
    }
    RecordProperty("killedMidGeneration", killedMidGeneration);
    RecordProperty("generationsFinished", previous.generation);

    // The store is still good for ordinary use.
    const int last = previous.values.front() + 1;
    for (int i = 0; i < kKeys; ++i) {
        UserDefault::getInstance().setIntegerForKey(numberKey(i), last);
        UserDefault::getInstance().setStringForKey(textKey(i), textOf(last));
    }
    UserDefault::getInstance().setIntegerForKey("generation", last);
    UserDefault::getInstance().flush();
    UserDefault::destroyInstance();
    Snapshot final = readSnapshot();
    EXPECT_EQ(final.values, std::vector<int>(2 * kKeys, last));
    EXPECT_EQ(final.generation, last);
}

TEST_F(UserDefaultKillTest, ABatchKilledAnywhereLeavesAllItsKeysOrNone) {
    std::mt19937 random(20260102);
    std::uniform_int_distribution<int> delayMicros(0, 80000);
    int previous = 0;
    for (int round = 0; round < kRounds / 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool early = round % 4 == 3;  // also while the store is being made
        killWriterAfter(std::chrono::microseconds(early ? delayMicros(random) / 10 : delayMicros(random)), early,
                        writeBatchesUntilKilled);
        if (HasFatalFailure()) return;
        UserDefault& store = UserDefault::getInstance();
        std::vector<int> values;
        for (int i = 0; i < kKeys; ++i) values.push_back(store.getIntegerForKey(numberKey(i), -1));
        UserDefault::destroyInstance();
        const bool none = std::all_of(values.begin(), values.end(), [](int v) { return v == -1; });
        if (!none) {
            EXPECT_EQ(std::count(values.begin(), values.end(), values.front()), kKeys) << "a batch was kept in part";
            EXPECT_GE(values.front(), previous) << "a committed batch was lost";
            previous = values.front();
        } else {
            EXPECT_EQ(previous, 0) << "every batch so far was lost";
        }
    }
}

}  // namespace
}  // namespace engine
