// Reading the catalogue files: the entries of a good file, and every kind of damage refused with the
// line that shows it.

#include <string>

#include <gtest/gtest.h>

#include "text/TextCatalogue.h"

namespace {

TEST(TextCatalogueTest, ReadsKeysSourcesAndTextsWithEscapesAndContinuedStrings) {
    const std::string po =
        "# a comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: en\\n\"\n"
        "\n"
        "#. the tips dialog\n"
        "msgctxt \"tips.not_enough_coins\"\n"
        "msgid \"金币不足!\"\n"
        "msgstr \"Not enough coins!\"\n"
        "\n"
        "#, fuzzy\n"
        "msgctxt \"cover.notice\"\n"
        "msgid \"\"\n"
        "\"第一行\\n\"\n"
        "\"第二行\"\n"
        "msgstr \"Say \\\"hi\\\"\\tand \\\\ go\\n\"\n"
        "\"second line\"\r\n";
    std::string error;
    const std::optional<TextCatalogue> catalogue = TextCatalogue::parse(po, error);
    ASSERT_TRUE(catalogue) << error;
    // The header has an empty msgid and no key. It is passed over, while a keyless entry with a
    // msgid is refused as damage in the next test.
    ASSERT_EQ(catalogue->entries().size(), 2u);  // the header is not a text
    const TextCatalogue::Entry& notice = catalogue->entries()[1];
    EXPECT_EQ(notice.key, "cover.notice");
    // Continued strings are joined with nothing between them; the line break comes from the escape
    // in the first piece.
    EXPECT_EQ(notice.source, "第一行\n第二行");
    EXPECT_EQ(notice.text, "Say \"hi\"\tand \\ go\nsecond line");
    EXPECT_TRUE(notice.fuzzy);
    // The fuzzy mark belongs to the entry that follows it and must not reach the one before.
    EXPECT_FALSE(catalogue->entries()[0].fuzzy);
    EXPECT_EQ(catalogue->entries()[0].line, 7);
    ASSERT_NE(catalogue->find("tips.not_enough_coins"), nullptr);
    EXPECT_EQ(*catalogue->find("tips.not_enough_coins"), "Not enough coins!");
    EXPECT_EQ(catalogue->find("tips.other"), nullptr);
}

TEST(TextCatalogueTest, RefusesADamagedFileWholeNamingTheLine) {
    struct Case {
        const char* what;
        std::string po;
        const char* error;
    };
    const std::string good = "msgctxt \"a\"\nmsgid \"甲\"\nmsgstr \"A\"\n\n";
    // A fault within a line is reported at that line, while a missing text or bad UTF-8 is
    // reported at the line where the entry starts. The UTF-8 case cuts a three-byte character
    // after its second byte.
    const Case cases[] = {
        {"a line that is not PO", good + "msgctxt \"b\"\nmsgid \"乙\"\nmsgstring \"B\"\n", "line 7: not a PO line"},
        {"an unclosed string", good + "msgctxt \"b\"\nmsgid \"乙\nmsgstr \"B\"\n", "line 6: a string is not closed"},
        {"an unknown escape", "msgctxt \"a\"\nmsgid \"甲\"\nmsgstr \"A\\q\"\n", "line 3: unknown escape \\q"},
        {"text after the quote", "msgctxt \"a\" x\nmsgid \"甲\"\nmsgstr \"A\"\n", "line 1: text after the closing quote"},
        {"no key", good + "msgid \"乙\"\nmsgstr \"B\"\n", "line 5: the entry has no key"},
        {"a key twice", good + good, "line 5: the key \"a\" comes twice"},
        {"no text", "msgctxt \"a\"\nmsgid \"甲\"\n\n", "line 1: an entry needs a msgid and a msgstr"},
        {"plural forms", "msgctxt \"a\"\nmsgid \"甲\"\nmsgid_plural \"甲甲\"\nmsgstr[0] \"A\"\n", "line 3: plural forms"},
        {"a cut file", good + "msgctxt \"b\"\nmsgid \"乙", "line 6: a string is not closed"},
        {"bytes that are not UTF-8", "msgctxt \"a\"\nmsgid \"\xE7\x94\"\nmsgstr \"A\"\n", "line 1: the entry \"a\" is not UTF-8"},
        {"a stray continuation", "\"loose\"\n", "line 1: a continued string"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the one before cannot pass for this
        // one's.
        std::string error;
        // Several cases begin with a good entry, and still no catalogue may come back.
        EXPECT_FALSE(TextCatalogue::parse(c.po, error)) << c.what;
        // Searching backwards from position 0 tests whether the message starts with the expected
        // text; more may follow it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    }
}

}  // namespace
