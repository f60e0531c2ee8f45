// DataUtil's statements, seen exactly as SQLite receives them, and its failure logging.

#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <engine/platform/Log.h>

#include "common/DataUtil.h"

namespace {

/// A fresh database file per test, with every statement SQLite prepares recorded.
class DataUtilTest : public ::testing::Test {
protected:
    // The process id in the file name keeps test processes running side by side apart, and the
    // remove clears a file left behind under the same name, so each test starts without tables.
    // The trace and the log sink go in after initDB, so neither records anything from the opening
    // itself.
    void SetUp() override {
        path = std::filesystem::temp_directory_path() / ("brakkmarch_datautil_" + std::to_string(::getpid()) + ".sqlite");
        std::filesystem::remove(path);
        DataUtil::initDB(path.string());
        ASSERT_NE(DataUtil::pDB, nullptr);
        // SQLite hands this vector back as the context argument of trace, so it has to stay alive
        // as long as the connection does. TearDown closes the connection while the fixture's
        // members still exist.
        sqlite3_trace_v2(DataUtil::pDB, SQLITE_TRACE_STMT, &DataUtilTest::trace, &statements);
        engine::log::setSink([this](engine::log::Level level, const std::string&, const std::string& text) {
            if (level == engine::log::Level::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed; a
        // later log line would otherwise write into a dead vector.
        engine::log::setSink(nullptr);
        DataUtil::closeDB();
        std::filesystem::remove(path);
    }
    // For SQLITE_TRACE_STMT the last argument is the statement's SQL text. It is copied into a
    // string at once, because the pointer is not ours to keep after the callback.
    static int trace(unsigned, void* context, void*, void* sql) {
        static_cast<std::vector<std::string>*>(context)->push_back(static_cast<const char*>(sql));
        return 0;
    }
    // Has the signature of an sqlite3_exec row callback, where a return value other than 0 would
    // stop the query after the current row.
    static int countRows(void*, int, char**, char**) {
        ++rowsSeen;
        return 0;
    }
    std::filesystem::path path;
    std::vector<std::string> statements;
    std::vector<std::string> errors;
    // Static because the row callback has no fixture to reach. It keeps its value from one test to
    // the next, so a test sets it to 0 before each query it counts.
    static inline int rowsSeen = 0;
};

TEST_F(DataUtilTest, BuildsEveryStatementByPlainConcatenation) {
    DataUtil::createTable("UserData", "user text, MusicVolume integer, SoundVolume integer");
    statements.clear();
    struct Case {
        // A plain function pointer is enough, since none of the lambdas captures anything;
        // countRows is a static member and needs no object.
        void (*run)();
        const char* sql;
    };
    const Case cases[] = {
        {[] { DataUtil::insertData("UserData", "'player',50,50"); }, "insert into UserData values('player',50,50)"},
        {[] { DataUtil::insertData("UserData", "user, MusicVolume, SoundVolume", "'cat', 1, 2"); },
         "insert into UserData(user, MusicVolume, SoundVolume) values('cat', 1, 2)"},
        {[] { DataUtil::updateData("UserData", "MusicVolume", "30", "user", "'player'"); },
         "update UserData set MusicVolume=30 where user = 'player'"},
        {[] { DataUtil::deleteData("UserData", "user", "'cat'"); }, "delete from UserData where user = 'cat'"},
        {[] { DataUtil::getDataCount("UserData"); }, "select count(*) from UserData"},
        {[] { DataUtil::getDataInfo("UserData", countRows); }, "select * from UserData"},
        {[] { DataUtil::getDataInfo("UserData", "user", "'player'", countRows); },
         "select * from UserData where user='player'"},
    };
    for (const Case& c : cases) {
        statements.clear();
        c.run();
        // Exactly one statement means that none of these calls asks for the table's existence
        // first, unlike createTable and deleteTable. The assertion also guards the index on the
        // next line.
        ASSERT_EQ(statements.size(), 1u) << c.sql;
        EXPECT_EQ(statements[0], c.sql);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataUtilTest, CreateAndDropAskWhetherTheTableExistsFirst) {
    const std::string existsQuery = "select count(type) from sqlite_master where type='table' and name ='T'";
    DataUtil::createTable("T", "a integer");
    EXPECT_EQ(statements, (std::vector<std::string>{existsQuery, "create table T(a integer)"}));
    // The create statement ran last, yet sqlstr still holds the existence query, so it cannot be
    // read as the last statement executed.
    EXPECT_EQ(DataUtil::sqlstr, existsQuery);

    statements.clear();
    DataUtil::createTable("T", "a integer");
    EXPECT_EQ(statements, (std::vector<std::string>{existsQuery})) << "an existing table is not created again";

    statements.clear();
    DataUtil::deleteTable("T");
    EXPECT_EQ(statements, (std::vector<std::string>{existsQuery, "drop table T"}));
    EXPECT_FALSE(DataUtil::tableIsExist("T"));

    statements.clear();
    DataUtil::deleteTable("T");
    EXPECT_EQ(statements, (std::vector<std::string>{existsQuery}));
}

TEST_F(DataUtilTest, CountsAndSelectsRows) {
    DataUtil::createTable("UserData", "user text, MusicVolume integer, SoundVolume integer");
    EXPECT_EQ(DataUtil::getDataCount("UserData"), 0);
    DataUtil::insertData("UserData", "'player',50,50");
    DataUtil::insertData("UserData", "'other',10,10");
    EXPECT_EQ(DataUtil::getDataCount("UserData"), 2);
    rowsSeen = 0;
    DataUtil::getDataInfo("UserData", countRows);
    EXPECT_EQ(rowsSeen, 2);
    rowsSeen = 0;
    DataUtil::getDataInfo("UserData", "user", "'player'", countRows);
    EXPECT_EQ(rowsSeen, 1);
}

TEST_F(DataUtilTest, AFailedStatementIsLoggedWithItsCodeAndRecorded) {
    DataUtil::insertData("Missing", "1");
    EXPECT_EQ(DataUtil::result, SQLITE_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    // The 1 is the value of SQLITE_ERROR, and the text after "error message:" is SQLite's own.
    EXPECT_EQ(errors[0], "executeSQLOrder failed error number:1, error message:no such table: Missing");
    ASSERT_NE(DataUtil::errMsg, nullptr);

    DataUtil::executeSQLOrder("create table Fine(a integer)");
    EXPECT_EQ(DataUtil::result, SQLITE_OK);
    EXPECT_EQ(DataUtil::errMsg, nullptr) << "the old message is released before the next statement";
}

// The connection is closed here and again in TearDown, so this test also relies on closeDB
// accepting a second call.
TEST_F(DataUtilTest, WithoutADatabaseEveryStatementFailsAsMisuse) {
    DataUtil::closeDB();
    EXPECT_FALSE(DataUtil::tableIsExist("UserData"));
    DataUtil::updateData("UserData", "MusicVolume", "30", "user", "'player'");
    EXPECT_EQ(DataUtil::result, SQLITE_MISUSE);
    // Two calls have been made by now but only one line is logged: tableIsExist answers false
    // without a connection and reports nothing, while updateData goes through executeSQLOrder and
    // does.
    ASSERT_EQ(errors.size(), 1u);
    // Finding the prefix at position 0 is a starts-with test. It fixes the code, 21 for
    // SQLITE_MISUSE, and leaves the wording of the message open.
    EXPECT_EQ(errors[0].rfind("executeSQLOrder failed error number:21, error message:", 0), 0u);
    // The same 0 as for an empty table, so a caller cannot tell the two apart by the count.
    EXPECT_EQ(DataUtil::getDataCount("UserData"), 0);
    DataUtil::getDataInfo("UserData", countRows);  // nothing to do, nothing to crash
}

TEST_F(DataUtilTest, AnUnopenablePathIsLoggedAndLeavesNoConnection) {
    // SQLite creates a missing database file but not a missing folder, so the open has to fail.
    DataUtil::initDB((path.parent_path() / "no_such_folder_brakkmarch" / "x.sqlite").string());
    EXPECT_EQ(DataUtil::pDB, nullptr);
    EXPECT_NE(DataUtil::result, SQLITE_OK);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("open bd error the error number:", 0), 0u);
}

}  // namespace
