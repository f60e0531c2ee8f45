#pragma once
// Which language the game speaks. The player's own choice in the settings wins, then the language of
// the system; a system that speaks neither English nor Chinese gets English. `--lang` (and a test's
// launch) overrides all of them for one run without touching the saved choice.
//
// The system's language reaches the game as a locale name fed by the host before launch:
//  - the desktop: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as POSIX reads
//    them for messages ("zh_CN.UTF-8", "en_GB", "C");
//  - Android: the Java host passes the device's language tag ("zh-Hans-CN", "en-US");
//  - the browser: the page passes navigator.language ("zh-CN", "en").

#include <optional>
#include <string>
#include <string_view>

namespace text {

enum class Language { ENGLISH, CHINESE };

/// "en" or "zh", as the catalogue files, `--lang`, the saved setting and the remote state name them.
const char* languageCode(Language language);
/// The language of "en" or "zh"; nothing for any other text.
std::optional<Language> parseLanguageCode(std::string_view code);
/// The language a locale name or language tag asks for: Chinese for "zh..." in any script or region,
/// English for "en...", nothing for any other ("C", "POSIX", "fr_FR", "").
std::optional<Language> languageOfLocale(std::string_view locale);
/// The desktop's locale for messages from the values of LC_ALL, LC_MESSAGES and LANG (null = unset).
std::string desktopLocale(const char* lcAll, const char* lcMessages, const char* lang);

/// The host tells the game the system's locale (before launch, or again when the system's changes).
void setSystemLocale(std::string locale);
const std::string& systemLocale();

/// The language to show: `forced` (the command line) first, then `saved` (the player's choice), then
/// the system's locale, else English.
Language chooseLanguage(std::optional<Language> forced, std::optional<Language> saved, std::string_view locale);

}  // namespace text
