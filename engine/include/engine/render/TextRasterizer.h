#pragma once
// TextRasterizer: measures and draws text for labels. The engine has a built-in approximate measurer
// (fixed advance per character, no pixels) so label sizes are known in any run; the SDL backend
// installs a real one (TrueType fonts through SDL_ttf) that also works without a display.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string font;          ///< a font name ("Verdana-Bold", "Arial") or a .ttf file name
    float fontSize = 20.0f;
    Size dimensions;           ///< 0 width: no wrapping; 0 height: as tall as the text needs
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

struct TextLayout {
    std::vector<std::string> lines;  ///< after wrapping at the width and at '\n'
    Size size;                       ///< the label's content size
    float lineHeight = 0.0f;
};

struct RasterizedText {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  ///< white glyphs with alpha; the label tints them
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual TextLayout layout(const std::string& utf8, const TextStyle& style) = 0;
    /// Pixels of the laid-out text; an empty result means "no pixels" (the approximate measurer).
    virtual RasterizedText rasterize(const TextLayout& layout, const TextStyle& style) = 0;

    static TextRasterizer& get();
    /// Installs a rasterizer (the engine owns it); null restores the built-in approximate one.
    static void set(std::unique_ptr<TextRasterizer> rasterizer);
};

}  // namespace engine
