/*
 * Turns strings into lines and then into RGBA pixels with SDL_ttf. layout() picks a font, breaks
 * the text and measures it in design units; rasterize() takes that layout and draws the same lines
 * at a whole multiple of its size. Both get their font from fontFor(), which opens fonts through
 * one cache that owns them until the destructor runs. Objects come from create(), which starts
 * SDL_ttf first and gives null when text could not be drawn at all.
 */
#include "engine/backend/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/FontLocator.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/platform/Log.h"
#include "engine/render/LineBreaker.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

constexpr const char* TAG = "FONT";

// A failed measurement counts as zero width, the same as empty text.
int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Appends to lines without clearing it, so the paragraphs of one text collect in order.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& lines) {
    const auto measure = [font](const std::string& text) { return float(textWidth(font, text)); };
    for (std::string& line : breakParagraph(paragraph, float(width), measure)) lines.push_back(std::move(line));
}

// Spaces and control characters are skipped: a font without a glyph for a line break is still good
// for the text. One missing glyph above them is enough for false.
bool fontShowsAll(TTF_Font* font, const std::string& text) {
    for (const utf8::CodePoint& cp : utf8::decode(text)) {
        if (cp.value > ' ' && !TTF_GlyphIsProvided32(font, Uint32(cp.value))) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlTextRasterizer> SdlTextRasterizer::create() {
    if (TTF_Init() != 0) {  // counted: every successful init is paired with the TTF_Quit of the destructor
        log::error(TAG, "SDL_ttf cannot start: %s", TTF_GetError());
        return nullptr;
    }
    // fontFor() falls back on the system font, so there must be one. No object exists yet whose
    // destructor would balance TTF_Init, hence the TTF_Quit here.
    if (FontLocator::systemFontPath().empty()) {
        TTF_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlTextRasterizer>(new SdlTextRasterizer());
}

// When create() fails, the rasterizer set before stays in place.
bool SdlTextRasterizer::install() {
    std::unique_ptr<SdlTextRasterizer> rasterizer = create();
    if (!rasterizer) return false;
    TextRasterizer::set(std::move(rasterizer));
    return true;
}

// The fonts must be closed before TTF_Quit, which may shut down the library they belong to.
SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
    TTF_Quit();  // balances the TTF_Init of create(); SDL_ttf counts them
}

// The cache owns the returned font, so callers must not close it. Bold is part of the key because
// the style is set on the font object itself: regular and bold text from one file need two
// objects.
TTF_Font* SdlTextRasterizer::openFont(const std::string& path, int pixelSize, bool bold) {
    auto key = std::make_tuple(path, pixelSize, bold);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second;
    // Failures are kept by path alone: a file that failed at size 24 is not tried or logged again
    // at size 48.
    if (m_failedFonts.count(path)) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        log::error(TAG, "cannot open the font \"%s\": %s", path.c_str(), TTF_GetError());
        m_failedFonts[path] = true;
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    m_fonts.emplace(key, font);
    return font;
}

// The whole text gets one font. If a packaged font lacks a single glyph of it, all of it moves to
// the system font at the same size and weight; a font that is not packaged is taken without that
// check. Sizes round to whole pixels from 1 to 512, so 0.3 becomes 1.
TTF_Font* SdlTextRasterizer::fontFor(const TextStyle& style, const std::string& text) {
    // Sizes are design pixels; SDL_ttf takes points at 72 dpi, which are the same number.
    int pixelSize = std::clamp(int(std::lround(style.fontSize)), 1, 512);
    FontChoice choice = FontLocator::resolve(style.font);
    TTF_Font* font = choice.path.empty() ? nullptr : openFont(choice.path, pixelSize, choice.bold);
    if (font && (!choice.packaged || fontShowsAll(font, text))) return font;
    const std::string& system = FontLocator::systemFontPath();
    return system.empty() ? nullptr : openFont(system, pixelSize, choice.bold);
}

// Without a font the result has no lines. An empty string has no lines either, but does get a line
// height.
TextLayout SdlTextRasterizer::layout(const std::string& utf8, const TextStyle& style) {
    TextLayout result;
    TTF_Font* font = fontFor(style, utf8);
    if (!font) return result;
    result.lineHeight = float(TTF_FontLineSkip(font));
    int wrapWidth = int(std::floor(style.dimensions.width));
    if (!utf8.empty()) {
        size_t start = 0;
        // The text after the last line break is a paragraph too, even when empty: "a\n" gives "a"
        // and "", and "a\r\nb" gives "a" and "b".
        while (true) {
            size_t end = utf8.find('\n', start);
            std::string paragraph = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
            wrapParagraph(font, paragraph, wrapWidth, result.lines);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    int widest = 0;
    for (const std::string& line : result.lines) widest = std::max(widest, textWidth(font, line));
    float textHeight = result.lineHeight * float(result.lines.size());
    // A dimension set in the style wins even if the text is larger; otherwise three lines of 30
    // make a height of 90.
    result.size.width = style.dimensions.width > 0 ? style.dimensions.width : float(widest);
    result.size.height = style.dimensions.height > 0 ? style.dimensions.height : textHeight;
    return result;
}

// A set m_pixelScale is used as it is. The 0.01 taken off below absorbs rounding noise: a view
// scale of 2.004 gives 2, not 3.
int SdlTextRasterizer::pixelScale() const {
    if (m_pixelScale > 0) return m_pixelScale;
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return 1;
    // Frame pixels per design unit, rounded up: a 1.5x phone gets text drawn at 2x and scaled down.
    return std::clamp(int(std::ceil(std::max(view->getScaleX(), view->getScaleY()) - 0.01f)), 1, MAX_PIXEL_SCALE);
}

RasterizedText SdlTextRasterizer::rasterize(const TextLayout& layout, const TextStyle& style) {
    RasterizedText result;
    const int scale = pixelScale();
    // Rounded up before scaling, so the bitmap is an exact multiple of whole design units: 100.2
    // at scale 2 gives 202 pixels.
    int width = int(std::ceil(layout.size.width)) * scale;
    int height = int(std::ceil(layout.size.height)) * scale;
    if (layout.lines.empty() || width <= 0 || height <= 0) return result;
    if (width > MAX_SIDE || height > MAX_SIDE) {
        log::error(TAG, "a label of %d x %d pixels is too large to draw; it stays empty", width, height);
        return result;
    }
    // The lines are joined so that one font is chosen for all of them.
    std::string allText;
    for (const std::string& line : layout.lines) allText += line;
    TextStyle scaledStyle = style;
    scaledStyle.fontSize = style.fontSize * float(scale);
    TTF_Font* font = fontFor(scaledStyle, allText);
    if (!font) return result;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return result;
    // Transparent white, so that blended glyph edges stay white and only their alpha varies.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));

    // Lines sit where the layout put them (in design units), whatever the scale of the pixels.
    float lineHeight = (layout.lineHeight > 0 ? layout.lineHeight : float(TTF_FontLineSkip(font)) / float(scale)) * float(scale);
    float blockHeight = lineHeight * float(layout.lines.size());
    // Text taller than the canvas gets a negative top when centred or at the bottom: 120 in 100
    // starts at -10, and the blit clips the rest.
    float top = 0;
    if (style.vAlignment == TextVAlignment::CENTER) top = (float(height) - blockHeight) / 2;
    if (style.vAlignment == TextVAlignment::BOTTOM) top = float(height) - blockHeight;

    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        // A blank line draws nothing, but its index still counts and keeps its space.
        if (line.empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), white);
        if (!glyphs) continue;
        int x = 0;
        if (style.hAlignment == TextHAlignment::CENTER) x = (width - glyphs->w) / 2;
        if (style.hAlignment == TextHAlignment::RIGHT) x = width - glyphs->w;
        // Each line is rounded from its own exact position, so errors do not add up: a height of
        // 30.5 gives 0, 31, 61.
        SDL_Rect place{x, int(std::lround(top + lineHeight * float(i))), glyphs->w, glyphs->h};
        // Where the boxes of two lines overlap, a plain copy would wipe the upper line's glyphs
        // with transparent pixels.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(glyphs, nullptr, canvas, &place);
        SDL_FreeSurface(glyphs);
    }

    result.width = width;
    result.height = height;
    // The result is tightly packed, while canvas rows may be padded to their pitch; the conversion
    // between equal formats copies row by row and drops the padding.
    result.rgba.resize(size_t(width) * size_t(height) * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, canvas->pixels, canvas->pitch, SDL_PIXELFORMAT_RGBA32,
                      result.rgba.data(), width * 4);
    SDL_FreeSurface(canvas);
    return result;
}

}  // namespace engine
