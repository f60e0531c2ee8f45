/*
 * Lays out text without a font, by giving ASCII characters half the font size as width and others
 * the full size. The text is cut at line breaks into paragraphs, these into pieces, and the pieces
 * fill lines greedily up to the style's width. Lines and their widths grow side by side, and the
 * widest line sets the size when the style gives no width.
 */
#include "ApproximateTextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"

namespace engine {

namespace {

/// A piece that wrapping never splits (unless it alone is wider than the line): a word, or one
/// Chinese character, with the spaces in front of it.
struct Piece {
    std::string spaces;
    float spacesWidth = 0.0f;
    std::string text;
    float width = 0.0f;
    std::vector<utf8::CodePoint> codePoints;  ///< of `text`, to split an over-long word
};

// Spaces go with the piece that follows them: "ab  cd" gives "ab" and "  cd". Spaces at the end
// form a piece with no text.
std::vector<Piece> splitIntoPieces(const std::string& paragraph, float fontSize) {
    std::vector<Piece> pieces;
    Piece current;
    bool inWord = false;
    auto flush = [&] {
        if (!current.text.empty() || !current.spaces.empty()) pieces.push_back(std::move(current));
        current = Piece();
        inWord = false;
    };
    for (const utf8::CodePoint& cp : utf8::decode(paragraph)) {
        std::string bytes = paragraph.substr(cp.offset, cp.length);
        float width = ApproximateTextRasterizer::advance(cp.value, fontSize);
        if (cp.value == U' ' || cp.value == U'\t') {
            if (inWord) flush();
            current.spaces += bytes;
            current.spacesWidth += width;
            continue;
        }
        // Ends the word before it and stands as a piece of its own, so a line may break on either
        // side of it.
        if (utf8::isCjk(cp.value)) {
            if (inWord) flush();
            current.text = bytes;
            current.width = width;
            current.codePoints.push_back({cp.value, 0, cp.length});
            flush();
            continue;
        }
        // The offset is taken before the text grows, so it counts from the start of the piece, not
        // of the paragraph.
        current.codePoints.push_back({cp.value, current.text.size(), cp.length});
        current.text += bytes;
        current.width += width;
        inWord = true;
    }
    flush();
    return pieces;
}

// Slack for rounding in the summed widths, so that text which exactly fills the line is not
// wrapped.
constexpr float FIT_TOLERANCE = 1e-3f;

void wrapParagraph(const std::string& paragraph, const TextStyle& style, std::vector<std::string>& lines,
                   std::vector<float>& widths) {
    float maxWidth = style.dimensions.width;
    if (maxWidth <= 0.0f) {
        lines.push_back(paragraph);
        widths.push_back(ApproximateTextRasterizer::measure(paragraph, style.fontSize));
        return;
    }
    // Tells an empty paragraph, which still needs a blank line, from one whose lines are already
    // out.
    const size_t linesBefore = lines.size();
    std::string line;
    float lineWidth = 0.0f;
    bool lineHasText = false;
    auto endLine = [&] {
        lines.push_back(line);
        widths.push_back(lineWidth);
        line.clear();
        lineWidth = 0.0f;
        lineHasText = false;
    };
    for (const Piece& piece : splitIntoPieces(paragraph, style.fontSize)) {
        // At font size 20, "ab cd" measures 20 + 10 + 20 = 50: it stays whole at width 50 and
        // breaks before "cd" at width 45.
        if (lineHasText && lineWidth + piece.spacesWidth + piece.width > maxWidth + FIT_TOLERANCE) {
            endLine();  // the spaces at the break are dropped
        } else {
            line += piece.spaces;
            lineWidth += piece.spacesWidth;
        }
        // A single character goes in even when it is wider than the line, since it cannot be
        // split.
        if (lineWidth + piece.width <= maxWidth + FIT_TOLERANCE || piece.codePoints.size() <= 1) {
            line += piece.text;
            lineWidth += piece.width;
            lineHasText = lineHasText || !piece.text.empty();
            continue;
        }
        // A word longer than the line: as many characters as fit on each line.
        for (const utf8::CodePoint& cp : piece.codePoints) {
            float width = ApproximateTextRasterizer::advance(cp.value, style.fontSize);
            // Asking for text first puts at least one character on a line, however narrow. At font
            // size 20 and width 35, "abcd" becomes "abc" and "d".
            if (lineHasText && lineWidth + width > maxWidth + FIT_TOLERANCE) endLine();
            line += piece.text.substr(cp.offset, cp.length);
            lineWidth += width;
            lineHasText = true;
        }
    }
    // Spaces dropped at a break leave nothing behind, so they add no blank line here.
    if (lineHasText || !line.empty() || lines.size() == linesBefore) endLine();
}

}  // namespace

float ApproximateTextRasterizer::advance(char32_t c, float fontSize) { return c < 0x80 ? fontSize * 0.5f : fontSize; }

float ApproximateTextRasterizer::measure(const std::string& text, float fontSize) {
    float width = 0.0f;
    for (const utf8::CodePoint& cp : utf8::decode(text)) width += advance(cp.value, fontSize);
    return width;
}

TextLayout ApproximateTextRasterizer::layout(const std::string& text, const TextStyle& style) {
    TextLayout result;
    result.lineHeight = lineHeight(style.fontSize);
    std::vector<float> widths;
    if (!text.empty()) {
        size_t start = 0;
        // A line break at the very end leaves an empty last paragraph: "a\n" gives two lines, the
        // second blank.
        while (true) {
            size_t end = text.find('\n', start);
            std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            wrapParagraph(paragraph, style, result.lines, widths);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    float widest = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
    // A size set in the style wins even when the text is larger; lines beyond it are kept.
    result.size.width = style.dimensions.width > 0.0f ? style.dimensions.width : widest;
    result.size.height =
        style.dimensions.height > 0.0f ? style.dimensions.height : result.lineHeight * float(result.lines.size());
    return result;
}

}  // namespace engine
