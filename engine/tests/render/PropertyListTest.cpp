/*
 * Parses property list XML and number list strings and checks what comes out. A well-formed
 * document is read back through the accessors of the resulting tree, a table of damaged documents
 * must give no tree and a reason, and a number list must hold as many numbers as the caller asks
 * for. The cases share no state, so their order does not matter.
 */
#include "render/PropertyList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::plist {
namespace {

TEST(PropertyListTest, ReadsEveryKindOfValueInFileOrder) {
    std::string error;
    auto root = parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- written by hand -->
<dict>
  <key>name</key><string>Orc &amp; Warlock &lt;3 &#x91D1;&#24065;</string>
  <key>count</key><integer>-42</integer>
  <key>rate</key><real>2.5e1</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>empty</key><string/>
  <key>list</key><array><integer>1</integer><dict/><array/></array>
</dict>
</plist>)",
                      error);
    ASSERT_TRUE(root) << error;
    ASSERT_TRUE(root->isDict());
    std::vector<std::string> keys;
    for (const auto& [key, value] : root->entries) keys.push_back(key);
    // The keys are not in alphabetical order in the document, so a container that sorts its
    // entries would fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "count", "rate", "on", "off", "empty", "list"}));
    // Covers named entities and both numeric forms: hexadecimal 91D1 is the first Chinese
    // character and decimal 24065 (0x5E01) the second, both expected as UTF-8.
    EXPECT_EQ(root->find("name")->asString(), "Orc & Warlock <3 金币");
    EXPECT_EQ(root->find("count")->asNumber(0), -42.0);
    EXPECT_EQ(root->find("rate")->asNumber(0), 25.0);
    EXPECT_EQ(root->find("on")->asNumber(0), 1.0);
    // The fallback is 1 here, so a 0 can only come from the element itself.
    EXPECT_EQ(root->find("off")->asNumber(1), 0.0);
    EXPECT_EQ(root->find("empty")->asString(), "");
    EXPECT_EQ(root->find("empty")->asNumber(7), 7.0) << "no number in it: the fallback";
    ASSERT_EQ(root->find("list")->items.size(), 3u);
    EXPECT_TRUE(root->find("list")->items[1].isDict());
    EXPECT_EQ(root->find("missing"), nullptr);
}

TEST(PropertyListTest, DamagedListsAreRefusedWithAReason) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"plain text", "hello"},
        {"unclosed dict", "<plist><dict><key>a</key><string>b</string>"},
        {"key without value", "<dict><key>a</key></dict>"},
        {"value without key", "<dict><string>b</string></dict>"},
        {"unknown element", "<dict><key>a</key><colour>red</colour></dict>"},
        {"not a number", "<dict><key>a</key><integer>many</integer></dict>"},
        {"unterminated string", "<dict><key>a</key><string>b"},
        {"text after the root", "<dict/><dict/>"},
        {"too deep", std::string(size_t(MAX_DEPTH + 1) * 7, ' ').replace(0, std::string::npos, [] {
             std::string s;
             // The loop includes MAX_DEPTH, which gives MAX_DEPTH + 1 opening tags, one level past
             // the constant.
             for (int i = 0; i <= MAX_DEPTH; ++i) s += "<array>";
             return s;
         }())},
    };
    for (const auto& [name, xml] : cases) {
        SCOPED_TRACE(name);
        // Declared inside the loop so that a reason left by the previous case cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(parse(xml, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PropertyListTest, NumberListsNeedExactlyTheirCount) {
    auto rect = parseNumberList("{{1.5,-2},{30, 40}}", 4);
    ASSERT_TRUE(rect);
    // The braces do not show in the result: the numbers come out flat, in reading order, and the
    // space before 40 is skipped.
    EXPECT_EQ(*rect, (std::vector<float>{1.5f, -2.0f, 30.0f, 40.0f}));
    // Three ways to miss the count: three numbers for four, four entries of which one is no
    // number, and no text at all.
    EXPECT_FALSE(parseNumberList("{{1,2},{3}}", 4));
    EXPECT_FALSE(parseNumberList("{{1,2},{3,x}}", 4));
    EXPECT_FALSE(parseNumberList("", 2));
}

}  // namespace
}  // namespace engine::plist
