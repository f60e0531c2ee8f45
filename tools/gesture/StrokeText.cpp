#include "StrokeText.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace GestureTool {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The rare forms from_chars refuses or reads differently ("+1", hex, overflow, bytes it
// stops at) go to strtof itself, so every number reads as it always has.
bool parseNumberSlowly(std::string_view text, float& value) {
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

// Plain decimals of at most seven digits, the way strokes are written ("-12.5"): the digits
// make an integer below 2^24 and the decimal places a power of ten below 2^24, both exact
// in a float, so their one quotient is rounded once, to nearest, exactly as strtof rounds
// the decimal itself. Anything else is left to the general readers.
bool parseShortDecimal(std::string_view text, float& value) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++at;
    std::uint32_t digits = 0;
    int count = 0, places = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            if (++count > 7) return false;
            digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
            places += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    static constexpr float kPowersOfTen[8] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const float magnitude = static_cast<float>(digits) / kPowersOfTen[places];
    value = negative ? -magnitude : magnitude;
    return true;
}

// from_chars rounds a decimal exactly as strtof does, without strtof's copy, locale and
// errno; when it takes the whole text without complaint, its value is strtof's.
// (A bool and an out-parameter rather than an optional: the optional went back through
// memory on every number.)
bool parseNumber(std::string_view text, float& value) {
    if (text.empty()) return false;
    if (parseShortDecimal(text, value)) return true;
    const char* const end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    if (read.ec == std::errc{} && read.ptr == end) return true;
    return parseNumberSlowly(text, value);
}

}  // namespace

bool isBlank(std::string_view line) {
    for (char c : line)
        if (!isSpace(c)) return false;
    return true;
}

std::optional<GestureRecognizer::Path> parseStroke(std::string_view line) {
    GestureRecognizer::Path points;
    if (!parseStrokeInto(line, points)) return std::nullopt;
    return points;
}

bool parseStrokeInto(std::string_view line, GestureRecognizer::Path& points) {
    points.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isSpace(line[at])) ++at;
        if (at == line.size()) break;
        std::size_t end = at;
        while (end < line.size() && !isSpace(line[end])) ++end;
        const std::string_view token = line.substr(at, end - at);
        at = end;

        const std::size_t comma = token.find(',');
        if (comma == std::string_view::npos) return false;
        float x = 0.0f, y = 0.0f;
        if (!parseNumber(token.substr(0, comma), x) || !parseNumber(token.substr(comma + 1), y)) return false;
        points.emplace_back(x, y);
    }
    return true;
}

}  // namespace GestureTool
