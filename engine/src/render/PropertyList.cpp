/*
 * Turns property-list XML into a tree of Value nodes by recursive descent, and separately reads
 * number lists written with braces. parse sets up one Parser, whose parseDocument skips the
 * prolog, reads the root tag and passes it to parseValue, which calls itself for nested values.
 * The parsing helpers share one position that only moves forward, so each must leave it just past
 * what it consumed. The first failure fills the shared error text, and the empty result is then
 * passed up through the callers.
 */
#include "PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine::plist {

// Scans in file order, so with duplicate keys the first one wins. The pointer leads into this
// node's own entries and is valid only while they stay in place.
const Value* Value::find(const std::string& key) const {
    if (type != Type::DICT) return nullptr;
    for (const auto& [name, value] : entries) {
        if (name == key) return &value;
    }
    return nullptr;
}

// Text after a leading number is ignored: "12px" gives 12, while "px" and an empty string give the
// fallback. Overflow and non-finite results such as "inf" also give the fallback, so the result is
// finite whenever the fallback is.
double Value::asNumber(double fallback) const {
    switch (type) {
        case Type::INTEGER:
        case Type::REAL:
        case Type::BOOLEAN: return std::isfinite(number) ? number : fallback;
        case Type::STRING: {
            const char* begin = text.c_str();
            char* end = nullptr;
            errno = 0;
            double value = std::strtod(begin, &end);
            if (end == begin || errno == ERANGE || !std::isfinite(value)) return fallback;
            return value;
        }
        default: return fallback;
    }
}

// Booleans give "true" or "false", because the parser stores the tag name as their text.
std::string Value::asString() const { return type == Type::DICT || type == Type::ARRAY ? std::string() : text; }

namespace {

class Parser {
public:
    // Both arguments are kept as references, so they must outlive the parser.
    Parser(const std::string& xml, std::string& error) : m_xml(xml), m_error(error) {}

    // The <plist> wrapper is optional: a bare <dict> root is parsed directly. Both routes start at
    // depth 1, so the wrapper does not count towards MAX_DEPTH. Only whitespace, comments and
    // similar markup may follow the root.
    std::optional<Value> parseDocument() {
        skipProlog();
        Tag tag;
        if (!readTag(tag)) return fail("no root element");
        std::optional<Value> root;
        if (tag.name == "plist" && !tag.closing) {
            if (tag.selfClosing) return fail("empty <plist>");
            Tag inner;
            if (!readTag(inner)) return fail("unexpected end inside <plist>");
            root = parseValue(inner, 1);
            if (!root) return std::nullopt;
            Tag close;
            if (!readTag(close) || !close.closing || close.name != "plist") return fail("missing </plist>");
        } else {
            root = parseValue(tag, 1);
            if (!root) return std::nullopt;
        }
        skipMisc();
        if (m_pos < m_xml.size()) return fail("text after the root element");
        return root;
    }

private:
    struct Tag {
        std::string name;
        bool closing = false;
        bool selfClosing = false;
    };

    // Keeps the first message, which is the one closest to the cause. The return value is always
    // empty, so a caller can return it directly as its own failure.
    std::optional<Value> fail(const std::string& message) {
        if (m_error.empty()) m_error = message + " (at byte " + std::to_string(m_pos) + ")";
        return std::nullopt;
    }

    // m_pos may equal the text's length, where compare sees an empty remainder, but must not pass
    // it, because compare would then throw.
    bool startsWith(const char* text) const { return m_xml.compare(m_pos, std::strlen(text), text) == 0; }

    // strchr also finds the terminating zero of its set, so a NUL byte in the text has to be ruled
    // out separately or it would be skipped as whitespace.
    void skipSpace() {
        while (m_pos < m_xml.size() && std::strchr(" \t\r\n", m_xml[m_pos]) && m_xml[m_pos] != '\0') ++m_pos;
    }

    /// Skips whitespace, comments, processing instructions and declarations.
    void skipMisc() {
        while (true) {
            skipSpace();
            const char* closer = nullptr;
            if (startsWith("<!--")) closer = "-->";
            else if (startsWith("<?")) closer = "?>";
            else if (startsWith("<!")) closer = ">";
            if (!closer) return;
            size_t end = m_xml.find(closer, m_pos + 2);
            // With no closer, the rest of the text is skipped, so a readTag that follows fails on
            // reaching the end.
            m_pos = end == std::string::npos ? m_xml.size() : end + std::strlen(closer);
        }
    }

    void skipProlog() {
        if (startsWith("\xEF\xBB\xBF")) m_pos += 3;  // byte-order mark
        skipMisc();
    }

    /// Reads the next tag after any whitespace and comments; attributes are skipped.
    bool readTag(Tag& tag) {
        // Text standing where a tag is expected makes this return false without reporting; the
        // caller supplies the message that fits its context.
        skipMisc();
        if (m_pos >= m_xml.size() || m_xml[m_pos] != '<') return false;
        size_t end = m_xml.find('>', m_pos);
        if (end == std::string::npos) return false;
        std::string body = m_xml.substr(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        tag = Tag();
        if (!body.empty() && body.front() == '/') {
            tag.closing = true;
            body.erase(0, 1);
        }
        // The slash goes before the name is cut out, so "<true/>" gives the name "true" with
        // selfClosing set. A name ends at the first whitespace, which is how attributes drop away.
        if (!body.empty() && body.back() == '/') {
            tag.selfClosing = true;
            body.pop_back();
        }
        size_t nameEnd = body.find_first_of(" \t\r\n");
        tag.name = body.substr(0, nameEnd);
        return !tag.name.empty();
    }

    /// The text up to the closing tag `name`, entities decoded.
    std::optional<std::string> readText(const std::string& name) {
        // The closing bracket is left out of the search so that a tag with a space before it, as
        // in "</key >", is also found.
        std::string closer = "</" + name;
        size_t end = m_xml.find(closer, m_pos);
        if (end == std::string::npos) {
            fail("missing </" + name + ">");
            return std::nullopt;
        }
        std::string raw = m_xml.substr(m_pos, end - m_pos);
        size_t close = m_xml.find('>', end);
        if (close == std::string::npos) {
            fail("unterminated </" + name + ">");
            return std::nullopt;
        }
        m_pos = close + 1;
        // Tested on the raw text, before decoding: "&lt;" is accepted as content, while a nested
        // element or a comment is refused.
        if (raw.find('<') != std::string::npos) {
            fail("markup inside <" + name + ">");
            return std::nullopt;
        }
        return decodeEntities(raw);
    }

    // Zero, surrogates and values above 0x10FFFF become U+FFFD, so the output stays valid UTF-8.
    // As an example, 0x4E2D takes the three-byte branch and is split into 4, 0x38 and 0x2D, giving
    // E4 B8 AD.
    static void appendUtf8(std::string& out, unsigned long c) {
        if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    static std::string decodeEntities(const std::string& raw) {
        static const std::pair<const char*, char> named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            size_t semicolon = raw[i] == '&' ? raw.find(';', i) : std::string::npos;
            // An ampersand with no semicolon within 10 bytes is copied as plain text. The longest
            // valid hexadecimal form without leading zeros, "&#x10FFFF;", has its semicolon 9
            // bytes on.
            if (semicolon == std::string::npos || semicolon - i > 10) {
                out += raw[i];
                continue;
            }
            std::string entity = raw.substr(i + 1, semicolon - i - 1);
            bool decoded = false;
            if (entity.size() > 1 && entity[0] == '#') {
                bool hex = entity[1] == 'x' || entity[1] == 'X';
                const char* digits = entity.c_str() + (hex ? 2 : 1);
                char* end = nullptr;
                unsigned long code = std::strtoul(digits, &end, hex ? 16 : 10);
                // The digits must fill the whole reference, so "&#12a;" is not decoded and stays
                // as written.
                if (end != digits && *end == '\0') {
                    appendUtf8(out, code);
                    decoded = true;
                }
            } else {
                for (const auto& [name, c] : named) {
                    if (entity == name) {
                        out += c;
                        decoded = true;
                    }
                }
            }
            // Jumping to the semicolon means decoded output is not scanned again: "&amp;lt;"
            // becomes "&lt;", not "<". For an unknown name only the ampersand is copied here, and
            // the following rounds copy the rest.
            if (decoded) i = semicolon;
            else out += raw[i];
        }
        return out;
    }

    // The caller has already consumed the opening tag; on success the position is just past the
    // matching closing tag. The depth test comes before any recursion, which bounds the stack used
    // by nested input.
    std::optional<Value> parseValue(const Tag& tag, int depth) {
        if (depth > MAX_DEPTH) return fail("nesting too deep");
        if (tag.closing) return fail("unexpected </" + tag.name + ">");
        Value value;
        if (tag.name == "dict") {
            value.type = Value::Type::DICT;
            if (tag.selfClosing) return value;
            while (true) {
                Tag keyTag;
                if (!readTag(keyTag)) return fail("unexpected end inside <dict>");
                if (keyTag.closing && keyTag.name == "dict") return value;
                if (keyTag.name != "key" || keyTag.closing) return fail("expected <key> in <dict>, found <" + keyTag.name + ">");
                std::string key;
                if (!keyTag.selfClosing) {
                    auto text = readText("key");
                    if (!text) return std::nullopt;
                    key = *text;
                }
                // If </dict> stands here, parseValue refuses it as a closing tag, so a key without
                // a value is an error.
                Tag valueTag;
                if (!readTag(valueTag)) return fail("missing value for key \"" + key + "\"");
                auto entry = parseValue(valueTag, depth + 1);
                if (!entry) return std::nullopt;
                value.entries.push_back(Entry{std::move(key), std::move(*entry)});
            }
        }
        if (tag.name == "array") {
            value.type = Value::Type::ARRAY;
            if (tag.selfClosing) return value;
            while (true) {
                Tag itemTag;
                if (!readTag(itemTag)) return fail("unexpected end inside <array>");
                if (itemTag.closing && itemTag.name == "array") return value;
                auto item = parseValue(itemTag, depth + 1);
                if (!item) return std::nullopt;
                value.items.push_back(std::move(*item));
            }
        }
        if (tag.name == "true" || tag.name == "false") {
            value.type = Value::Type::BOOLEAN;
            value.number = tag.name == "true" ? 1.0 : 0.0;
            value.text = tag.name;
            // The long form <true></true> is accepted too; text between the tags is read past and
            // dropped.
            if (!tag.selfClosing && !readText(tag.name)) return std::nullopt;
            return value;
        }
        bool isInteger = tag.name == "integer";
        bool isReal = tag.name == "real";
        if (!isInteger && !isReal && tag.name != "string" && tag.name != "date" && tag.name != "data") {
            return fail("unknown element <" + tag.name + ">");
        }
        // A self-closing element keeps empty text, which is fine for a string but fails the number
        // check below.
        if (!tag.selfClosing) {
            auto text = readText(tag.name);
            if (!text) return std::nullopt;
            value.text = *text;
        }
        if (isInteger || isReal) {
            value.type = isInteger ? Value::Type::INTEGER : Value::Type::REAL;
            // Borrows the string conversion by wrapping the text in a temporary STRING value. NaN
            // works as the failure sign because asNumber otherwise returns finite numbers only.
            // The original digits stay in text, which matters for integers too large for a double
            // to hold exactly.
            double number = Value{Value::Type::STRING, value.text, 0.0, {}, {}}.asNumber(NAN);
            if (std::isnan(number)) return fail("<" + tag.name + "> holds no number: \"" + value.text + "\"");
            value.number = number;
        }
        return value;
    }

    const std::string& m_xml;
    std::string& m_error;
    size_t m_pos = 0;
};

}  // namespace

std::optional<Value> parse(const std::string& xml, std::string& error) {
    // Needed because fail writes only into an empty string; a leftover message would hide the new
    // one.
    error.clear();
    Parser parser(xml, error);
    return parser.parseDocument();
}

// Braces and commas are treated as plain separators and their nesting is not checked:
// "{{1,2},{3,4}}" and "1 2 3 4" both give four numbers. Any other character that does not begin a
// number makes the whole list fail.
std::optional<std::vector<float>> parseNumberList(const std::string& text, size_t count) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if (std::strchr("{}, \t\r\n", *p)) {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        if (end == p || !std::isfinite(value)) return std::nullopt;
        numbers.push_back(value);
        p = end;
    }
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

}  // namespace engine::plist
