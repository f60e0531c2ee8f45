/*
 * Checks how the engine finds, reads and places files, using temporary directories as the resource
 * root and as a place outside it. A name is looked up under the root and then along the search
 * paths in order, and a read returns either the bytes or nothing. Further tests cover when earlier
 * lookups are forgotten, absolute names, and the writable folder, which is taken from the
 * environment unless one is set. The file utilities are one object shared by the process, so the
 * fixture clears and restores them around each test, and changed environment variables are put
 * back too.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

// A packaged-asset root of its own, with the engine's file utilities pointed at it for one test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = files().getDefaultResourceRootPath();
        // Clears search paths and remembered lookups, both before and after a test, so that none
        // of them carries over to another root.
        files().purge();
        files().setDefaultResourceRootPath(m_root.str());
    }
    void TearDown() override {
        files().purge();
        files().setDefaultResourceRootPath(m_savedRoot);
    }
    static FileUtils& files() { return FileUtils::getInstance(); }
    std::optional<std::string> read(const std::string& name) { return files().getStringFromFile(name); }

    TempDirectory m_root;
    TempDirectory m_elsewhere;  // outside the root, reached through an absolute search path
    std::string m_savedRoot;
};

TEST_F(FileUtilsTest, RootComesFirstThenSearchPathsInTheOrderAdded) {
    m_root.write("everywhere.txt", "root");
    m_root.write("first/everywhere.txt", "first");
    m_root.write("second/everywhere.txt", "second");
    m_elsewhere.write("everywhere.txt", "elsewhere");
    m_root.write("first/inFirstAndSecond.txt", "first");
    m_root.write("second/inFirstAndSecond.txt", "second");
    m_root.write("second/inSecondOnly.txt", "second");
    m_root.write("second/nested/deep.txt", "second");
    m_elsewhere.write("inElsewhereOnly.txt", "elsewhere");
    files().addSearchPath("first");
    // Given with a slash at the end, unlike "first" above; both forms must lead to the same kind
    // of path.
    files().addSearchPath("second/");
    files().addSearchPath(m_elsewhere.str());

    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    // Each file holds the name of the directory it lies in, so the text that is read tells which
    // copy was chosen. "everywhere.txt" exists in all four places and the root wins;
    // "inFirstAndSecond.txt" goes to the path added first.
    const Case cases[] = {
        {"everywhere.txt", "root"},
        {"inFirstAndSecond.txt", "first"},
        {"inSecondOnly.txt", "second"},
        {"nested/deep.txt", "second"},
        {"inElsewhereOnly.txt", "elsewhere"},
        {"../first/inFirstAndSecond.txt", "first"},  // packaged names may climb out of a search path
        {"nowhere.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.name), c.expected);
        // The existence check has to agree with the read in every case, since callers may use one
        // to decide about the other.
        EXPECT_EQ(files().isFileExist(c.name), c.expected.has_value());
    }
    EXPECT_EQ(files().fullPathForFilename("inSecondOnly.txt"), m_root.str() + "/second/inSecondOnly.txt");
    EXPECT_EQ(files().fullPathForFilename("nowhere.txt"), "");
}

TEST_F(FileUtilsTest, SearchPathsAreReportedResolvedUnderTheRoot) {
    files().addSearchPath("res");
    files().addSearchPath("res/pic/");
    files().addSearchPath(m_elsewhere.str());
    // The second argument puts the path ahead of those already there, so "front" is reported first
    // although it was added last.
    files().addSearchPath("front", true);
    const std::vector<std::string> expected = {m_root.str() + "/front/", m_root.str() + "/res/",
                                               m_root.str() + "/res/pic/", m_elsewhere.str() + "/"};
    EXPECT_EQ(files().getSearchPaths(), expected);

    // A new root moves the relative paths with it.
    files().setDefaultResourceRootPath(m_elsewhere.str());
    // Paths are kept as they were given and joined to the root when asked for, so "front" follows
    // the new root without being added again.
    EXPECT_EQ(files().getSearchPaths().front(), m_elsewhere.str() + "/front/");
}

TEST_F(FileUtilsTest, ChangingThePathsForgetsEarlierLookups) {
    m_root.write("a/name.txt", "a");
    m_root.write("b/name.txt", "b");
    files().addSearchPath("a");
    files().addSearchPath("b");
    ASSERT_EQ(read("name.txt"), "a");

    // "b" is already in the list behind "a". The lookup just made found the copy in "a", and that
    // result must not be used again now that the order has changed.
    files().addSearchPath("b", true);
    EXPECT_EQ(read("name.txt"), "b");
    files().setSearchPaths({"a"});
    EXPECT_EQ(read("name.txt"), "a");
    files().purge();
    // purge() drops the search paths as well as the lookups, and there is no name.txt directly
    // under the root.
    EXPECT_EQ(read("name.txt"), std::nullopt);
    files().setSearchPaths({"b"});
    files().setDefaultResourceRootPath(m_elsewhere.str());
    // "b" now stands for a directory under the other root, where no such file has been written
    // yet.
    EXPECT_EQ(read("name.txt"), std::nullopt);

    // A miss is not remembered: a file that appears later is found.
    m_elsewhere.write("b/name.txt", "late");
    EXPECT_EQ(read("name.txt"), "late");
}

TEST_F(FileUtilsTest, WholeFileReadKeepsEveryByte) {
    std::string binary;
    // Runs through 0, 7, 14 up to 252 and then 3, and so on. As 7 and 256 have no common factor,
    // each of the 256 byte values turns up.
    for (int i = 0; i < 70000; ++i) binary += static_cast<char>(i * 7 % 256);  // NULs included, several read chunks
    m_root.write("data/stage1.ybd", binary);
    m_root.write("data/empty.ybd", "");
    files().addSearchPath("data");

    auto data = files().getDataFromFile("stage1.ybd");
    ASSERT_TRUE(data.has_value());
    // Built from the range of bytes and not from a pointer to characters, so the first NUL doesn't
    // end the comparison.
    EXPECT_EQ(std::string(data->begin(), data->end()), binary);
    EXPECT_EQ(files().getStringFromFile("stage1.ybd"), binary);

    auto empty = files().getDataFromFile("empty.ybd");
    ASSERT_TRUE(empty.has_value());  // present but empty is not missing
    EXPECT_TRUE(empty->empty());
}

TEST_F(FileUtilsTest, MissingDirectoriesAndUnreadableFilesReadAsNothing) {
    fs::create_directories(m_root.path() / "res" / "folder.png");
    std::string locked = m_root.write("res/locked.png", "secret");
    fs::permissions(locked, fs::perms::none);
    files().addSearchPath("res");

    EXPECT_FALSE(files().getDataFromFile("missing.png").has_value());
    EXPECT_FALSE(files().getDataFromFile("folder.png").has_value());  // a directory is not a file
    EXPECT_FALSE(files().isFileExist("folder.png"));
    // The permission bits don't hold back the superuser, so under such an account this check would
    // fail without any fault in the reading code.
    if (::geteuid() != 0) {  // root reads anything
        EXPECT_FALSE(files().getDataFromFile("locked.png").has_value());
    }
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAre) {
    std::string outside = m_elsewhere.write("save.txt", "saved");
    // Dropping the leading slash turns the absolute name into a relative one, so /a/save.txt gets
    // a twin at <root>/a/save.txt. Code that simply put the root in front of any name would read
    // "shadow".
    m_root.write(outside.substr(1), "shadow");  // the same name under the root must not be taken
    EXPECT_EQ(files().fullPathForFilename(outside), outside);
    EXPECT_EQ(read(outside), "saved");

    fs::remove(outside);  // absolute names are the game's own files and are looked at afresh each time
    // The name was found a moment ago, so a remembered result would still give the old path here.
    EXPECT_EQ(files().fullPathForFilename(outside), "");
}

// Restores an environment variable when the test ends.
class ScopedEnvironment {
public:
    // A null value means that the variable is to be unset for the time being, which is a different
    // case from setting it to an empty text.
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        // Copied into a string of its own, because the text that getenv points to may change with
        // the setenv below.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again and not left behind empty. Objects for
    // the same variable have to end in the reverse order of their making, which nested blocks see
    // to.
    ~ScopedEnvironment() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    // Just the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(FileUtilsTest, WritablePathDefaultsToTheUsersDataDirectoryAndIsCreated) {
    files().setWritablePath("");
    {
        // The joined path is a temporary that ends with this statement. That is enough, as setenv
        // makes its own copy.
        ScopedEnvironment dataHome("XDG_DATA_HOME", (m_elsewhere.str() + "/xdg").c_str());
        EXPECT_EQ(files().getWritablePath(), m_elsewhere.str() + "/xdg/brakkmarch/");
        EXPECT_TRUE(fs::is_directory(m_elsewhere.path() / "xdg" / "brakkmarch"));
    }
    {
        // Unset, or relative (which the XDG rules say to ignore): the home's .local/share.
        ScopedEnvironment home("HOME", m_elsewhere.str().c_str());
        // The cast gives both entries the type const char*, without which the loop's list has no
        // common type to deduce.
        for (const char* dataHome : {static_cast<const char*>(nullptr), "relative/data"}) {
            // Made anew in each round, so the variable is restored before the next value is tried.
            // The path is worked out from the environment on each request, so no reset is needed
            // between them.
            ScopedEnvironment xdg("XDG_DATA_HOME", dataHome);
            EXPECT_EQ(files().getWritablePath(), m_elsewhere.str() + "/.local/share/brakkmarch/");
        }
        EXPECT_TRUE(fs::is_directory(m_elsewhere.path() / ".local" / "share" / "brakkmarch"));
    }
}

TEST_F(FileUtilsTest, WritablePathOverrideEndsWithASlashAndIsCreatedWithItsParents) {
    files().setWritablePath(m_elsewhere.str() + "/saves/slot");
    EXPECT_EQ(files().getWritablePath(), m_elsewhere.str() + "/saves/slot/");
    EXPECT_TRUE(fs::is_directory(m_elsewhere.path() / "saves" / "slot"));

    // A slash that is already there isn't doubled, so callers can append a file name directly in
    // either case.
    files().setWritablePath(m_elsewhere.str() + "/other/");
    EXPECT_EQ(files().getWritablePath(), m_elsewhere.str() + "/other/");
    files().setWritablePath("");
}

TEST_F(FileUtilsTest, AWritablePathThatCannotTakeFilesIsToldApartWithTheReason) {
    const std::string file = m_elsewhere.write("taken", "x");
    struct Case {
        std::string path;
        bool usable;
        const char* reason;
    };
    // The folder in the first case doesn't exist and is made by the check. In the last one a file
    // stands where a parent folder would be needed, so creating it must fail, with a reason other
    // than that for the file itself.
    const Case cases[] = {
        {m_elsewhere.str() + "/new/slot", true, ""},
        {m_elsewhere.str(), true, ""},
        {file, false, "it is a file, not a folder"},
        {file + "/", false, "it is a file, not a folder"},
        {file + "/saves", false, "the folder cannot be created"},
    };
    for (const Case& c : cases) {
        files().setWritablePath(c.path);
        std::string why;
        EXPECT_EQ(files().canWriteToWritablePath(why), c.usable) << c.path;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix. The message may go on with details after the expected words.
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << c.path << ": " << why;
    }
    EXPECT_TRUE(fs::is_directory(m_elsewhere.path() / "new" / "slot"));
    // The two entries are the file "taken" and the folder "new". A trial file left in the
    // directory by the second case would make it three.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_elsewhere.path()), fs::directory_iterator()), 2)
        << "the write check leaves nothing behind";
    files().setWritablePath("");
}

}  // namespace
}  // namespace engine
