#include "common/StringUtils.h"

#include <string_view>

std::vector<std::string> split_string(const char* text, char delimiter) {
    std::vector<std::string> items;
    std::string_view rest = text ? std::string_view(text) : std::string_view();
    for (size_t p = rest.find(delimiter); p != std::string_view::npos; p = rest.find(delimiter)) {
        if (p != 0) items.emplace_back(rest.substr(0, p));
        rest.remove_prefix(p + 1);
        if (!rest.empty() && rest.front() == delimiter) items.emplace_back();
    }
    items.emplace_back(rest);
    return items;
}

std::vector<std::string> split_string(const std::string& text, char delimiter) {
    // The C-string form stops at a zero byte; texts read from the data files end at their first zero too.
    return split_string(text.c_str(), delimiter);
}

namespace {

/// Walks one field; `put` receives each kept character. Returns what get_str_field returns.
template <class Put>
const char* scanField(const char* text, char delimiter, Put&& put) {
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\\') {
            ++p;
            if (*p == '\0') return nullptr;  // a backslash at the very end ends the field
            put(*p);
        } else if (*p == delimiter) {
            return p + 1;
        } else {
            put(*p);
        }
    }
    return nullptr;
}

}  // namespace

const char* get_str_field(const char* text, char delimiter, std::string& out) {
    if (!text) return nullptr;
    out.clear();
    return scanField(text, delimiter, [&](char c) { out.push_back(c); });
}

const char* get_str_field(const char* text, char delimiter, char* buffer, int bufferSize) {
    if (!text) return nullptr;
    const bool haveRoom = buffer && bufferSize > 0;
    int written = 0;
    // Characters beyond the buffer are skipped, not written, so the returned position is still right.
    const char* next = scanField(text, delimiter, [&](char c) {
        if (haveRoom && written < bufferSize - 1) buffer[written++] = c;
    });
    if (haveRoom) buffer[written] = '\0';
    return next;
}

namespace {
constexpr const char* WHITESPACE = " \n\r\t";
}

std::string ltrim(std::string& text) {
    text.erase(0, text.find_first_not_of(WHITESPACE));
    return text;
}

std::string rtrim(std::string& text) {
    const size_t last = text.find_last_not_of(WHITESPACE);
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

std::string trim(std::string& text) {
    rtrim(text);
    return ltrim(text);
}
