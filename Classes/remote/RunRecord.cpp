/*
 * Turns the description of how a run started into record header lines and back, and computes the
 * digest that ties a record to its data tables. Reading goes from loadRunRecord, which opens the
 * file, through readRunRecord, which has the engine split header from input, to HeaderReader,
 * which checks each header line and fills a RunStart. Writing starts at runRecordHeader, whose
 * save lines are escaped by quoteRecordText and undone by unquote, so those two must change
 * together. A failure travels up as an empty result with its reason in the caller's error string.
 */
#include "remote/RunRecord.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include <engine/platform/FileUtils.h>

#include "GameVersion.h"
#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "app/TableLoader.h"

const engine::RecordFormat RUN_RECORD_FORMAT{"brakkmarch-record", 1};

namespace {

using HeaderLine = engine::InputRecord::HeaderLine;

// Lower case only: isFingerprint therefore refuses capitals, while hexValue takes both cases in an
// escape.
constexpr const char* HEX_DIGITS = "0123456789abcdef";

// Gives -1 for anything but a hexadecimal digit; unquote tests for that before it combines two
// digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// Reads one quoted text from the start of `rest`, leaving `rest` after its closing quote.
std::optional<std::string> unquote(std::string_view& rest) {
    // On failure `rest` stays where it was; it moves only once the closing quote is found.
    if (rest.empty() || rest[0] != '"') return std::nullopt;
    std::string text;
    for (size_t at = 1; at < rest.size(); ++at) {
        const char c = rest[at];
        if (c == '"') {
            rest.remove_prefix(at + 1);
            return text;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash that ends the line has nothing left to escape.
        if (++at >= rest.size()) return std::nullopt;
        switch (rest[at]) {
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'x': {
            // `at` stands on the x, and both digits must lie inside the text. For "\x1f" with its
            // quotes, `at` is 2 and the digits are at 3 and 4: 1 * 16 + 15 = 31.
            const int high = at + 2 < rest.size() ? hexValue(rest[at + 1]) : -1;
            const int low = high >= 0 ? hexValue(rest[at + 2]) : -1;
            if (low < 0) return std::nullopt;
            text += static_cast<char>(high * 16 + low);
            // Leaves `at` on the second digit; the loop's own step then goes past it.
            at += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return std::nullopt;  // no closing quote
}

/// `"key" "value"`.
std::optional<std::pair<std::string, std::string>> savedValue(std::string_view rest) {
    std::optional<std::string> key = unquote(rest);
    // unquote has moved `rest` past the key. Position 0 means no space parts key and value, and
    // npos means that no value follows.
    const size_t valueStart = rest.find_first_not_of(' ');
    if (!key || valueStart == 0 || valueStart == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(valueStart);
    std::optional<std::string> value = unquote(rest);
    // Even a single space after the value's closing quote refuses the line.
    if (!value || !rest.empty()) return std::nullopt;
    return std::make_pair(std::move(*key), std::move(*value));
}

// from_chars skips no blanks and stops at the first character that is no digit, so "12x" fails on
// stop != end. A number too large for long comes back as a failure. The test for '-' also refuses
// "-0", which would otherwise pass as 0.
std::optional<long> seedValue(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || text[0] == '-' || failure != std::errc() || stop != end || value > MAX_SEED_SECONDS)
        return std::nullopt;
    return value;
}

bool isFingerprint(const std::string& text) {
    return text.size() == 16 && text.find_first_not_of(HEX_DIGITS) == std::string::npos;
}

/// Checks what the header says and puts it in `start`.
class HeaderReader {
public:
    // Keeps a reference, so the string must outlive the reader. The maps are never cleared: one
    // reader serves one header.
    explicit HeaderReader(std::string& error) : m_error(error) {}

    // Three passes: the version, each line in turn, then the required keys. `start` may be half
    // filled when this returns false, so the caller must throw it away, as readRunRecord does.
    bool read(const std::vector<HeaderLine>& header, RunStart& start) {
        // The version first: another version's record may well hold lines this one does not know.
        for (const HeaderLine& line : header) {
            if (line.key == "version" && line.value != GAME_VERSION)
                return fault(line.line, "the record is of version " + line.value + " of the game; this is version " +
                                            GAME_VERSION + ", which may play the same input differently");
        }
        for (const HeaderLine& line : header) {
            if (!take(line, start)) return false;
        }
        const int afterHeader = header.empty() ? 2 : header.back().line + 1;
        for (const char* key : {"version", "seed", "start", "tables"}) {
            if (!m_seen.count(key)) return fault(afterHeader, std::string("the header has no '") + key + "' line");
        }
        return true;
    }

private:
    bool take(const HeaderLine& line, RunStart& start) {
        // "save" is the one key that may repeat, so it has to branch off before the check for
        // duplicates.
        if (line.key == "save") return takeSavedValue(line, start);
        if (auto earlier = m_seen.find(line.key); earlier != m_seen.end())
            return fault(line.line, "a second '" + line.key + "' line (the first is line " +
                                        std::to_string(earlier->second) + ")");
        // Serves twice: a repeat can name the earlier line, and read() can tell which required
        // keys were present.
        m_seen[line.key] = line.line;
        if (line.key == "version") return true;  // checked before everything else
        if (line.key == "seed") {
            const std::optional<long> seed = seedValue(line.value);
            if (!seed)
                return fault(line.line, "the seed must be a whole number of seconds from 0 to " +
                                            std::to_string(MAX_SEED_SECONDS) + ", not '" + line.value + "'");
            start.launch.clockStart = engine::clock::WallTime{*seed, 0};
        } else if (line.key == "start") {
            if (line.value != "play" && line.value != "title")
                return fault(line.line, "the start is 'play' or 'title', not '" + line.value + "'");
            start.launch.startInPlay = line.value == "play";
        } else if (line.key == "tables") {
            if (!isFingerprint(line.value))
                return fault(line.line, "the tables' fingerprint is 16 hexadecimal digits, not '" + line.value + "'");
            // Only the form is checked here; a fingerprint of other tables still reads without an
            // error.
            start.tables = line.value;
        } else if (line.key == "data") {
            if (line.value.empty()) return fault(line.line, "the data line names no folder");
            // --record refuses such a folder, and a carriage return at the end would not even read back.
            if (line.value.find('\r') != std::string::npos)
                return fault(line.line, "the data line's folder holds a line break; no record of this game names one");
            start.launch.dataDir = line.value;
            start.dataLine = line.line;
        } else {
            return fault(line.line, "this game's records have no '" + line.key + "' line");
        }
        return true;
    }

    bool takeSavedValue(const HeaderLine& line, RunStart& start) {
        std::optional<std::pair<std::string, std::string>> value = savedValue(line.value);
        if (!value) return fault(line.line, "a save line is a quoted key and a quoted value: save \"key\" \"value\"");
        // emplace leaves an existing entry alone, so after a clash the map still holds the first
        // line's number for the message. Keys are compared unquoted: "a" and "\x61" are the same
        // key.
        if (!m_savedKeys.emplace(value->first, line.line).second)
            return fault(line.line, "the saved key " + quoteRecordText(value->first) + " is there twice (line " +
                                        std::to_string(m_savedKeys[value->first]) + ")");
        start.savedGame.push_back(std::move(*value));
        return true;
    }

    // Returns false so that a check can report and leave in one statement.
    bool fault(int line, const std::string& what) {
        m_error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    std::string& m_error;
    std::map<std::string, int> m_seen;       ///< header key -> its line
    std::map<std::string, int> m_savedKeys;  ///< saved key -> its line
};

/// FNV-1a, 64 bits: enough to tell tables apart, which is all a record asks of it.
class Fingerprint {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // The hash carries over from call to call, so adding "ab" equals adding "a" and then "b";
        // a caller that cares about boundaries must add them itself. The product wraps at 64 bits,
        // as FNV expects.
        for (size_t i = 0; i < size; ++i) m_hash = (m_hash ^ bytes[i]) * 0x100000001b3ULL;
    }
    std::string text() const {
        std::string digits(16, '0');
        // Fills from the right, the lowest four bits first, and keeps leading zeros: a hash of
        // 0x2f gives fourteen zeros and "2f".
        for (int i = 15, shift = 0; i >= 0; --i, shift += 4) digits[i] = HEX_DIGITS[(m_hash >> shift) & 0xf];
        return digits;
    }

private:
    uint64_t m_hash = 0xcbf29ce484222325ULL;
};

}  // namespace

engine::InputRecorder::Header runRecordHeader(const RunStart& start) {
    engine::InputRecorder::Header header = {
        {"version", GAME_VERSION},
        {"seed", std::to_string(start.launch.clockStart.seconds)},
        {"start", start.launch.startInPlay ? "play" : "title"},
        {"tables", start.tables},
    };
    // The reader refuses a data line without a folder, so an empty one must not be written.
    if (!start.launch.dataDir.empty()) header.emplace_back("data", start.launch.dataDir);
    for (const auto& [key, value] : start.savedGame)
        header.emplace_back("save", quoteRecordText(key) + " " + quoteRecordText(value));
    return header;
}

std::optional<RunRecord> readRunRecord(std::istream& in, std::string& error) {
    std::optional<engine::InputRecord> input = engine::readInputRecord(in, RUN_RECORD_FORMAT, error);
    if (!input) return std::nullopt;
    RunRecord record;
    // The header has to be read before the next line moves the input away.
    if (!HeaderReader(error).read(input->header, record.start)) return std::nullopt;
    record.input = std::move(*input);
    return record;
}

std::optional<RunRecord> loadRunRecord(const std::string& path, std::string& error) {
    std::error_code failed;
    // Opening a folder as a stream can succeed on some systems and fail only at the first read,
    // hence the separate test. With the error code it does not throw, and a path that does not
    // exist falls through to the message below.
    if (std::filesystem::is_directory(path, failed)) {
        error = path + ": a folder, not a record";
        return std::nullopt;
    }
    // Binary, so that no platform translates line ends before the reader sees them.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::optional<RunRecord> record = readRunRecord(in, error);
    if (!record) error = path + ": " + error;
    return record;
}

std::optional<std::string> tablesFingerprint(std::string& error) {
    const std::string& folder = GameController::dataDirectory;
    Fingerprint fingerprint;
    // The order is part of the fingerprint: swapping two files changes the result and parts it
    // from those in existing records.
    for (const char* file : {TableLoader::STAGE_FILE, TableLoader::ENEMY_FILE, TableLoader::ITEM_FILE}) {
        // Where the controller read it: the --data folder, or the packaged table found by name.
        const std::string name = std::filesystem::path(file).stem().string();
        const std::string path =
            folder.empty() ? getFilePath(name, SUFFIX_YBD) : (std::filesystem::path(folder) / file).string();
        const std::optional<std::vector<unsigned char>> bytes = engine::FileUtils::getInstance().getDataFromFile(path);
        if (!bytes) {
            error = std::string("the table ") + file + " cannot be read";
            return std::nullopt;
        }
        // Name and length go in ahead of the bytes, so that bytes moved from the end of one table
        // to the start of the next still change the input. The fixed-width type adds eight bytes
        // whatever the width of size_t.
        const uint64_t size = bytes->size();
        fingerprint.add(file, std::char_traits<char>::length(file));
        fingerprint.add(&size, sizeof size);
        fingerprint.add(bytes->data(), bytes->size());
    }
    return fingerprint.text();
}

std::string quoteRecordText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Plain char may be signed; without the cast the bytes of UTF-8 text would be negative,
        // fall below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            // Always two digits, as unquote demands: byte 0x1b becomes \x1b.
            if (byte < 0x20 || byte == 0x7f) {
                quoted += "\\x";
                quoted += HEX_DIGITS[byte >> 4];
                quoted += HEX_DIGITS[byte & 0xf];
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}
