// The catalogues as they ship: both languages hold the same keys from the same Chinese sources, every
// text is translated (not empty, not fuzzy, the same numbers to fill in), every key the game asks for
// is there and every key there is asked for. Each failure names its key.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "text/TextCatalogue.h"

namespace {

namespace fs = std::filesystem;
const fs::path SOURCE = BRAKKMARCH_SOURCE_DIR;
const fs::path ASSETS = BRAKKMARCH_ASSETS_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

TextCatalogue load(const char* language) {
    const fs::path path = SOURCE / "res/lang" / (std::string(language) + ".po");
    std::string error;
    std::optional<TextCatalogue> catalogue = TextCatalogue::parse(readFile(path), error);
    EXPECT_TRUE(catalogue) << path << ": " << error;
    // An unreadable file reads as empty, which parses as a catalogue of no texts: nothing to check.
    EXPECT_TRUE(catalogue && !catalogue->entries().empty()) << path << " holds no texts";
    return catalogue ? std::move(*catalogue) : TextCatalogue();
}

/// The printf conversions of a text, in order ("%d", "%%").
std::vector<std::string> conversions(const std::string& text) {
    std::vector<std::string> found;
    static const std::regex conversion("%[-+ #0-9.]*[a-zA-Z%]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

/// Every catalogue key written as a literal in the game's code, the layouts and the asset generator.
std::set<std::string> keysTheGameAsksFor() {
    std::set<std::string> keys;
    static const std::regex literal(
        R"re("((?:cover|props|settings|defeat|results|shop|tips|picture|language|play|guide)\.[a-z0-9_]+(?:\.[a-zA-Z0-9_]+)?)")re");
    for (const char* folder : {"Classes", "tools/assets", "proj.linux"}) {
        for (const auto& entry : fs::recursive_directory_iterator(SOURCE / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            const std::string code = readFile(entry.path());
            for (auto it = std::sregex_iterator(code.begin(), code.end(), literal); it != std::sregex_iterator(); ++it) {
                const std::string key = (*it)[1].str();
                // File names look like keys ("settings.sqlite"); no key ends in a file's suffix.
                static const std::regex fileName(R"re(.*\.(sqlite|json|png|plist|po|mp3|wav|ttc)$)re");
                if (!std::regex_match(key, fileName)) keys.insert(key);
            }
        }
    }
    // The layouts as the asset build wrote them.
    for (const auto& entry : fs::recursive_directory_iterator(ASSETS / "res/layouts")) {
        if (entry.path().extension() != ".json") continue;
        const std::string layout = readFile(entry.path());
        static const std::regex field(R"re("(?:textKey|titleKey)"\s*:\s*"([^"]+)")re");
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), field); it != std::sregex_iterator(); ++it)
            keys.insert((*it)[1].str());
    }
    // The item table's texts, keyed by record: the tables keep their own Chinese.
    const nlohmann::json items = nlohmann::json::parse(readFile(SOURCE / "res/data/stage3.json"))["items"];
    for (const nlohmann::json& item : items) {
        for (const char* field : {"name", "describtion", "itemDes"})
            keys.insert("item." + std::to_string(item["itemID"].get<int>()) + "." + field);
    }
    return keys;
}

TEST(CatalogueCheckTest, BothLanguagesHoldTheSameKeysFromTheSameChineseSources) {
    const TextCatalogue zh = load("zh");
    const TextCatalogue en = load("en");
    ASSERT_FALSE(zh.entries().empty());
    std::map<std::string, const TextCatalogue::Entry*> english;
    for (const auto& entry : en.entries()) english[entry.key] = &entry;
    for (const auto& entry : zh.entries()) {
        auto found = english.find(entry.key);
        if (found == english.end()) {
            ADD_FAILURE() << "\"" << entry.key << "\" has no English entry";
            continue;
        }
        EXPECT_EQ(found->second->source, entry.source) << "\"" << entry.key << "\": the English entry translates another Chinese text";
        // The Chinese catalogue shows the game's own texts as they are.
        EXPECT_EQ(entry.text, entry.source) << "\"" << entry.key << "\"";
        english.erase(found);
    }
    for (const auto& [key, entry] : english) ADD_FAILURE() << "\"" << key << "\" is in the English catalogue only";
}

TEST(CatalogueCheckTest, EveryTextIsTranslatedWithTheSameNumbersToFillIn) {
    for (const char* language : {"zh", "en"}) {
        const TextCatalogue catalogue = load(language);
        for (const auto& entry : catalogue.entries()) {
            EXPECT_FALSE(entry.text.empty()) << language << " \"" << entry.key << "\" is not translated";
            EXPECT_FALSE(entry.fuzzy) << language << " \"" << entry.key << "\" is marked fuzzy";
            EXPECT_EQ(conversions(entry.text), conversions(entry.source)) << language << " \"" << entry.key << "\"";
        }
    }
}

TEST(CatalogueCheckTest, EveryKeyTheGameAsksForIsThereAndEveryKeyThereIsAskedFor) {
    const std::set<std::string> asked = keysTheGameAsksFor();
    ASSERT_FALSE(asked.empty());
    const TextCatalogue zh = load("zh");
    std::set<std::string> present;
    for (const auto& entry : zh.entries()) present.insert(entry.key);
    for (const std::string& key : asked) EXPECT_TRUE(present.count(key)) << "the game asks for \"" << key << "\", which no catalogue holds";
    for (const std::string& key : present) EXPECT_TRUE(asked.count(key)) << "nothing asks for \"" << key << "\"";
}

}  // namespace
