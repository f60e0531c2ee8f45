#pragma once
// The built-in text measurer, used until a backend installs a real rasterizer: every ASCII character
// advances half the font size, every other character the whole size, and lines are 1.2 sizes apart.
// It draws no pixels, but labels laid out with it have believable sizes in any run.
//
// Layout: lines break at '\n' and, when the style has a width, before the word (or Chinese character)
// that would cross it; a word wider than the whole width is broken between characters. Spaces at a
// break are dropped. The content size is the style's dimensions where given, otherwise the widest
// line by the number of lines.

#include "engine/render/TextRasterizer.h"

namespace engine {

class ApproximateTextRasterizer : public TextRasterizer {
public:
    TextLayout layout(const std::string& utf8, const TextStyle& style) override;
    RasterizedText rasterize(const TextLayout&, const TextStyle&) override { return {}; }

    /// The advance of one character at a font size.
    static float advance(char32_t c, float fontSize);
    static float lineHeight(float fontSize) { return fontSize * 1.2f; }
    /// The width of a (single-line) text.
    static float measure(const std::string& utf8, float fontSize);
};

}  // namespace engine
