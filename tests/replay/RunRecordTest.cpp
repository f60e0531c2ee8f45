// The game's header of a record: what `--record` writes reads back as the same start, and a header
// that is damaged, incomplete, of another version or of another game's making is refused by line.

#include "remote/RunRecord.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameVersion.h"

namespace {

/// The record text of a run that started as `start` did, with `body` after the header.
std::string recordOf(const RunStart& start, const std::string& body) {
    std::string text = "brakkmarch-record 1\n";
    for (const auto& [key, value] : runRecordHeader(start)) text += key + " " + value + "\n";
    return text + body;
}

// Lets a test hand over a record as a string. An empty result means it was refused, and the reason
// is then in error.
std::optional<RunRecord> read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return readRunRecord(in, error);
}

TEST(RunRecordTest, TheHeaderWrittenForARunReadsBackAsTheSameStart) {
    RunStart start;
    // The largest seed a record may hold. One more is refused in the next test.
    start.launch.clockStart = engine::clock::WallTime{2147483647, 0};
    start.launch.startInPlay = true;
    start.launch.dataDir = "/home/player/my tables";
    start.tables = "0123456789abcdef";
    // Saved texts hold whatever the game put there: quotes, backslashes, line breaks, control bytes.
    start.savedGame = {{"Gesture0", "say \"hi\"\\ \n\r\t" + std::string(1, '\0') + "\x7f" + "\xc3\xa9"},
                       {"Money", "12000"},
                       {"key with spaces", ""}};
    std::string error;
    const std::optional<RunRecord> record = read(recordOf(start, "3 down 0 1 2\nend 5\n"), error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->start.launch.clockStart.seconds, 2147483647);
    EXPECT_TRUE(record->start.launch.startInPlay);
    EXPECT_EQ(record->start.launch.dataDir, "/home/player/my tables");
    EXPECT_EQ(record->start.tables, "0123456789abcdef");
    // Compares the whole list, so the number of entries, their order and every byte have to come
    // back.
    EXPECT_EQ(record->start.savedGame, start.savedGame);
    EXPECT_EQ(record->input.events.size(), 1u);
    EXPECT_EQ(record->input.endFrame, 5u);
    // Quotes, backslashes and control bytes are escaped, so a saved text stays on one line: the
    // zero byte becomes \x00 and the byte 7f becomes \x7f. The two bytes of the accented letter go
    // through unchanged.
    EXPECT_EQ(quoteRecordText(start.savedGame[0].second), "\"say \\\"hi\\\"\\\\ \\n\\r\\t\\x00\\x7f\xc3\xa9\"");

    start.launch.startInPlay = false;
    // With no folder the header must leave the data line out altogether, since a data line without
    // a folder is refused on reading.
    start.launch.dataDir.clear();
    // A run that ended before its first frame, with no events at all, is still a valid record.
    const std::optional<RunRecord> title = read(recordOf(start, "end 0\n"), error);
    ASSERT_TRUE(title) << error;
    EXPECT_FALSE(title->start.launch.startInPlay);
    EXPECT_TRUE(title->start.launch.dataDir.empty());
}

TEST(RunRecordTest, AHeaderThatIsDamagedIncompleteOrOfAnotherVersionIsRefusedByLine) {
    const std::string version = std::string("version ") + GAME_VERSION + "\n";
    const std::string good = version + "seed 42\nstart play\ntables 0123456789abcdef\n";
    struct Case {
        const char* what;
        std::string header;
        std::string error;
    };
    const Case cases[] = {
        {"another version", "seed 42\nversion 0.0.1\nbogus line\n",
         std::string("line 3: the record is of version 0.0.1 of the game; this is version ") + GAME_VERSION +
             ", which may play the same input differently"},
        {"no version", "seed 42\nstart play\ntables 0123456789abcdef\n", "line 5: the header has no 'version' line"},
        {"no seed", version + "start play\ntables 0123456789abcdef\n", "line 5: the header has no 'seed' line"},
        {"no header at all", "", "line 2: the header has no 'version' line"},
        {"negative seed", version + "seed -1\nstart play\ntables 0123456789abcdef\n",
         "line 3: the seed must be a whole number of seconds from 0 to 2147483647, not '-1'"},
        {"seed too large", version + "seed 2147483648\nstart play\ntables 0123456789abcdef\n",
         "line 3: the seed must be a whole number of seconds from 0 to 2147483647, not '2147483648'"},
        {"seed with junk", version + "seed 42s\nstart play\ntables 0123456789abcdef\n",
         "line 3: the seed must be a whole number of seconds from 0 to 2147483647, not '42s'"},
        {"two starts", good + "start shop\n", "line 6: a second 'start' line (the first is line 4)"},
        {"unknown start", version + "seed 1\nstart shop\ntables 0123456789abcdef\n",
         "line 4: the start is 'play' or 'title', not 'shop'"},
        {"short fingerprint", version + "seed 1\nstart play\ntables 0123\n",
         "line 5: the tables' fingerprint is 16 hexadecimal digits, not '0123'"},
        {"empty data", good + "data \n", "line 6: the data line names no folder"},
        {"data with a line break", good + "data /home/a\rb\n",
         "line 6: the data line's folder holds a line break; no record of this game names one"},
        {"data ending in a line break", good + "data /home/a\r\r\n",
         "line 6: the data line's folder holds a line break; no record of this game names one"},
        {"unknown line", good + "speed 2\n", "line 6: this game's records have no 'speed' line"},
        {"unquoted save", good + "save Money 12000\n",
         "line 6: a save line is a quoted key and a quoted value: save \"key\" \"value\""},
        {"unclosed quote", good + "save \"Money\" \"12000\n",
         "line 6: a save line is a quoted key and a quoted value: save \"key\" \"value\""},
        {"bad escape", good + "save \"Money\" \"\\q\"\n",
         "line 6: a save line is a quoted key and a quoted value: save \"key\" \"value\""},
        {"short hex escape", good + "save \"Money\" \"\\x4\"\n",
         "line 6: a save line is a quoted key and a quoted value: save \"key\" \"value\""},
        {"junk after the value", good + "save \"Money\" \"1\" \"2\"\n",
         "line 6: a save line is a quoted key and a quoted value: save \"key\" \"value\""},
        {"a key twice", good + "save \"Money\" \"1\"\nsave \"Money\" \"2\"\n",
         "line 7: the saved key \"Money\" is there twice (line 6)"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The rest of the record is the shortest valid one, so only the header can be the reason
        // for a refusal.
        EXPECT_FALSE(read("brakkmarch-record 1\n" + c.header + "end 0\n", error)) << c.what;
        // The whole message is compared, with its line number and the quoted value, so a change of
        // wording has to be made here too.
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(RunRecordTest, AFileThatIsNoRecordIsNamedInTheMessage) {
    std::string error;
    EXPECT_FALSE(loadRunRecord("/no/such/record", error));
    EXPECT_EQ(error, "/no/such/record: cannot be read");
    // A folder exists, so it needs a message of its own. The same string is used again, and the
    // new reason must replace the old one instead of being added to it.
    EXPECT_FALSE(loadRunRecord("/", error));
    EXPECT_EQ(error, "/: a folder, not a record");
}

}  // namespace
