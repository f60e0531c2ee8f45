// The music and sound settings. They persist in a small SQLite database in the writable directory, in
// the row 'player' of the table "UserData"; each launch reads them back (the first one starts at 50/50).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sqlite3.h>

#include <engine/platform/FileUtils.h>
#include <engine/platform/Log.h>

#include "app/GameController.h"
#include "common/DataUtil.h"

namespace {

constexpr const char* TAG = "SETTINGS";
constexpr const char* SETTINGS_FILE = "settings.sqlite";
constexpr int DEFAULT_VOLUME = 50;

/// The row read back by loadSettings. DataUtil's select hands its rows over without a user pointer, so
/// the call-back writes here (main thread only, like all of DataUtil).
struct PlayerRow {
    bool found = false;
    int music = DEFAULT_VOLUME;
    int sound = DEFAULT_VOLUME;
};
PlayerRow readBack;

/// A stored volume, kept only when it is a number within 0..100.
void takeVolume(const char* text, int& volume) {
    if (!text) return;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && value >= 0 && value <= 100) volume = static_cast<int>(value);
}

int onPlayerRow(void*, int columnCount, char** values, char** names) {
    readBack.found = true;
    for (int i = 0; i < columnCount; ++i) {
        if (!names[i]) continue;
        if (std::strcmp(names[i], "MusicVolume") == 0) takeVolume(values[i], readBack.music);
        if (std::strcmp(names[i], "SoundVolume") == 0) takeVolume(values[i], readBack.sound);
    }
    return 0;
}

/// Opens the database and makes sure the table exists. False when the file cannot be used.
bool openSettings(const std::string& path) {
    DataUtil::initDB(path);
    if (!DataUtil::pDB) return false;
    DataUtil::createTable("UserData", "user text, MusicVolume integer, SoundVolume integer");
    return DataUtil::tableIsExist("UserData");
}

void storeVolume(const char* column, int volume) {
    char value[16];
    std::snprintf(value, sizeof value, "%d", volume);
    DataUtil::updateData("UserData", column, value, "user", "'player'");
}

}  // namespace

void GameController::updateMusicVolume(int volume) {
    // Changes the setting only; the running music is the caller's to turn down.
    setMusicVolume(volume);
    storeVolume("MusicVolume", getMusicVolume());
}

void GameController::updateSoundVolume(int volume) {
    setSoundVolume(volume);
    storeVolume("SoundVolume", getSoundVolume());
}

void GameController::loadSettings() {
    setMusicVolume(DEFAULT_VOLUME);
    setSoundVolume(DEFAULT_VOLUME);
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + SETTINGS_FILE;
    if (!openSettings(path)) {
        // A file that is not a database (or a damaged one) would refuse every later update too: it is moved
        // aside once and a fresh one takes its place. The player loses only the two sliders.
        const int code = DataUtil::result;
        bool reopened = false;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
            DataUtil::closeDB();
            const std::string aside = path + ".corrupt";
            std::error_code failed;
            std::filesystem::rename(path, aside, failed);
            engine::log::error(TAG, "settings database %s is damaged (%d); moved to %s", path.c_str(), code,
                               aside.c_str());
            reopened = !failed && openSettings(path);
        }
        if (!reopened) {
            DataUtil::closeDB();
            engine::log::error(TAG, "cannot use the settings database %s; volumes stay at 50", path.c_str());
            return;
        }
    }

    readBack = PlayerRow{};
    DataUtil::getDataInfo("UserData", "user", "'player'", onPlayerRow);
    if (!readBack.found) {
        DataUtil::insertData("UserData", "user, MusicVolume, SoundVolume", "'player', 50, 50");
        DataUtil::getDataInfo("UserData", "user", "'player'", onPlayerRow);
    }
    setMusicVolume(readBack.music);
    setSoundVolume(readBack.sound);
}
