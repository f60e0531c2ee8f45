#include "engine/render/LineBreaker.h"

#include <string_view>

#include "engine/render/Utf8.h"

namespace engine {

namespace {

// A line may take this much more than its width: measured widths are sums of floats.
constexpr float FIT_TOLERANCE = 1e-3f;

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

/// Punctuation that never starts a line: it stays with the character before it.
bool isClosing(char32_t c) {
    constexpr std::u32string_view CLOSING = U"，。！？、：；）》」』】〕〉”’…‥·～％,.!?;:)]}%";
    return CLOSING.find(c) != std::u32string_view::npos;
}

/// Punctuation that never ends a line: it stays with the character after it.
bool isOpening(char32_t c) {
    constexpr std::u32string_view OPENING = U"（《「『【〔〈“‘([{";
    return OPENING.find(c) != std::u32string_view::npos;
}

struct Unit {
    std::string spaces;  ///< in front of the unit; dropped when the unit starts a line
    std::string body;
    bool cut = false;    ///< a piece of a word too wide for any line: never moved
};

std::vector<Unit> splitUnits(const std::string& paragraph) {
    std::vector<Unit> units;
    std::string spaces;
    bool inWord = false;     // the last unit is a Latin word still growing
    bool glueNext = false;   // the last unit ends with an opening mark
    for (const utf8::CodePoint& cp : utf8::decode(paragraph)) {
        const std::string bytes = paragraph.substr(cp.offset, cp.length);
        const char32_t c = cp.value;
        if (isSpace(c)) {
            spaces += bytes;
            inWord = false;
            glueNext = false;
            continue;
        }
        const bool cjk = utf8::isCjk(c);
        // After an opening mark, a closing mark, or the rest of a Latin word (its brackets too): no break.
        const bool join = !units.empty() && spaces.empty() && (glueNext || isClosing(c) || (inWord && !cjk));
        if (join) {
            units.back().body += bytes;
        } else {
            units.push_back(Unit{std::move(spaces), bytes, false});
            spaces.clear();
        }
        glueNext = isOpening(c) && !(inWord && !cjk);  // "f(x)": the bracket is the word's
        inWord = !cjk;
    }
    if (!spaces.empty()) units.push_back(Unit{std::move(spaces), std::string(), false});
    return units;
}

std::string lineText(const std::vector<Unit>& line) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i > 0) text += line[i].spaces;
        text += line[i].body;
    }
    return text;
}

}  // namespace

std::vector<std::string> breakUnits(const std::string& paragraph) {
    std::vector<std::string> result;
    for (const Unit& unit : splitUnits(paragraph)) result.push_back(unit.spaces + unit.body);
    return result;
}

std::vector<std::string> breakParagraph(const std::string& paragraph, float maxWidth, const TextMeasure& measure) {
    if (maxWidth <= 0.0f || paragraph.empty()) return {paragraph};
    const auto fits = [&](const std::string& text) { return measure(text) <= maxWidth + FIT_TOLERANCE; };

    std::vector<std::vector<Unit>> lines(1);  // a new line is begun only for a unit to go on it
    for (Unit& unit : splitUnits(paragraph)) {
        std::vector<Unit>& line = lines.back();
        if (unit.body.empty()) continue;  // trailing spaces
        if (!line.empty() && fits(lineText(line) + unit.spaces + unit.body)) {
            line.push_back(std::move(unit));
            continue;
        }
        if (!line.empty()) lines.emplace_back();
        if (fits(unit.body)) {
            lines.back().push_back(std::move(unit));
            continue;
        }
        // Wider than any line: as many characters as fit on each line, one at least.
        std::string piece;
        for (const utf8::CodePoint& cp : utf8::decode(unit.body)) {
            const std::string character = unit.body.substr(cp.offset, cp.length);
            if (!piece.empty() && !fits(piece + character)) {
                lines.back().push_back(Unit{std::string(), piece, true});
                lines.emplace_back();
                piece.clear();
            }
            piece += character;
        }
        lines.back().push_back(Unit{std::string(), piece, true});
    }
    if (lines.size() >= 2) {
        std::vector<Unit>& last = lines.back();
        std::vector<Unit>& before = lines[lines.size() - 2];
        if (last.size() == 1 && !last.front().cut && before.size() >= 3 && !before.back().cut) {
            std::vector<Unit> joined{before.back()};
            joined.push_back(last.front());
            if (fits(lineText(joined))) {
                before.pop_back();
                last = std::move(joined);
            }
        }
    }

    std::vector<std::string> result;
    for (const std::vector<Unit>& line : lines) result.push_back(lineText(line));
    return result;
}

bool endsWithLoneUnit(const std::vector<std::string>& lines) {
    if (lines.size() < 2) return false;
    size_t units = 0;
    for (const Unit& unit : splitUnits(lines.back())) units += unit.body.empty() ? 0 : 1;
    return units == 1;
}

}  // namespace engine
