#include "text/GameLanguage.h"

#include <cstring>
#include <utility>

#include <engine/base/Director.h>
#include <engine/platform/Log.h>
#include <engine/render/Texture2D.h>
#include <engine/scene/Scene.h>
#include <engine/ui/LayoutReader.h>

#include "common/DataUtil.h"
#include "text/GameTexts.h"
#include "text/SceneTexts.h"

namespace text {

namespace {

constexpr const char* TAG = "TEXT";
// The player's choice lives beside the volumes in the settings database, in a table of its own so
// that a database of an older game keeps its volumes as they are.
constexpr const char* LANGUAGE_TABLE = "Language";

std::optional<Language>& forced() {
    static std::optional<Language> language;
    return language;
}

PlayerLanguageListener& listener() {
    static PlayerLanguageListener heard;
    return heard;
}

void tellListener(std::optional<Language> saved) {
    if (listener()) listener()(saved);
}

/// The row read back by savedLanguage (DataUtil's select hands rows over without a user pointer).
std::optional<Language> readBack;

int onLanguageRow(void*, int columnCount, char** values, char** names) {
    for (int i = 0; i < columnCount; ++i) {
        if (names[i] && values[i] && std::strcmp(names[i], "Lang") == 0) readBack = parseLanguageCode(values[i]);
    }
    return 0;
}

bool languageTableReady() {
    if (!DataUtil::pDB) return false;
    DataUtil::createTable(LANGUAGE_TABLE, "user text, Lang text");
    return DataUtil::tableIsExist(LANGUAGE_TABLE);
}

std::optional<Language> savedLanguage() {
    readBack.reset();
    if (!languageTableReady()) return std::nullopt;
    // A value other than "en" or "zh" (a damaged row) reads as no choice.
    DataUtil::getDataInfo(LANGUAGE_TABLE, "user", "'player'", onLanguageRow);
    return readBack;
}

void saveLanguage(Language language) {
    if (!languageTableReady()) {
        engine::log::error(TAG, "the settings database is not open; the language is not saved");
        return;
    }
    // Only the two codes the program writes itself reach the statement.
    const std::string value = std::string("'") + languageCode(language) + "'";
    DataUtil::deleteData(LANGUAGE_TABLE, "user", "'player'");
    DataUtil::insertData(LANGUAGE_TABLE, "user, Lang", "'player', " + value);
}

}  // namespace

void setForcedLanguage(std::optional<Language> language) { forced() = language; }

void applyLanguage(Language language) {
    engine::ui::LayoutReader::setTextLookup([](const std::string& key) { return tr(key); });
    GameTexts::getInstance().setLanguage(language);
    engine::TextureCache::getInstance().switchLocalizedFolder(language == Language::CHINESE ? "lang/zh" : "");
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) showTextsAnew(scene);
}

void setPlayerLanguageListener(PlayerLanguageListener heard) { listener() = std::move(heard); }

void startLanguage() {
    const std::optional<Language> saved = savedLanguage();
    tellListener(saved);
    const Language language = chooseLanguage(forced(), saved, systemLocale());
    engine::log::debug(TAG, "language %s (forced %s, system locale \"%s\")", languageCode(language),
                       forced() ? languageCode(*forced()) : "no", systemLocale().c_str());
    applyLanguage(language);
}

void choosePlayerLanguage(Language language) {
    saveLanguage(language);
    // What the database holds now, whatever became of the write.
    tellListener(savedLanguage());
    applyLanguage(language);
}

void resetLanguage() {
    forced().reset();
    GameTexts::getInstance().reset();
    engine::ui::LayoutReader::setTextLookup(nullptr);
    engine::TextureCache::getInstance().switchLocalizedFolder("");
}

}  // namespace text
