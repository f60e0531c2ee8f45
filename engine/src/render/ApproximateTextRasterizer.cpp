/*
 * Estimates text layouts from the characters alone, without any font. layout() cuts the text at
 * newlines, sends each paragraph through the line breaker and gathers the lines with their widths,
 * from which the content size follows unless the style fixes it. Breaking and the final size use
 * the same measure(), so the two agree.
 */
#include "ApproximateTextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineBreaker.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

void wrapParagraph(const std::string& paragraph, const TextStyle& style, std::vector<std::string>& lines,
                   std::vector<float>& widths) {
    const auto measure = [&style](const std::string& text) { return ApproximateTextRasterizer::measure(text, style.fontSize); };
    for (std::string& line : breakParagraph(paragraph, style.dimensions.width, measure)) {
        widths.push_back(measure(line));
        lines.push_back(std::move(line));
    }
}

}  // namespace

float ApproximateTextRasterizer::advance(char32_t c, float fontSize) { return c < 0x80 ? fontSize * 0.5f : fontSize; }

float ApproximateTextRasterizer::measure(const std::string& text, float fontSize) {
    float width = 0.0f;
    // At size 20, "ab" and one Chinese character measure 10 + 10 + 20 = 40.
    for (const utf8::CodePoint& cp : utf8::decode(text)) width += advance(cp.value, fontSize);
    return width;
}

TextLayout ApproximateTextRasterizer::layout(const std::string& text, const TextStyle& style) {
    TextLayout result;
    result.lineHeight = lineHeight(style.fontSize);
    std::vector<float> widths;
    if (!text.empty()) {
        size_t start = 0;
        while (true) {
            size_t end = text.find('\n', start);
            std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            wrapParagraph(paragraph, style, result.lines, widths);
            if (end == std::string::npos) break;
            // A trailing newline leads to one more, empty paragraph, which still counts as a line:
            // "a\n" gives two lines.
            start = end + 1;
        }
    }
    float widest = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
    result.size.width = style.dimensions.width > 0.0f ? style.dimensions.width : widest;
    result.size.height =
        style.dimensions.height > 0.0f ? style.dimensions.height : result.lineHeight * float(result.lines.size());
    return result;
}

}  // namespace engine
