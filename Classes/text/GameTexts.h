#pragma once
// GameTexts: the texts the player reads, in the language the game speaks now. Every place that shows
// a text asks here by its key (`tr(key)`); the catalogues are "lang/en.po" and
// "lang/zh.po" in the packaged resources (res/lang/ in the source tree).
//
// Failures never leave a label empty: a catalogue file that is missing or damaged is replaced, as a
// whole, by the built-in English catalogue (compiled in from res/lang/en.po) with one log line; a key
// the catalogue lacks shows the built-in English text, or the key itself, each logged once.
//
// Main thread only, like the scene it fills.

#include <functional>
#include <set>
#include <string>

#include "text/LanguageChoice.h"
#include "text/TextCatalogue.h"

namespace text {

class GameTexts {
public:
    static GameTexts& getInstance();

    /// Loads the catalogue of `language` through the search paths. The same language again reloads
    /// nothing.
    void setLanguage(Language language);
    Language getLanguage() const { return m_language; }
    /// Whether the catalogue shown is the built-in one, because the file was missing or damaged.
    bool usesBuiltIn() const { return m_usesBuiltIn; }

    /// The text for `key` in the current language; never empty for a key of the catalogues.
    const std::string& get(const std::string& key);

    /// The English catalogue compiled into the game.
    static const TextCatalogue& builtIn();
    /// Forgets the language and the catalogue (tests that launch the game again in one process).
    void reset();

private:
    GameTexts();
    void load(Language language);

    Language m_language = Language::ENGLISH;
    bool m_loaded = false;
    bool m_usesBuiltIn = false;
    TextCatalogue m_catalogue;
    std::set<std::string, std::less<>> m_reportedKeys;  ///< missing keys already logged, shown as themselves
};

/// GameTexts::getInstance().get(key).
const std::string& tr(const std::string& key);
/// The text of `key` with its "%d" showing `number` ("Coin bonus level %d: ..."): the first "%d" is
/// filled in, "%%" shows "%", anything else is shown as it stands.
std::string trNumber(const std::string& key, long long number);
/// The same for any text: the first "%d" of `format` becomes `number`, "%%" a percent sign.
std::string fillNumber(const std::string& format, long long number);
/// The key of an item table text: "item.<itemID>.<field>" for the fields "name", "describtion" and
/// "itemDes". The table keeps its own (Chinese) bytes; the catalogues hold the texts by record.
std::string itemTextKey(int itemID, const char* field);

}  // namespace text
