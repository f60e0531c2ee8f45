// The language switch in the settings panel, played through the remote interface: a press changes
// every text on the screen at once (the layouts' texts, the item table's, the pictures with words),
// the remote state says so, and the choice outlives a restart, where it wins over the system's
// language.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <engine/base/Director.h>
#include <engine/render/Texture2D.h>
#include <engine/scene/Scene.h>
#include <engine/ui/Button.h>
#include <engine/ui/Helper.h>
#include <engine/ui/Text.h>

#include "support/GameHarness.h"
#include "platform/TempDirectory.h"
#include "text/GameLanguage.h"
#include "text/GameTexts.h"
#include "text/LanguageChoice.h"

namespace {

using nlohmann::json;

const std::string& english(const char* key) { return *text::GameTexts::builtIn().find(key); }

engine::Node* scene() { return engine::Director::getInstance()->getRunningScene(); }

std::string textOf(const char* name) {
    auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekWidgetByName(scene(), name));
    return text ? text->getString() : "(no text " + std::string(name) + ")";
}

std::string titleOf(const char* button) {
    auto* widget = dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(scene(), button));
    return widget && widget->getTitleLabel() ? widget->getTitleText() : "(no button)";
}

TEST(LanguageSwitchTest, APressChangesEveryTextAtOnceAndTheChoiceOutlivesARestart) {
    engine::testing::TempDirectory saves;
    // What a host hears of the player's saved choice (the browser page notes it for its loading screen).
    std::vector<std::string> heard;
    text::setPlayerLanguageListener([&heard](std::optional<text::Language> saved) {
        heard.push_back(saved ? text::languageCode(*saved) : "none");
    });
    struct Unhear {
        ~Unhear() { text::setPlayerLanguageListener(nullptr); }
    } unhear;
    {
        GameHarness game(GameHarnessOptions().inPlay().withSaveDir(saves.path()));
        ASSERT_TRUE(game.launched()) << game.launchError();
        EXPECT_EQ(heard, std::vector<std::string>{"none"}) << "a new player has chosen nothing";
        game.command("step 40");  // the prop panel is in
        ASSERT_EQ(game.state()["lang"], "en");
        EXPECT_EQ(textOf("biaotiwenzi"), english("props.title"));
        EXPECT_EQ(textOf("Text_1"), english("item.0.describtion"));
        const engine::Texture2D* exit = engine::TextureCache::getInstance().addImage("tuichu.png");
        ASSERT_NE(exit, nullptr);
        const std::string englishExit = exit->getPath();

        game.command("tap mainUI/maingame/Button_1");  // the settings, over the prop panel
        game.command("step 40");
        json state = game.command("tap yuyan_zh");
        EXPECT_EQ(state["lang"], "zh");
        EXPECT_EQ(heard, (std::vector<std::string>{"none", "zh"}));
        EXPECT_EQ(textOf("biaotiwenzi"), "道具选择");
        EXPECT_EQ(textOf("Text_1"), "召唤火精灵，自动向兽人喷射火球") << "the item table's own text";
        EXPECT_EQ(textOf("yinyuewenzi"), "音乐");
        EXPECT_EQ(titleOf("Button_2"), "魔法屋");
        EXPECT_NE(exit->getPath(), englishExit) << "the exit picture shown is the Chinese one";
        EXPECT_NE(exit->getPath().find("lang/zh/"), std::string::npos) << exit->getPath();
        // The chosen language's button takes no presses; the other one does.
        state = game.command("state");
        bool offersEnglish = false, offersChinese = false;
        for (const json& path : state["buttons"]) {
            offersEnglish = offersEnglish || path.get<std::string>().find("yuyan_en") != std::string::npos;
            offersChinese = offersChinese || path.get<std::string>().find("yuyan_zh") != std::string::npos;
        }
        EXPECT_TRUE(offersEnglish);
        EXPECT_FALSE(offersChinese);
    }
    // A later launch on an English system keeps the player's choice.
    text::setSystemLocale("en_US.UTF-8");
    {
        GameHarness again(GameHarnessOptions().inPlay().withSaveDir(saves.path()));
        ASSERT_TRUE(again.launched()) << again.launchError();
        again.command("step 40");
        EXPECT_EQ(again.state()["lang"], "zh");
        EXPECT_EQ(textOf("biaotiwenzi"), "道具选择");
        EXPECT_EQ(heard.back(), "zh");
    }
    // --lang wins for one run without changing the choice, which is still the one heard.
    {
        GameHarness english(GameHarnessOptions().inPlay().withSaveDir(saves.path()).inLanguage("en"));
        ASSERT_TRUE(english.launched()) << english.launchError();
        EXPECT_EQ(english.state()["lang"], "en");
        EXPECT_EQ(heard.back(), "zh");
    }
    // A saved choice that names no language (a damaged row) is no choice: the system's is spoken.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((saves.path() / "settings.sqlite").string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "update Language set Lang = 'klingon'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        GameHarness damaged(GameHarnessOptions().inPlay().withSaveDir(saves.path()));
        ASSERT_TRUE(damaged.launched()) << damaged.launchError();
        EXPECT_EQ(damaged.state()["lang"], "en");
        EXPECT_EQ(heard.back(), "none");
    }
    text::setSystemLocale("");
}

TEST(LanguageSwitchTest, WithoutAChoiceTheSystemsLanguageIsSpokenAndEnglishWhereItIsNeither) {
    const std::pair<const char*, const char*> cases[] = {{"zh_CN.UTF-8", "zh"}, {"en_GB.UTF-8", "en"}, {"fr_FR.UTF-8", "en"}, {"", "en"}};
    for (const auto& [locale, expected] : cases) {
        text::setSystemLocale(locale);
        GameHarness game;
        ASSERT_TRUE(game.launched()) << game.launchError();
        EXPECT_EQ(game.state()["lang"], expected) << locale;
    }
    text::setSystemLocale("");
}

}  // namespace
