#include "StrokeText.h"

#include <cstdlib>
#include <string>

namespace GestureTool {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::optional<float> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool isBlank(std::string_view line) {
    for (char c : line)
        if (!isSpace(c)) return false;
    return true;
}

std::optional<GestureRecognizer::Path> parseStroke(std::string_view line) {
    GestureRecognizer::Path points;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isSpace(line[at])) ++at;
        if (at == line.size()) break;
        std::size_t end = at;
        while (end < line.size() && !isSpace(line[end])) ++end;
        const std::string_view token = line.substr(at, end - at);
        at = end;

        const std::size_t comma = token.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        const auto x = parseNumber(std::string(token.substr(0, comma)));
        const auto y = parseNumber(std::string(token.substr(comma + 1)));
        if (!x || !y) return std::nullopt;
        points.emplace_back(*x, *y);
    }
    return points;
}

}  // namespace GestureTool
