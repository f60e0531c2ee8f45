/*
 * Turns a key into the text to show, trying the loaded catalogue, then the built-in English one,
 * then the key itself. setLanguage, or the first get, runs load, which replaces the catalogue and
 * clears the reported keys. A reference from get may point into that shared state, so use it
 * before the next load or reset.
 */
#include "text/GameTexts.h"

#include <engine/platform/FileUtils.h>
#include <engine/platform/Log.h>

#include "text/BuiltInCatalogue.h"

namespace text {

namespace {

constexpr const char* TAG = "TEXT";

std::string catalogueFile(Language language) { return std::string("lang/") + languageCode(language) + ".po"; }

}  // namespace

GameTexts& GameTexts::getInstance() {
    static GameTexts instance;
    return instance;
}

GameTexts::GameTexts() : m_catalogue(builtIn()) {}

const TextCatalogue& GameTexts::builtIn() {
    static const TextCatalogue catalogue = [] {
        std::string error;
        std::optional<TextCatalogue> parsed = TextCatalogue::parse(builtInEnglishCatalogue(), error);
        // The build checks this file; a damaged copy here is a broken build, still shown as keys.
        if (!parsed) engine::log::error(TAG, "the built-in English catalogue is damaged: %s", error.c_str());
        return parsed ? std::move(*parsed) : TextCatalogue();
    }();
    return catalogue;
}

void GameTexts::load(Language language) {
    const std::string file = catalogueFile(language);
    std::optional<std::string> contents = engine::FileUtils::getInstance().getStringFromFile(file);
    std::string error;
    std::optional<TextCatalogue> parsed;
    if (!contents) {
        error = "the file is missing";
    } else {
        parsed = TextCatalogue::parse(*contents, error);
    }
    // Set whether or not the parse succeeded, so a bad file also counts as loaded and later get
    // calls do not read it again.
    m_language = language;
    m_loaded = true;
    m_reportedKeys.clear();
    if (parsed) {
        m_catalogue = std::move(*parsed);
        m_usesBuiltIn = false;
        return;
    }
    engine::log::error(TAG, "cannot use the catalogue %s (%s); showing the built-in English texts", file.c_str(),
                       error.c_str());
    // A copy, since get still needs builtIn() whole as its fallback.
    m_catalogue = builtIn();
    m_usesBuiltIn = true;
}

void GameTexts::setLanguage(Language language) {
    // m_language starts as ENGLISH, so without the m_loaded test a first call for English would
    // return before its file was read.
    if (m_loaded && language == m_language) return;
    load(language);
    engine::log::debug(TAG, "the game speaks %s", languageCode(language));
}

const std::string& GameTexts::get(const std::string& key) {
    if (!m_loaded) load(m_language);
    // An empty translation counts as missing and falls through to the English text.
    if (const std::string* text = m_catalogue.find(key); text && !text->empty()) return *text;
    const std::string* fallback = builtIn().find(key);
    const bool firstTime = m_reportedKeys.insert(key).second;
    if (firstTime) {
        engine::log::error(TAG, "no %s text for \"%s\"; showing %s", languageCode(m_language), key.c_str(),
                           fallback && !fallback->empty() ? "the English one" : "its key");
    }
    if (fallback && !fallback->empty()) return *fallback;
    // Returns the set's own copy, because `key` may be a temporary of the caller; later inserts
    // into a std::set do not move it.
    return *m_reportedKeys.find(key);
}

void GameTexts::reset() {
    m_language = Language::ENGLISH;
    m_loaded = false;
    m_usesBuiltIn = false;
    m_catalogue = builtIn();
    m_reportedKeys.clear();
}

const std::string& tr(const std::string& key) { return GameTexts::getInstance().get(key); }

std::string trNumber(const std::string& key, long long number) { return fillNumber(tr(key), number); }

std::string fillNumber(const std::string& format, long long number) {
    // Filled in by hand rather than by printf: a translation is data, and data never formats.
    std::string text;
    bool filled = false;
    // With number 5, "%d of %d, 100%%" becomes "5 of %d, 100%". A "%" at the very end has no next
    // character to test and is copied as it is.
    for (size_t i = 0; i < format.size(); ++i) {
        const bool conversion = format[i] == '%' && i + 1 < format.size();
        if (conversion && format[i + 1] == '%') {
            text += '%';
            ++i;
        } else if (conversion && format[i + 1] == 'd' && !filled) {
            text += std::to_string(number);
            filled = true;
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

std::string itemTextKey(int itemID, const char* field) { return "item." + std::to_string(itemID) + "." + field; }

}  // namespace text
