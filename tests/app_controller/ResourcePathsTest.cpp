/*
 * Checks how file names and search paths are put together: `getFilePath` appends the ending for a
 * suffix kind, and `setResourcePath` fills the file lookup with an ordered list of folders. The
 * fixture builds a small resource tree in a temporary folder and makes it the default root of the
 * shared `FileUtils`, so lookups go through the search order under test. As that object is shared,
 * it is purged before and after each fixture test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <engine/platform/FileUtils.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"

namespace fs = std::filesystem;

TEST(ResourcePathsTest, EverySuffixKindCompletesTheName) {
    // The last three rows pin the fallback: 0, 12 and -1 leave the name as it is, so "a" stays "a"
    // without a trailing dot.
    const struct { int suffix; const char* expected; } cases[] = {
        {SUFFIX_PNG, "a.png"}, {SUFFIX_JPG, "a.jpg"},       {SUFFIX_ANU, "a.anu"},
        {SUFFIX_JSON, "a.json"}, {SUFFIX_YBD, "a.ybd"},     {SUFFIX_WAV, "a.wav"},
        {SUFFIX_MP3, "a.mp3"}, {SUFFIX_PLIST, "a.plist"},   {SUFFIX_TMX, "a.tmx"},
        {SUFFIX_ANIMATION, "a.skel.json"}, {SUFFIX_LAYOUT, "a.layout.json"},
        {0, "a"}, {12, "a"}, {-1, "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(getFilePath("a", c.suffix), c.expected) << "suffix " << c.suffix;
}

TEST(ResourcePathsTest, AnimationTableHoldsBothGroupsInOrder) {
    EXPECT_STREQ(ANIMATION_NAMES[0], "feiting");
    EXPECT_STREQ(ANIMATION_NAMES[21], "hongquanzhuan");
    EXPECT_STREQ(ANIMATION_NAMES[ANIMATION_GROUP_B_START], "fanghuzhao");
    EXPECT_STREQ(ANIMATION_NAMES[32], "jinbizhua_xiao");
}

namespace {
class ResourceRoot : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("brakkmarch-paths-" + std::to_string(::getpid()));
        fs::create_directories(root / "res/pic");
        engine::FileUtils::getInstance().purge();
        engine::FileUtils::getInstance().setDefaultResourceRootPath(root.string());
    }
    void TearDown() override {
        engine::FileUtils::getInstance().purge();
        fs::remove_all(root);
    }
    void write(const fs::path& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    fs::path root;
};

/// A controller that has not run its initialisation, so only what a test calls happens.
struct BareController : GameController {};
}  // namespace

TEST_F(ResourceRoot, SearchPathsKeepTheDesignedOrderAfterTheDefaultRoot) {
    write("res/both.txt", "res");
    write("res/pic/both.txt", "pic");
    write("res/pic/only-pic.txt", "pic");
    write("top.txt", "root");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    BareController controller;
    controller.setResourcePath();

    const auto& paths = files.getSearchPaths();
    // The list holds 57 paths and ends with the folder of the animation at index 32 of
    // `ANIMATION_NAMES`, so a change to that table can shift both checks.
    ASSERT_EQ(paths.size(), 24u + 33u);
    EXPECT_NE(paths.front().find("res"), std::string::npos);
    EXPECT_NE(paths.back().find("res/armature/jinbizhua_xiao"), std::string::npos);

    EXPECT_EQ(*files.getStringFromFile("both.txt"), "res");          // "res" comes before "res/pic"
    EXPECT_EQ(*files.getStringFromFile("only-pic.txt"), "pic");
    EXPECT_EQ(*files.getStringFromFile("top.txt"), "root");          // the default root is searched first
    EXPECT_FALSE(files.getStringFromFile("nowhere.txt").has_value());
}
