#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "platform/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TempDirectory;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every case gets a save directory of its own and a store that is opened on first use.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance().setWritablePath(m_saveDir.str());
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance().setWritablePath("");
    }
    static UserDefault& store() { return UserDefault::getInstance(); }
    /// Closes the store so that the next use reads it back from disk.
    static void reopen() { UserDefault::destroyInstance(); }
    fs::path storePath() const { return m_saveDir.path() / "UserDefault.sqlite"; }
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_saveDir.path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }

    TempDirectory m_saveDir;
};

TEST_F(UserDefaultTest, MissingKeysReadAsTheirDefaults) {
    EXPECT_FALSE(store().getBoolForKey("isExist"));
    EXPECT_EQ(store().getIntegerForKey("Money"), 0);
    EXPECT_EQ(store().getStringForKey("Gesture0"), "");
    EXPECT_TRUE(store().getBoolForKey("isExist", true));
    EXPECT_EQ(store().getIntegerForKey("Money", 42), 42);
    EXPECT_EQ(store().getStringForKey("Gesture0", "none"), "none");
    EXPECT_EQ(store().getFilePath(), storePath().string());
}

TEST_F(UserDefaultTest, ValuesSurviveClosingAndReopening) {
    const std::string awkwardKey = "Gesture'); DROP TABLE data; --";  // keys are data, not SQL
    const std::string awkwardText = std::string("1,2,\"3\"\n") + '\0' + "after the NUL";
    store().setBoolForKey("isExist", true);
    store().setBoolForKey("isRepeat", false);
    store().setIntegerForKey("Money", 1250);
    store().setIntegerForKey("Highest", INT_MAX);
    store().setIntegerForKey("Buff0", INT_MIN);
    store().setStringForKey(awkwardKey, awkwardText);
    store().setStringForKey("Gesture1", "");
    store().setIntegerForKey("Money", 1300);  // the later value replaces the earlier one
    store().flush();
    reopen();

    EXPECT_TRUE(store().getBoolForKey("isExist"));
    EXPECT_FALSE(store().getBoolForKey("isRepeat", true));
    EXPECT_EQ(store().getIntegerForKey("Money"), 1300);
    EXPECT_EQ(store().getIntegerForKey("Highest"), INT_MAX);
    EXPECT_EQ(store().getIntegerForKey("Buff0"), INT_MIN);
    EXPECT_EQ(store().getStringForKey(awkwardKey), awkwardText);
    EXPECT_EQ(store().getStringForKey("Gesture1", "default"), "");  // an empty text is a value, not a miss
    EXPECT_EQ(store().getIntegerForKey("Gesture'"), 0);
}

TEST_F(UserDefaultTest, ACopyOfAllValuesAsTextReadsTheSameThroughEveryGetter) {
    const std::string withNul = std::string("a\n") + '\0' + "b";
    store().setBoolForKey("isExist", true);
    store().setIntegerForKey("Money", -1250);
    store().setIntegerForKey("Highest", INT_MAX);
    store().setStringForKey("Gesture0", withNul);
    store().setStringForKey("Gesture1", "");
    store().setStringForKey("Tip", "07");
    const std::vector<std::pair<std::string, std::string>> values = store().getAllValues();
    EXPECT_EQ(values, (std::vector<std::pair<std::string, std::string>>{{"Gesture0", withNul},
                                                                         {"Gesture1", ""},
                                                                         {"Highest", "2147483647"},
                                                                         {"Money", "-1250"},
                                                                         {"Tip", "07"},
                                                                         {"isExist", "1"}}));

    TempDirectory otherSave;
    UserDefault::destroyInstance();
    FileUtils::getInstance().setWritablePath(otherSave.str());
    for (const auto& [key, text] : values) store().setStringForKey(key, text);
    EXPECT_TRUE(store().getBoolForKey("isExist"));
    EXPECT_EQ(store().getIntegerForKey("Money"), -1250);
    EXPECT_EQ(store().getIntegerForKey("Highest"), INT_MAX);
    EXPECT_EQ(store().getStringForKey("Highest"), "2147483647");
    EXPECT_EQ(store().getStringForKey("Gesture0"), withNul);
    EXPECT_EQ(store().getStringForKey("Gesture1", "default"), "");
    EXPECT_EQ(store().getIntegerForKey("Tip"), 7);
    EXPECT_EQ(store().getStringForKey("Tip"), "07");
    EXPECT_EQ(store().getAllValues(), values);
}

TEST_F(UserDefaultTest, AnUnreadableStoreIsMovedAsideAndAFreshOneIsUsed) {
    struct Case {
        const char* what;
        void (*damage)(const fs::path& store);
    };
    const Case cases[] = {
        {"not a database at all",
         [](const fs::path& path) { std::ofstream(path, std::ios::binary) << std::string(3000, '?'); }},
        {"a database with a damaged page",
         [](const fs::path& path) {
             // Page 2 holds the table; 0xFF is no page type SQLite knows.
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             file.seekp(4096);
             file << std::string(64, '\xFF');
         }},
        {"a database cut short",
         [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) - 1000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 200; ++i) store().setStringForKey("Gesture" + std::to_string(i), std::string(40, 'g'));
        reopen();
        for (const fs::path& old : setAside()) fs::remove(old);
        c.damage(storePath());
        const std::string damaged = readFile(storePath());

        LogCapture log;
        store().setIntegerForKey("Money", 7);
        EXPECT_EQ(store().getIntegerForKey("Money"), 7);
        EXPECT_EQ(store().getStringForKey("Gesture0"), "");  // fresh: nothing of the damaged store
        ASSERT_EQ(log.errors("STORE").size(), 1u);
        std::vector<fs::path> aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(log.errors("STORE")[0].find(aside[0].string()), std::string::npos);
        EXPECT_EQ(readFile(aside[0]), damaged);  // the player's data is kept for repair, never deleted

        reopen();
        EXPECT_EQ(store().getIntegerForKey("Money"), 7);  // the fresh store is a proper one
        EXPECT_EQ(log.errors("STORE").size(), 1u);
        reopen();
    }
}

TEST_F(UserDefaultTest, AStoreThatCannotBeOpenedForNowIsLeftWhereItIs) {
    // A folder where the store file should be cannot be opened, but says nothing about saved progress
    // elsewhere (a read-only or failing disk looks the same to the store): nothing is moved aside.
    fs::create_directories(storePath() / "inside");
    LogCapture log;
    store().setIntegerForKey("Money", 3);
    EXPECT_EQ(store().getIntegerForKey("Money"), 3);  // the session plays on from memory
    EXPECT_EQ(store().getFilePath(), "");
    EXPECT_FALSE(log.errors("STORE").empty());
    EXPECT_TRUE(setAside().empty());
    EXPECT_TRUE(fs::is_directory(storePath() / "inside"));
}

TEST_F(UserDefaultTest, AnEmptyStoreFileIsAnEmptyStoreNotADamagedOne) {
    std::ofstream(storePath()).close();
    LogCapture log;
    EXPECT_EQ(store().getIntegerForKey("Money", 5), 5);
    store().setIntegerForKey("Money", 9);
    EXPECT_EQ(store().getIntegerForKey("Money"), 9);
    EXPECT_TRUE(log.errors("STORE").empty());
    EXPECT_TRUE(setAside().empty());
}

TEST_F(UserDefaultTest, WithoutAWritableDirectoryTheGameStillRunsOnAStoreInMemory) {
    std::string blocker = m_saveDir.write("blocker", "a file where the save folder should be");
    FileUtils::getInstance().setWritablePath(blocker + "/saves");
    LogCapture log;
    store().setIntegerForKey("Money", 3);
    EXPECT_EQ(store().getIntegerForKey("Money"), 3);
    EXPECT_EQ(store().getFilePath(), "");
    EXPECT_FALSE(store().isPersistent());
    EXPECT_FALSE(log.errors("STORE").empty());
    EXPECT_EQ(readFile(blocker), "a file where the save folder should be");
}

TEST_F(UserDefaultTest, EverySaveGoesThroughTheWriteAheadLogWithAFullSync) {
    // Without the journal a process killed mid-save can leave the store torn; without the full sync a
    // commit that returned may still be lost with the power.
    store().setIntegerForKey("Money", 1);
    EXPECT_TRUE(store().isPersistent());
    const UserDefault::Durability durability = store().getDurability();
    EXPECT_EQ(durability.journalMode, "wal");
    EXPECT_EQ(durability.synchronous, 2) << "2 is FULL";

    // The journal mode belongs to the file: SQLite sees it from a connection of its own as well.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "wal");
    sqlite3_finalize(query);
    sqlite3_close(db);
}

}  // namespace
}  // namespace engine
