// The game's texts at run time: a damaged or missing catalogue falls back to the built-in English with
// one log line, a missing key shows English or its key, and a change of language shows every keyed
// text and every picture with words of the running scene anew.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <engine/platform/FileUtils.h>
#include <engine/render/Texture2D.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/Button.h>
#include <engine/ui/LayoutReader.h>
#include <engine/ui/Text.h>

#include "support/EngineTestFixture.h"
#include "support/LogCapture.h"
#include "support/PngWriter.h"
#include "text/GameLanguage.h"
#include "text/GameTexts.h"
#include "text/SceneTexts.h"

namespace {

namespace fs = std::filesystem;
using text::GameTexts;
using text::Language;

// Holds no entry for "picture.exit", and the missing-key test relies on that gap: with one added,
// the lookup would log nothing and its count of one line would fail.
const char* const GOOD_ZH =
    "msgctxt \"tips.not_enough_coins\"\nmsgid \"金币不足!\"\nmsgstr \"金币不足!\"\n\n"
    "msgctxt \"shop.back\"\nmsgid \"返回\"\nmsgstr \"返回\"\n\n"
    "msgctxt \"picture.skip\"\nmsgid \"跳过\"\nmsgstr \"跳过 >>\"\n";
const char* const GOOD_EN =
    "msgctxt \"tips.not_enough_coins\"\nmsgid \"金币不足!\"\nmsgstr \"Not enough coins!\"\n\n"
    "msgctxt \"shop.back\"\nmsgid \"返回\"\nmsgstr \"Back\"\n";

// Gives each test an empty resource folder on disk, into which it writes just the catalogues and
// pictures it needs. The file lookup, the texture cache and the texts are shared by the whole
// process, so they are put back on both sides of a test.
class GameTextsTest : public engine::testing::EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the name, so the folder is emptied before use.
        root = fs::temp_directory_path() / ("brakkmarch-texts-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "res/lang");
        engine::FileUtils::getInstance().setDefaultResourceRootPath(root.string());
        // With "res" as the search path, a file written to "res/lang/zh.po" is found as
        // "lang/zh.po", the name the log line is checked for.
        engine::FileUtils::getInstance().setSearchPaths({"res"});
        text::resetLanguage();
    }
    void TearDown() override {
        text::resetLanguage();
        // The cache outlives the test, and a picture kept in it could answer for a file of the
        // same name written later with other contents.
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().purge();
        EngineTestFixture::TearDown();
        fs::remove_all(root);
    }
    // Makes the parent folders first, as a file stream creates none. Binary mode keeps PNG bytes
    // and line ends as given, and the temporary stream closes at the end of the statement, so the
    // file is complete before the test goes on to read it.
    void write(const std::string& relative, const std::string& contents) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << contents;
    }
    // The key must be in the built-in catalogue: find gives a null pointer for an unknown one, and
    // it is dereferenced here unchecked.
    static const std::string& english(const std::string& key) { return *GameTexts::builtIn().find(key); }

    fs::path root;
};

TEST_F(GameTextsTest, ADamagedOrMissingCatalogueFallsBackToTheBuiltInEnglishWithOneLogLine) {
    struct Case {
        const char* what;
        const char* contents;  // null: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"damaged", "msgctxt \"shop.back\"\nmsgid \"返回\nmsgstr \"返回\"\n", "line 2: a string is not closed"},
        {"cut short", "msgctxt \"shop.back\"\nmsgid", "line 2: a string must start with a quote"},
        {"missing", nullptr, "the file is missing"},
    };
    for (const Case& c : cases) {
        // Clears away the previous case's file, without which the "missing" case would still find
        // the one cut short.
        fs::remove(root / "res/lang/zh.po");
        if (c.contents) write("res/lang/zh.po", c.contents);
        // Setting the language already in use reads no file, so without this reset the second and
        // third cases would load nothing and log nothing.
        GameTexts::getInstance().reset();
        engine::testing::LogCapture log;
        GameTexts::getInstance().setLanguage(Language::CHINESE);
        EXPECT_TRUE(GameTexts::getInstance().usesBuiltIn()) << c.what;
        EXPECT_EQ(text::tr("picture.exit"), "EXIT") << c.what;
        EXPECT_EQ(text::tr("item.0.name"), english("item.0.name")) << c.what;
        // Taken after both lookups, so the single line also shows that reading texts from the
        // built-in catalogue logs nothing more.
        const std::vector<std::string> errors = log.errors("TEXT");
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("lang/zh.po"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    }
}

TEST_F(GameTextsTest, AKeyTheCatalogueLacksShowsTheEnglishTextOrItsKeyAndIsLoggedOnce) {
    write("res/lang/zh.po", GOOD_ZH);
    GameTexts::getInstance().setLanguage(Language::CHINESE);
    // The catalogue itself was accepted, so the English below comes from a fallback for the single
    // key, not for the whole file.
    ASSERT_FALSE(GameTexts::getInstance().usesBuiltIn());
    EXPECT_EQ(text::tr("tips.not_enough_coins"), "金币不足!");
    // Starts after the load, so only the lookups are counted. Each key is asked for twice and must
    // be logged once.
    engine::testing::LogCapture log;
    EXPECT_EQ(text::tr("picture.exit"), english("picture.exit"));
    EXPECT_EQ(text::tr("picture.exit"), english("picture.exit"));
    EXPECT_EQ(text::tr("no.such.key"), "no.such.key");
    EXPECT_EQ(text::tr("no.such.key"), "no.such.key");
    EXPECT_EQ(log.errorsContaining("TEXT", "\"picture.exit\""), 1);
    EXPECT_EQ(log.errorsContaining("TEXT", "\"no.such.key\""), 1);
}

TEST_F(GameTextsTest, ASwitchShowsEveryKeyedTextAndPictureWithWordsOfTheRunningSceneAnew) {
    write("res/lang/zh.po", GOOD_ZH);
    write("res/lang/en.po", GOOD_EN);
    // Four bytes a pixel: 2 x 2 makes 16 bytes and 4 x 2 makes 32. The differing widths let the
    // checks tell which picture a sprite shows.
    const std::string png = engine::testing::pngFromRgba(2, 2, std::vector<uint8_t>(16, 255));
    const std::string wideZh = engine::testing::pngFromRgba(4, 2, std::vector<uint8_t>(32, 255));
    write("res/pic/tiaoguo.png", png);             // the English picture, where every language finds it
    write("lang/zh/res/pic/tiaoguo.png", wideZh);  // the Chinese one stands in for it
    // "res/pic" is added so that the sprite finds its picture by the bare name "tiaoguo.png".
    engine::FileUtils::getInstance().setSearchPaths({"res", "res/pic"});
    text::applyLanguage(Language::ENGLISH);

    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    engine::Label* label = engine::Label::createWithSystemFont("", "Arial", 20);
    // Sets the text by its key, which is what lets a later change of language find it again. The
    // "42" below is set as a bare string and must stay as it is.
    text::showText(label, "tips.not_enough_coins");
    engine::ui::Button* button = engine::ui::Button::create();
    text::showTitle(button, "shop.back");
    engine::Label* plain = engine::Label::createWithSystemFont("42", "Arial", 20);
    engine::Sprite* skip = engine::Sprite::create("tiaoguo.png");
    ASSERT_NE(skip, nullptr);
    scene->addChild(label);
    label->addChild(button);  // deeper in the tree too
    scene->addChild(plain);
    scene->addChild(skip);
    // The layout carries a Chinese text along with a key. As English is in use, the key's text
    // "Back" must win over the written one.
    engine::Node* layout = engine::ui::LayoutReader::createNodeFromText(
        R"({"format": "brakkmarch.layout", "version": 1, "root": {"type": "Node", "children": [{"type": "Text", "name": "t", "text": "返回", "textKey": "shop.back"}]}})",
        "test layout");
    ASSERT_NE(layout, nullptr);
    scene->addChild(layout);
    auto* layoutText = dynamic_cast<engine::ui::Text*>(layout->getChildByName("t"));
    ASSERT_NE(layoutText, nullptr);
    EXPECT_EQ(layoutText->getString(), "Back");
    EXPECT_EQ(label->getString(), "Not enough coins!");
    EXPECT_EQ(skip->getTexture()->getPixelsWide(), 2);

    text::applyLanguage(Language::CHINESE);
    EXPECT_EQ(label->getString(), "金币不足!");
    EXPECT_EQ(button->getTitleText(), "返回");
    EXPECT_EQ(layoutText->getString(), "返回");
    EXPECT_EQ(plain->getString(), "42");
    // This is the same sprite as before: its texture went from 2 to 4 pixels wide without the
    // scene being built again.
    EXPECT_EQ(skip->getTexture()->getPixelsWide(), 4);
    EXPECT_NE(skip->getTexture()->getPath().find("lang/zh/"), std::string::npos);

    // Switching back shows that texts and pictures are still tied to their keys and names after
    // the first change.
    text::applyLanguage(Language::ENGLISH);
    EXPECT_EQ(label->getString(), "Not enough coins!");
    EXPECT_EQ(button->getTitleText(), "Back");
    EXPECT_EQ(skip->getTexture()->getPixelsWide(), 2);
}

TEST_F(GameTextsTest, TheSameLanguageAgainReloadsNothingAndAnotherLanguageReloads) {
    write("res/lang/zh.po", GOOD_ZH);
    GameTexts::getInstance().setLanguage(Language::CHINESE);
    EXPECT_EQ(text::tr("shop.back"), "返回");
    // The file now holds another text for the same key, so a reload would show at once. The old
    // text in the next check proves that none took place.
    write("res/lang/zh.po", "msgctxt \"shop.back\"\nmsgid \"返回\"\nmsgstr \"回去\"\n");
    GameTexts::getInstance().setLanguage(Language::CHINESE);
    EXPECT_EQ(text::tr("shop.back"), "返回");
    // Going to English and back counts as a change each time, so the Chinese file is read from
    // disk again and the new text appears.
    GameTexts::getInstance().setLanguage(Language::ENGLISH);
    GameTexts::getInstance().setLanguage(Language::CHINESE);
    EXPECT_EQ(text::tr("shop.back"), "回去");
}

}  // namespace
