/*
 * Picks the game's language from a forced one, a saved one or a locale string, in that order. The
 * host's locale is kept in one process-wide string, empty until setSystemLocale is called.
 */
#include "text/LanguageChoice.h"

#include <cctype>

namespace text {

namespace {

std::string& storedSystemLocale() {
    static std::string locale;
    return locale;
}

}  // namespace

const char* languageCode(Language language) { return language == Language::CHINESE ? "zh" : "en"; }

std::optional<Language> parseLanguageCode(std::string_view code) {
    if (code == "en") return Language::ENGLISH;
    if (code == "zh") return Language::CHINESE;
    return std::nullopt;
}

std::optional<Language> languageOfLocale(std::string_view locale) {
    // The language is the first part, before the region, script, encoding or modifier.
    const size_t end = locale.find_first_of("_-.@");
    // "zh_CN.UTF-8" is cut to "zh"; without a separator, end is npos and the whole string is
    // taken.
    std::string language(locale.substr(0, end));
    // The cast matters: std::tolower is undefined for a negative char.
    for (char& c : language) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (language == "zh") return Language::CHINESE;
    if (language == "en") return Language::ENGLISH;
    return std::nullopt;
}

std::string desktopLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        // A variable set to an empty string counts as unset, so the next one decides.
        if (value && *value) return value;
    }
    return std::string();
}

void setSystemLocale(std::string locale) { storedSystemLocale() = std::move(locale); }

const std::string& systemLocale() { return storedSystemLocale(); }

Language chooseLanguage(std::optional<Language> forced, std::optional<Language> saved, std::string_view locale) {
    if (forced) return *forced;
    if (saved) return *saved;
    // A locale such as "fr_FR", or an empty one, ends in English.
    return languageOfLocale(locale).value_or(Language::ENGLISH);
}

}  // namespace text
