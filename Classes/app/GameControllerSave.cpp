// The player's saved state: coins, best score, props, buff levels and the gesture library, kept in the
// engine's key-value store and written through on every change.
//
// A damaged store is repaired as it is read, never passed on: a library size below 1 counts as 1,
// gestures that cannot be in the library are dropped, and negative coins, props or buff levels read as 0.
// The first launch writes all its keys in one transaction, so a launch killed while it writes leaves
// either no save or a whole one; a part of one that older builds left is a first launch again.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include <engine/platform/Log.h>
#include <engine/platform/UserDefault.h>

#include "app/GameController.h"
#include "app/GameTexts.h"
#include "app/SaveRules.h"
#include "common/TimeUtils.h"
#include "text/GameTexts.h"

namespace {

constexpr const char* TAG = "SAVE";
/// Far more entries than the shop can ever sell; a larger stored size is damage, not purchases.
constexpr int MAX_STORED_GESTURES = 1024;

std::string indexedKey(const char* format, int index) {
    char key[32];
    std::snprintf(key, sizeof key, format, index);
    return key;
}

/// A stored count that cannot be negative; damage reads as 0.
int readCount(engine::UserDefault& store, const std::string& key) {
    const int value = store.getIntegerForKey(key);
    if (value >= 0) return value;
    engine::log::error(TAG, "stored \"%s\" is %d; read as 0", key.c_str(), value);
    return 0;
}

/// "GestureLibrarySize" counts the built-in gesture, so it is at least 1 once a save exists.
int readLibrarySize(engine::UserDefault& store) {
    const int size = store.getIntegerForKey("GestureLibrarySize");
    if (size >= 1) return size;
    engine::log::error(TAG, "stored \"GestureLibrarySize\" is %d; treated as 1", size);
    return 1;
}

bool isLibraryGesture(int symbol) {
    return symbol >= GestureRecognizer::Spiral && symbol <= GestureRecognizer::Beta;
}

}  // namespace

void GameController::readSaveFile() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    progressKept = store.isPersistent();
    bool saved = store.getBoolForKey("isExist");
    if (saved && saverules::isCutShortFirstLaunch(store.getAllValues())) {
        engine::log::error(TAG, "the saved game is a first launch that was cut short; this launch is the first again");
        saved = false;
    }
    if (saved) {
        firstPlay = false;
        setMoney(readCount(store, "Money"));
        setHighestScore(store.getIntegerForKey("Highest"));
        setFire(readCount(store, "fire"));
        setShield(readCount(store, "shield"));
        setBlackHole(readCount(store, "blackHole"));
        for (int i = 0; i < 4; ++i) buff[i] = readCount(store, indexedKey("Buff%d", i));

        int stored = readLibrarySize(store) - 1;  // the built-in gesture has no key
        if (stored > MAX_STORED_GESTURES) {
            engine::log::error(TAG, "stored \"GestureLibrarySize\" is %d; only the first %d entries are read",
                               stored + 1, MAX_STORED_GESTURES);
            stored = MAX_STORED_GESTURES;
        }
        for (int j = 0; j < stored; ++j) {
            const std::string key = indexedKey("Gesture%d", j);
            const int symbol = store.getIntegerForKey(key);
            if (!isLibraryGesture(symbol)) {
                engine::log::error(TAG, "stored \"%s\" is %d, not a library gesture (10 to 16); dropped", key.c_str(),
                                   symbol);
                continue;
            }
            gestureLibrary.push_back(static_cast<GestureRecognizer::GestureSymbolType>(symbol));
        }
        return;
    }

    // First launch: what it shows is what it stores, at once and whole.
    firstPlay = true;
    setMoney(saverules::FIRST_LAUNCH_MONEY);
    setHighestScore(0);
    setFire(0);
    setShield(0);
    setBlackHole(0);
    for (int& level : buff) level = 0;
    store.setIntegersForKeys(saverules::firstLaunchValues(getDay()));
    store.flush();
}

void GameController::warnIfProgressIsLost() {
    if (progressKept || toldProgressIsLost) return;
    toldProgressIsLost = true;
    showTips(text::tr(texts::PROGRESS_LOST), nullptr, nullptr, nullptr);
}

void GameController::saveMoney() { engine::UserDefault::getInstance().setIntegerForKey("Money", money); }

void GameController::updateMoney(long delta) {
    // Saturate rather than wrap: a wrapped sum would turn a fortune into a debt.
    const long long sum = static_cast<long long>(getMoney()) + delta;
    setMoney(static_cast<long>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)));
    saveMoney();
}

void GameController::saveHighestScore() {
    engine::UserDefault::getInstance().setIntegerForKey("Highest", highestScore);
}

bool GameController::updateHighest(long score) {
    // The store keeps 32 bits: a best beyond them is kept as the largest it can hold, not wrapped.
    score = static_cast<long>(std::clamp<long long>(score, INT32_MIN, INT32_MAX));
    if (getHighestScore() >= score) return false;
    setHighestScore(score);
    saveHighestScore();
    return true;
}

void GameController::saveProp() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setIntegerForKey("fire", getFire());
    store.setIntegerForKey("shield", getShield());
    store.setIntegerForKey("blackHole", getBlackHole());
}

void GameController::updateProp(int fireCount, int shieldCount, int blackHoleCount) {
    setFire(fireCount);
    setShield(shieldCount);
    setBlackHole(blackHoleCount);
    saveProp();
}

void GameController::saveBuff(BuffIndex index) {
    if (index < 0 || index > 3) return;
    engine::UserDefault::getInstance().setIntegerForKey(indexedKey("Buff%d", index), buff[index]);
}

void GameController::setBuff(int index, int value) {
    if (index < 0 || index > 3) {
        engine::log::error(TAG, "setBuff: there is no buff slot %d", index);
        return;
    }
    buff[index] = value;
    saveBuff(static_cast<BuffIndex>(index));
}

void GameController::saveGesture(GestureRecognizer::GestureSymbolType symbol) {
    // The in-memory library is the caller's to extend; only the store is written here.
    engine::UserDefault& store = engine::UserDefault::getInstance();
    const int size = readLibrarySize(store);
    store.setIntegerForKey(indexedKey("Gesture%d", size - 1), symbol);
    store.setIntegerForKey("GestureLibrarySize", size + 1);
}

bool GameController::isFirstLoginDay() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    const int today = getDay();
    if (store.getIntegerForKey("day") == today) return false;
    store.setIntegerForKey("day", today);
    return true;
}
