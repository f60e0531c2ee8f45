// Which language the game speaks: the locale names of the desktop, Android and the browser, the order
// of LC_ALL, LC_MESSAGES and LANG, and the command line over the saved choice over the system's.

#include <gtest/gtest.h>

#include "text/LanguageChoice.h"

namespace {

using text::Language;

TEST(LanguageChoiceTest, ALocaleNameOrLanguageTagGivesItsLanguage) {
    struct Case {
        const char* locale;
        std::optional<Language> expected;
    };
    // Only the language part counts, in either case: "ZH-cn" is Chinese, but "zhx_CN" is not,
    // since a mere beginning does not match. "C" and "POSIX" give no language rather than English,
    // which leaves the default to chooseLanguage.
    const Case cases[] = {
        {"zh_CN.UTF-8", Language::CHINESE}, {"zh_TW.Big5", Language::CHINESE}, {"zh-Hans-CN", Language::CHINESE},
        {"zh", Language::CHINESE},          {"ZH-cn", Language::CHINESE},       {"en_US.UTF-8", Language::ENGLISH},
        {"en-GB", Language::ENGLISH},       {"en@euro", Language::ENGLISH},     {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},          {"POSIX", std::nullopt},            {"fr_FR.UTF-8", std::nullopt},
        {"zhx_CN", std::nullopt},           {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(text::languageOfLocale(c.locale), c.expected) << c.locale;
}

// The arguments are LC_ALL, LC_MESSAGES and LANG. Null stands for a variable that is not set, and
// an empty one is passed over just the same. With none left the result is an empty string, which
// chooseLanguage turns into English.
TEST(LanguageChoiceTest, TheDesktopReadsLcAllThenLcMessagesThenLangSkippingEmptyOnes) {
    EXPECT_EQ(text::desktopLocale("zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8"), "zh_CN.UTF-8");
    EXPECT_EQ(text::desktopLocale(nullptr, "zh_CN.UTF-8", "en_US.UTF-8"), "zh_CN.UTF-8");
    EXPECT_EQ(text::desktopLocale("", "", "zh_CN.UTF-8"), "zh_CN.UTF-8");
    EXPECT_EQ(text::desktopLocale(nullptr, nullptr, nullptr), "");
}

TEST(LanguageChoiceTest, TheCommandLineWinsThenTheSavedChoiceThenTheSystemThenEnglish) {
    // The saved choice and the system both say Chinese here, so English can only have come from
    // the first argument.
    EXPECT_EQ(text::chooseLanguage(Language::ENGLISH, Language::CHINESE, "zh_CN.UTF-8"), Language::ENGLISH);
    EXPECT_EQ(text::chooseLanguage(std::nullopt, Language::CHINESE, "en_US.UTF-8"), Language::CHINESE);
    // A saved English must hold against a Chinese system, so it may not be treated like having no
    // choice.
    EXPECT_EQ(text::chooseLanguage(std::nullopt, Language::ENGLISH, "zh_CN.UTF-8"), Language::ENGLISH);
    EXPECT_EQ(text::chooseLanguage(std::nullopt, std::nullopt, "zh_CN.UTF-8"), Language::CHINESE);
    EXPECT_EQ(text::chooseLanguage(std::nullopt, std::nullopt, "de_DE.UTF-8"), Language::ENGLISH);
    EXPECT_EQ(text::chooseLanguage(std::nullopt, std::nullopt, ""), Language::ENGLISH);
}

TEST(LanguageChoiceTest, OnlyTheTwoCodesNameALanguage) {
    EXPECT_EQ(text::parseLanguageCode("en"), Language::ENGLISH);
    EXPECT_EQ(text::parseLanguageCode("zh"), Language::CHINESE);
    // Unlike locale names, codes must match exactly: "EN" and "zh_CN" are refused.
    for (const char* bad : {"", "EN", "zh_CN", "fr", "english"}) EXPECT_EQ(text::parseLanguageCode(bad), std::nullopt) << bad;
    EXPECT_STREQ(text::languageCode(Language::CHINESE), "zh");
    EXPECT_STREQ(text::languageCode(Language::ENGLISH), "en");
}

}  // namespace
