/*
 * Reads PO text line by line into a list of entries and a map from key to list position. Keyword
 * lines and continued strings fill one pending entry, which a blank line, the next entry's first
 * keyword or the end of the text closes and checks. The first error ends parsing with no
 * catalogue; UTF-8 is checked last, over the finished entries. Lookups go through the map into the
 * list.
 */
#include "text/TextCatalogue.h"

#include <cstring>
#include <sstream>

namespace {

// Decodes each sequence by hand: the lead byte gives the length and its top bits, and each
// following byte must look like 10xxxxxx and adds six bits. An empty string is valid.
bool isValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > s.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, so slots 0 and 1 are only padding. The bytes C0 80 decode to
        // 0, below the 0x80 that two bytes must reach, and are refused as overlong; ED A0 80
        // decodes to the surrogate D800 and is refused too.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

/// The quoted string of a PO line from `from` on: `"..."` with the escapes \n \t \" \\ and nothing after
/// it but spaces. False with the reason in `error`.
bool readQuoted(const std::string& line, size_t from, std::string& out, std::string& error) {
    while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
    if (from >= line.size() || line[from] != '"') {
        error = "a string must start with a quote";
        return false;
    }
    size_t i = from + 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\') {
            out += line[i];
            continue;
        }
        // A backslash at the end of the line leaves the loop with i at the line's size, so it is
        // reported below as an unclosed string.
        if (++i >= line.size()) break;
        switch (line[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: error = std::string("unknown escape \\") + line[i]; return false;
        }
    }
    if (i >= line.size()) {
        error = "a string is not closed";
        return false;
    }
    for (++i; i < line.size(); ++i) {
        if (line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            error = "text after the closing quote";
            return false;
        }
    }
    return true;
}

// The character after the word must be a blank, a quote or the line's end, so "msgid" does not
// match "msgid_plural", while msgid"x" without a space does match.
bool startsWithWord(const std::string& line, const char* word) {
    const size_t n = std::strlen(word);
    return line.compare(0, n, word) == 0 && (line.size() == n || line[n] == ' ' || line[n] == '\t' || line[n] == '"');
}

}  // namespace

std::optional<TextCatalogue> TextCatalogue::parse(const std::string& po, std::string& error) {
    TextCatalogue catalogue;
    enum class Field { NONE, CONTEXT, ID, TEXT };
    struct Pending {
        TextCatalogue::Entry entry;
        bool hasContext = false, hasId = false, hasText = false;
        bool started = false;
    } pending;
    Field field = Field::NONE;
    int lineNumber = 0;
    const auto fail = [&](int line, const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    // Ends the entry being read; false (with `error` set) when it is incomplete or repeats a key.
    const auto finish = [&]() -> bool {
        if (!pending.started) return true;
        // The pending entry is emptied before the checks, so the keyword that triggered this call
        // can start a new one. Clearing the field also makes a quoted line after a blank one an
        // error.
        Pending done = std::move(pending);
        pending = Pending{};
        field = Field::NONE;
        if (!done.hasId || !done.hasText) {
            error = "line " + std::to_string(done.entry.line) + ": an entry needs a msgid and a msgstr";
            return false;
        }
        if (!done.hasContext) {
            // The header (an empty msgid) describes the file; any other entry must name its key.
            if (done.entry.source.empty()) return true;
            error = "line " + std::to_string(done.entry.line) + ": the entry has no key (msgctxt)";
            return false;
        }
        if (done.entry.key.empty()) {
            error = "line " + std::to_string(done.entry.line) + ": the entry's key is empty";
            return false;
        }
        if (catalogue.m_byKey.count(done.entry.key)) {
            error = "line " + std::to_string(done.entry.line) + ": the key \"" + done.entry.key + "\" comes twice";
            return false;
        }
        // The map holds a position rather than a pointer, because the list moves its entries as it
        // grows. The position and key must be read before the next line adds the entry and moves
        // its key away.
        catalogue.m_byKey.emplace(done.entry.key, catalogue.m_entries.size());
        catalogue.m_entries.push_back(std::move(done.entry));
        return true;
    };
    // Kept outside the pending entry: a flag comment stands before its entry, and without a blank
    // line between them the previous entry is still open when the flag is read. The next entry to
    // start takes the flag and clears it.
    bool pendingFuzzy = false;

    std::istringstream lines(po);
    std::string line;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // getline leaves the carriage return of a CRLF line; removing it lets an empty CRLF line
        // count as blank and end the entry.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            if (!finish()) return std::nullopt;
            continue;
        }
        line.erase(0, first);
        if (line[0] == '#') {
            if (line.compare(0, 2, "#,") == 0 && line.find("fuzzy") != std::string::npos) pendingFuzzy = true;
            continue;
        }
        std::string value;
        std::string why;
        if (line[0] == '"') {
            if (field == Field::NONE) return fail(lineNumber, "a continued string without a msgctxt, msgid or msgstr");
            if (!readQuoted(line, 0, value, why)) return fail(lineNumber, why);
            std::string& target = field == Field::CONTEXT ? pending.entry.key
                                  : field == Field::ID    ? pending.entry.source
                                                          : pending.entry.text;
            target += value;
            continue;
        }
        // Neither form would match a keyword below, so the text would be refused anyway; testing
        // here gives the clearer reason.
        if (startsWithWord(line, "msgid_plural") || line.compare(0, 7, "msgstr[") == 0)
            return fail(lineNumber, "plural forms are not used by the game's texts");
        // Pairs each keyword with the flag and the string it fills, as member pointers, so one
        // path below serves all three.
        struct Keyword {
            const char* word;
            Field field;
            bool Pending::*seen;
            std::string TextCatalogue::Entry::*target;
        };
        const Keyword keywords[] = {
            {"msgctxt", Field::CONTEXT, &Pending::hasContext, &TextCatalogue::Entry::key},
            {"msgid", Field::ID, &Pending::hasId, &TextCatalogue::Entry::source},
            {"msgstr", Field::TEXT, &Pending::hasText, &TextCatalogue::Entry::text},
        };
        const Keyword* keyword = nullptr;
        for (const Keyword& k : keywords)
            if (startsWithWord(line, k.word)) keyword = &k;
        if (!keyword) return fail(lineNumber, "not a PO line: \"" + line.substr(0, 40) + "\"");
        // A keyword that comes again, or one before its predecessor, begins the next entry.
        if (pending.started && (pending.*(keyword->seen) || (keyword->field != Field::TEXT && pending.hasText))) {
            if (!finish()) return std::nullopt;
        }
        if (!pending.started) {
            pending.started = true;
            pending.entry.line = lineNumber;
            pending.entry.fuzzy = pendingFuzzy;
            pendingFuzzy = false;
        }
        if (keyword->field == Field::TEXT && !pending.hasId) return fail(lineNumber, "a msgstr before its msgid");
        if (keyword->field == Field::CONTEXT && pending.hasId) return fail(lineNumber, "a msgctxt after its msgid");
        if (!readQuoted(line, std::strlen(keyword->word), value, why)) return fail(lineNumber, why);
        pending.*(keyword->seen) = true;
        // Remembering the field sends the quoted lines that follow to the same string: msgstr ""
        // followed by "Hello " and "world" gives "Hello world".
        pending.entry.*(keyword->target) = value;
        field = keyword->field;
    }
    // Text that ends without a blank line still has its last entry open here.
    if (!finish()) return std::nullopt;
    // Checked on the joined strings, after escapes and continued lines are resolved. Comments and
    // the header are not in the list, so their bytes are not checked.
    for (const Entry& entry : catalogue.m_entries) {
        if (!isValidUtf8(entry.key) || !isValidUtf8(entry.source) || !isValidUtf8(entry.text)) {
            error = "line " + std::to_string(entry.line) + ": the entry \"" + entry.key + "\" is not UTF-8";
            return std::nullopt;
        }
    }
    return catalogue;
}

// The pointer leads into this catalogue's own list, so it must not be used after the catalogue is
// gone. An untranslated key gives a pointer to an empty string, not null.
const std::string* TextCatalogue::find(const std::string& key) const {
    auto found = m_byKey.find(key);
    return found == m_byKey.end() ? nullptr : &m_entries[found->second].text;
}
