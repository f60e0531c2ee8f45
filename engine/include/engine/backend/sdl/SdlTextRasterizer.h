#pragma once
// SdlTextRasterizer: lays out and draws label text with SDL_ttf. It needs no display, so headless runs
// draw the same text pixels as the window.
//
// Layout: lines break at '\n' and, when the style has a width, before the word (or, in Chinese, the
// character) that would cross it; a word wider than the whole width is broken between characters.
// Spaces at a break are dropped. Lines are the font's line skip apart. The content size is the
// style's dimensions where given, otherwise the widest line by the number of lines.
//
// Pixels are white with alpha (the label tints them), aligned inside the content size as the style
// asks. They are drawn at the view's pixel density (frame pixels per design unit, rounded up to a
// whole number, 1 to 3), so text stays sharp on high-DPI screens; the label scales them to its size. Fonts are chosen by FontLocator; text that the chosen packaged font cannot show (Chinese in a
// Latin font) is drawn with the system font instead.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextRasterizer : public TextRasterizer {
public:
    /// Null (with a log line) when SDL_ttf cannot start or the machine has no usable font.
    static std::unique_ptr<SdlTextRasterizer> create();
    /// Creates one and installs it as the engine's rasterizer; false when none could be made (the
    /// built-in approximate measurer stays).
    static bool install();
    ~SdlTextRasterizer() override;

    TextLayout layout(const std::string& utf8, const TextStyle& style) override;
    RasterizedText rasterize(const TextLayout& layout, const TextStyle& style) override;

    /// Larger labels are refused (a bad dimension must not allocate gigabytes).
    static constexpr int MAX_SIDE = 4096;
    static constexpr int MAX_PIXEL_SCALE = 3;
    /// Pixels per design unit of the next rasterized texts; 0 (the default) follows the view.
    void setPixelScale(int scale) { m_pixelScale = std::clamp(scale, 0, MAX_PIXEL_SCALE); }
    int pixelScale() const;

private:
    SdlTextRasterizer() = default;
    /// The font for this style and text, opened once per (file, size, bold); null when none opens.
    TTF_Font* fontFor(const TextStyle& style, const std::string& text);
    TTF_Font* openFont(const std::string& path, int pixelSize, bool bold);

    std::map<std::tuple<std::string, int, bool>, TTF_Font*> m_fonts;
    std::map<std::string, bool> m_failedFonts;  ///< files that would not open, logged once
    int m_pixelScale = 0;
};

}  // namespace engine
