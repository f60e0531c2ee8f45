#include "common/TextLayout.h"

#include <unordered_map>

#include <engine/platform/Log.h>
#include <engine/render/LineBreaker.h>
#include <engine/render/Utf8.h>
#include <engine/scene/Label.h>

namespace {

constexpr const char* FONT = "Verdana-Bold";

/// Bytes of the UTF-8 sequence that starts with `lead` (1 to 6), or 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return 0;  // a continuation byte
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    if (lead < 0xFE) return 6;
    return 0;
}

/// True when none of the sequence's bytes is the text's end.
bool isComplete(const char* p, int length) {
    // Stops at the first zero byte, so a sequence cut short by the end of the text is never read
    // past it.
    for (int k = 1; k < length; ++k) {
        if (p[k] == '\0') return false;
    }
    return true;
}

float measure(const std::string& character, float fontSize) {
    engine::Label* label = engine::Label::createWithTTF(character, FONT, fontSize);
    return label ? label->getContentSize().width : 0.0f;
}

}  // namespace

std::vector<std::string> split_string(const char* text, float maxWidth, float fontSize, char delimiter) {
    std::unordered_map<std::string, float> widths;  // one label per distinct character is enough
    const auto measureLine = [&](const std::string& line) {
        float width = 0.0f;
        for (const engine::utf8::CodePoint& cp : engine::utf8::decode(line)) {
            const std::string character = line.substr(cp.offset, cp.length);
            auto known = widths.find(character);
            width += known != widths.end() ? known->second : (widths[character] = measure(character, fontSize));
        }
        return width;
    };

    std::vector<std::string> lines;
    std::string paragraph;
    const char* p = text ? text : "";
    while (*p != '\0') {
        if (*p == delimiter) {
            // The delimiter ends a line of its own; an empty one is dropped.
            if (!paragraph.empty()) {
                for (std::string& line : engine::breakParagraph(paragraph, maxWidth, measureLine)) lines.push_back(std::move(line));
            }
            paragraph.clear();
            ++p;
            continue;
        }
        const int length = sequenceLength(static_cast<unsigned char>(*p));
        if (length == 0 || !isComplete(p, length)) {
            engine::log::error("TEXT", "split_string: invalid UTF-8 at byte %d of \"%s\"",
                               static_cast<int>(p - text), text);
            break;
        }
        paragraph.append(p, static_cast<size_t>(length));
        p += length;
    }
    for (std::string& line : engine::breakParagraph(paragraph, maxWidth, measureLine)) lines.push_back(std::move(line));
    return lines;
}
