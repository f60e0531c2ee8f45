// The player's saved state over launches: first and second launch, the gesture purchase round trip,
// the write-through saves, and the repairs of a damaged store.

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <engine/platform/Clock.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/UserDefault.h>

#include "TableTestSupport.h"
#include "common/TimeUtils.h"

namespace {

using GestureRecognizer::GestureSymbolType;
using Library = std::vector<GestureSymbolType>;

// Lets a test create a controller with plain new. Neither tables nor screens are set up; launch()
// then runs the save part alone.
class SaveController : public GameController {
public:
    SaveController() = default;
};

// The controller is reference-counted, so the smart pointer gives back its reference instead of
// deleting the object.
struct Release {
    void operator()(GameController* game) const { game->release(); }
};
using Launch = std::unique_ptr<GameController, Release>;

/// Each test has its own writable folder; a "launch" is what start-up does with the save.
class SaveStateTest : public ::testing::Test {
protected:
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // folder is wiped first in case an earlier process with the same id left one. Dropping the
    // store at the end makes its next use open the file under the new path.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("brakkmarch_save_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::FileUtils::getInstance().setWritablePath(dir.string() + "/");
        engine::UserDefault::destroyInstance();
    }
    // The store is dropped while its folder still exists, and the path is reset so that later
    // tests do not write into a deleted folder.
    void TearDown() override {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance().setWritablePath("");
        std::filesystem::remove_all(dir);
    }
    // The order matters: readSaveFile() fills the library with the bought gestures, then the
    // built-in Spiral is appended, so it always comes last after a launch. The stored
    // GestureLibrarySize counts that built-in gesture too, which is why a save without purchases
    // holds 1.
    static Launch launch() {
        Launch game(new SaveController());
        game->readSaveFile();
        game->gestureLibrary.push_back(GestureRecognizer::Spiral);
        return game;
    }
    /// The process ends: the next launch reads the store from its file again.
    static void restart() { engine::UserDefault::destroyInstance(); }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

    std::filesystem::path dir;
    tabletest::LogLines log;
};

TEST_F(SaveStateTest, AFirstLaunchCreatesTheSaveWithItsStartingValues) {
    Launch game = launch();
    EXPECT_TRUE(game->firstPlay);
    EXPECT_EQ(game->getMoney(), 200000);
    EXPECT_EQ(game->getHighestScore(), 0);
    EXPECT_EQ(game->gestureLibrary, (Library{GestureRecognizer::Spiral}));

    EXPECT_TRUE(store().getBoolForKey("isExist"));
    // The default is the opposite of the expected value, so a missing key fails the check instead
    // of passing as false. The -1 defaults below do the same for keys expected to hold 0.
    EXPECT_FALSE(store().getBoolForKey("isObtain", true));
    EXPECT_EQ(store().getIntegerForKey("Money"), 200000) << "the coins shown are the coins stored";
    EXPECT_EQ(store().getIntegerForKey("day", -1), getDay());
    EXPECT_EQ(store().getIntegerForKey("GestureLibrarySize"), 1);
    for (const char* key : {"Highest", "fire", "shield", "blackHole", "Buff0", "Buff1", "Buff2", "Buff3"}) {
        EXPECT_EQ(store().getIntegerForKey(key, -1), 0) << key;
    }
}

TEST_F(SaveStateTest, ASecondLaunchAfterAFirstThatBoughtNothingHoldsTheCoinsTheFirstShowed) {
    // The temporary controller is released at the end of this statement, so nothing of the first
    // launch is left in memory when the store is reopened.
    const long shown = launch()->getMoney();
    restart();
    Launch game = launch();
    EXPECT_FALSE(game->firstPlay);
    EXPECT_EQ(game->getMoney(), shown);
    EXPECT_EQ(store().getIntegerForKey("Money"), shown);
    EXPECT_EQ(game->gestureLibrary, (Library{GestureRecognizer::Spiral}));
}

TEST_F(SaveStateTest, AFirstLaunchCutShortIsAFirstLaunchAgainAndWritesTheWholeSave) {
    // What older builds left when killed while writing the first launch's keys one by one.
    const std::vector<std::pair<const char*, int>> oldOrder = {
        {"isExist", 1}, {"day", 40}, {"isObtain", 0}, {"Money", 500}, {"Highest", 0}, {"fire", 0}, {"shield", 0},
        {"blackHole", 0}, {"Buff0", 0}, {"Buff1", 0}, {"Buff2", 0}, {"Buff3", 0}};
    // Each count is a point where writing stopped: after isExist, after isObtain, after Money, and
    // after all twelve keys. GestureLibrarySize is missing in each of them, and the starting 500
    // coins do not count as progress, so the launch begins anew with 200000.
    for (size_t kept : {size_t(1), size_t(3), size_t(4), oldOrder.size()}) {
        SCOPED_TRACE(std::to_string(kept) + " keys written");
        // The store of the previous round is dropped before its folder is wiped, so the new round
        // starts from an empty one.
        restart();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (size_t i = 0; i < kept; ++i) store().setIntegerForKey(oldOrder[i].first, oldOrder[i].second);
        // A key that is not part of the save must not make the store look like one with progress.
        store().setBoolForKey("isRepeat", false);
        restart();
        Launch game = launch();
        EXPECT_TRUE(game->firstPlay);
        EXPECT_EQ(game->getMoney(), 200000);
        EXPECT_EQ(store().getIntegerForKey("Money"), 200000);
        EXPECT_EQ(store().getIntegerForKey("GestureLibrarySize"), 1);
        EXPECT_EQ(store().getIntegerForKey("day", -1), getDay());
    }
    EXPECT_FALSE(log.errors.empty()) << "the repair is logged";
}

TEST_F(SaveStateTest, TheFirstSaveOfTheFirstLaunchStoresTheCoinsInMemory) {
    // 200000 - 1000 = 199000 is expected after the restart. The result would differ if the first
    // launch had shown one amount and stored another.
    launch()->updateMoney(-1000);
    restart();
    EXPECT_EQ(launch()->getMoney(), 199000);
}

TEST_F(SaveStateTest, ABoughtGestureComesBackBeforeTheBuiltInOne) {
    {
        Launch game = launch();
        // What the shop does: append in memory, then save.
        game->gestureLibrary.push_back(GestureRecognizer::Omega);
        game->saveGesture(GestureRecognizer::Omega);
        // The slot is the stored size minus one, since the built-in gesture is counted but has no
        // key: size 1 gives Gesture0, and the size then becomes 2.
        EXPECT_EQ(store().getIntegerForKey("Gesture0"), 14);
        EXPECT_EQ(store().getIntegerForKey("GestureLibrarySize"), 2);
    }
    restart();
    {
        Launch game = launch();
        EXPECT_EQ(game->gestureLibrary, (Library{GestureRecognizer::Omega, GestureRecognizer::Spiral}));
        // Saved without the append in memory: the slot comes from the stored size, so size 2 gives
        // Gesture1 and the next launch reads Thunder after Omega.
        game->saveGesture(GestureRecognizer::Thunder);
    }
    restart();
    EXPECT_EQ(launch()->gestureLibrary,
              (Library{GestureRecognizer::Omega, GestureRecognizer::Thunder, GestureRecognizer::Spiral}));
}

TEST_F(SaveStateTest, EveryUpdateIsWrittenThroughAndSurvivesARestart) {
    {
        // The inner block releases this controller before the restart, so the values checked
        // further down can only come from the file.
        Launch game = launch();
        game->updateMoney(-150);
        EXPECT_EQ(game->getMoney(), 199850);
        EXPECT_TRUE(game->updateHighest(320));
        EXPECT_FALSE(game->updateHighest(320)) << "an equal score is no new best";
        EXPECT_FALSE(game->updateHighest(100));
        game->updateProp(1, 2, 3);
        game->setBuff(BUFF_SLOW_FALL, 5);
    }
    restart();
    Launch game = launch();
    EXPECT_EQ(game->getMoney(), 199850);
    EXPECT_EQ(game->getHighestScore(), 320);
    EXPECT_EQ(game->getFire(), 1);
    EXPECT_EQ(game->getShield(), 2);
    EXPECT_EQ(game->getBlackHole(), 3);
    EXPECT_EQ(game->buff[BUFF_SLOW_FALL], 5);
    // The buff constant is also the number in the key: BUFF_SLOW_FALL is stored as Buff2.
    EXPECT_EQ(store().getIntegerForKey("Buff2"), 5);
    EXPECT_EQ(game->buff[BUFF_GOLD], 0);
}

TEST_F(SaveStateTest, AnEqualScoreStoresNothing) {
    Launch game = launch();
    // The controller still holds 0 as its best score. If an equal score were written, it would
    // replace this 77 with 0.
    store().setIntegerForKey("Highest", 77);  // changed behind the controller's back
    EXPECT_FALSE(game->updateHighest(0));
    EXPECT_EQ(store().getIntegerForKey("Highest"), 77);
}

TEST_F(SaveStateTest, CoinsSaturateInsteadOfWrapping) {
    Launch game = launch();
    // INT32_MAX - 1 + 10 would pass the upper limit, so the amount stops at INT32_MAX.
    game->setMoney(INT32_MAX - 1);
    game->updateMoney(10);
    EXPECT_EQ(game->getMoney(), INT32_MAX);
    // 2147483647 - 4294967296 = -2147483649, one below INT32_MIN, so the lower limit is reached as
    // well. Cut to 32 bits, the amount taken away would be 0 and the coins would not change, so
    // the sum has to be formed in a wider type.
    game->updateMoney(-4294967296L);
    EXPECT_EQ(game->getMoney(), INT32_MIN);
}

TEST_F(SaveStateTest, TheFirstLoginOfADayIsToldOnce) {
    // The time zone is fixed so that the day number does not depend on the machine running the
    // test; tzset() makes the C library take up the change.
    setenv("TZ", "UTC", 1);
    tzset();
    // The clock starts at midnight UTC on the first day of a year and is installed before the
    // launch, so the first launch already stores its day from it. One day is 86400 seconds; the
    // expected stored value of 1 after that step shows that days count from 0.
    engine::clock::ManualClock clock({1767225600, 0});
    clock.install();
    Launch game = launch();
    EXPECT_FALSE(game->isFirstLoginDay()) << "the first launch stored today";
    clock.advance(86400);
    // The call both answers and stores the new day, which is why the same question two lines later
    // gets false.
    EXPECT_TRUE(game->isFirstLoginDay());
    EXPECT_EQ(store().getIntegerForKey("day"), 1);
    EXPECT_FALSE(game->isFirstLoginDay());
    clock.uninstall();
    unsetenv("TZ");
    tzset();
}

TEST_F(SaveStateTest, ADamagedStoreIsRepairedAsItIsRead) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> stored;
        Library library;
        long money;
        int fire;
        int buffGold;
    };
    using G = GestureSymbolType;
    // GestureLibrarySize is present in each row, so none of them passes for a first launch cut
    // short. A size of 6 means five bought slots: of 9, 14, 17, -1 and 16 only 14 (Omega) and 16
    // (Beta) lie within 10 to 16, and Spiral follows them. Negative coins and counts become 0, a
    // missing Money reads as 0, and a bad size costs only the gestures: fire 4 and Buff1 2 are
    // still read.
    const Case cases[] = {
        {"size 0", {{"GestureLibrarySize", 0}, {"Money", 40}}, {G::Spiral}, 40, 0, 0},
        {"negative size", {{"GestureLibrarySize", -5}}, {G::Spiral}, 0, 0, 0},
        {"gestures outside 10 to 16",
         {{"GestureLibrarySize", 6}, {"Gesture0", 9}, {"Gesture1", 14}, {"Gesture2", 17}, {"Gesture3", -1}, {"Gesture4", 16}},
         {G::Omega, G::Beta, G::Spiral}, 0, 0, 0},
        {"negative coins and counts", {{"GestureLibrarySize", 1}, {"Money", -100}, {"fire", -1}, {"Buff1", -3}},
         {G::Spiral}, 0, 0, 0},
        {"an absurd size", {{"GestureLibrarySize", 2000000000}, {"fire", 4}, {"Buff1", 2}}, {G::Spiral}, 0, 4, 2},
    };
    for (const Case& c : cases) {
        restart();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store().setBoolForKey("isExist", true);
        for (const auto& [key, value] : c.stored) store().setIntegerForKey(key, value);
        // Reopening the store makes the launch read the damaged values from the file, not from the
        // instance that wrote them.
        restart();
        Launch game = launch();
        EXPECT_FALSE(game->firstPlay) << c.what;
        EXPECT_EQ(game->gestureLibrary, c.library) << c.what;
        EXPECT_EQ(game->getMoney(), c.money) << c.what;
        EXPECT_EQ(game->getFire(), c.fire) << c.what;
        EXPECT_EQ(game->buff[BUFF_GOLD], c.buffGold) << c.what;
    }
    EXPECT_FALSE(log.errors.empty()) << "every repair is logged";

    // A store that lacks first-launch keys but holds progress is the player's: read, never started anew.
    restart();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store().setBoolForKey("isExist", true);
    // Compare the launch cut short with 500 coins: there the amount was a starting value and the
    // save was begun again, while 7300 is taken as progress and kept.
    store().setIntegerForKey("Money", 7300);
    restart();
    Launch game = launch();
    EXPECT_FALSE(game->firstPlay);
    EXPECT_EQ(game->getMoney(), 7300);
}

TEST_F(SaveStateTest, ABuyAfterALibrarySizeOfZeroNeverWritesIndexMinusOne) {
    store().setBoolForKey("isExist", true);
    store().setIntegerForKey("GestureLibrarySize", 0);
    restart();
    // Reading repairs the size from 0 to 1 before the purchase is saved, so the slot is 1 - 1 = 0.
    // With the stored 0 left alone it would be -1.
    launch()->saveGesture(GestureRecognizer::Phi);
    EXPECT_EQ(store().getIntegerForKey("Gesture0"), 15);
    // -7 is the default passed in, so getting it back means the key was never written.
    EXPECT_EQ(store().getIntegerForKey("Gesture-1", -7), -7);
    EXPECT_EQ(store().getIntegerForKey("GestureLibrarySize"), 2);
    restart();
    EXPECT_EQ(launch()->gestureLibrary, (Library{GestureRecognizer::Phi, GestureRecognizer::Spiral}));
}

}  // namespace
