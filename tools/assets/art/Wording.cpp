/*
 * Looks up words by key in each language's catalogue, then measures and draws them, either with
 * the pack's stroke letters or with the packed font. One test on the text makes that choice for
 * measuring and drawing alike, so a checked width belongs to the lettering that is really drawn.
 * Catalogues and the font face are loaded on first use and kept for the whole run. Unreadable
 * files, absent texts and texts too wide for their picture end in a std::runtime_error.
 */
#include "art/Wording.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "art/Draw.h"
#include "text/TextCatalogue.h"

namespace art {

namespace {

// Each code needs a catalogue file of the same name.
const char* const LANGUAGES[] = {"en", "zh"};
// Chinese characters fill their em square; at this share of the stroke letters' height they look as
// big as the capitals beside them.
constexpr double CJK_SIZE = 1.18;

// The returned reference stays valid while further catalogues are loaded, because a std::map never
// moves its elements. A failed load stores nothing.
const TextCatalogue& catalogue(const std::string& code) {
    static std::map<std::string, TextCatalogue> loaded;
    auto found = loaded.find(code);
    if (found != loaded.end()) return found->second;
    const std::string path = std::string(BRAKKMARCH_CATALOGUE_DIR) + "/" + code + ".po";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the catalogue " + path);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<TextCatalogue> parsed = TextCatalogue::parse(text.str(), error);
    if (!parsed) throw std::runtime_error(path + ": " + error);
    return loaded.emplace(code, std::move(*parsed)).first->second;
}

// An empty text counts as absent, so an untranslated entry stops the run instead of giving a blank
// picture.
const std::string& catalogueText(const std::string& code, const std::string& key) {
    const std::string* text = catalogue(code).find(key);
    if (!text || text->empty()) throw std::runtime_error("the " + code + " catalogue has no text for \"" + key + "\"");
    return *text;
}

// A single lower-case letter or non-ASCII byte sends the whole text to the font: "GO 2" is drawn
// in strokes, "Go 2" is not. The bytes must be read as unsigned, or those from 0x80 up could be
// negative and pass.
bool strokeLetteringDraws(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80 || (c >= 'a' && c <= 'z')) return false;
    }
    return true;
}

/// The packed font as a cairo face, opened once for the generator's whole run.
cairo_font_face_t* packedFont() {
    static cairo_font_face_t* face = [] {
        FT_Library library = nullptr;
        FT_Face ftFace = nullptr;
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, BRAKKMARCH_PACKED_FONT, 0, &ftFace) != 0)
            throw std::runtime_error(std::string("cannot open the font ") + BRAKKMARCH_PACKED_FONT);
        // The face and the library live as long as the generator: its pictures are drawn until it exits.
        return cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    }();
    return face;
}

void setFill(cairo_t* cr, const TextStyle& style, double top, double bottom) {
    if (!style.gradient) {
        setColor(cr, style.fill);
        return;
    }
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(gradient, 0, style.fill.r, style.fill.g, style.fill.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, style.fillBottom.r, style.fillBottom.g, style.fillBottom.b);
    cairo_set_source(cr, gradient);
    cairo_pattern_destroy(gradient);
}

// Leaves the font face and size set on `cr`, and drawWordsCentered() relies on that when it asks
// for the text's path.
cairo_text_extents_t fontExtents(cairo_t* cr, const std::string& text, double height) {
    cairo_set_font_face(cr, packedFont());
    cairo_set_font_size(cr, height * CJK_SIZE);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents;
}

}  // namespace

const std::string& Language::words(const std::string& key) const { return catalogueText(code, key); }

const std::string& Language::wordsWithin(const std::string& key, double height, const TextStyle& style,
                                         double maxWidth) const {
    const std::string& text = words(key);
    const double width = wordsInkWidth(text, height, style);
    // A text exactly maxWidth wide still fits.
    if (width > maxWidth) {
        throw std::runtime_error("the " + code + " text of \"" + key + "\" is " + std::to_string(int(width)) +
                                 " wide; its picture has room for " + std::to_string(int(maxWidth)));
    }
    return text;
}

const std::string& englishWords(const std::string& key) { return catalogueText("en", key); }

std::vector<Language> languages(const Pack& pack) {
    std::vector<Language> result;
    for (const char* code : LANGUAGES) {
        catalogue(code);  // a catalogue that cannot be read stops the generator here
        const std::string folder = std::string("lang/") + code;
        // English goes straight into the main pack; "zh" gets the root "lang/zh", so its pictures
        // land in "lang/zh/res".
        result.push_back(Language{code, code == std::string("en") ? pack : Pack(pack.root() / folder)});
    }
    return result;
}

void drawWordsCentered(cairo_t* cr, const std::string& text, double cx, double cy, double height, const TextStyle& style) {
    if (strokeLetteringDraws(text)) {
        drawTextCentered(cr, text, cx, cy, height, style);
        return;
    }
    cairo_save(cr);
    const cairo_text_extents_t ink = fontExtents(cr, text, height);
    cairo_new_path(cr);
    // Centres the visible ink, not the pen's advance. With ink 100 wide, a bearing of 4 and cx
    // 320, the pen starts at 266 and the ink runs from 270 to 370.
    cairo_move_to(cr, cx - ink.width / 2 - ink.x_bearing, cy - ink.height / 2 - ink.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke lettering's weight thickens the glyphs a little; the outline goes round that.
    const double thicken = style.weight * height * 0.35;
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // A stroke lies half inside the glyph's edge, so the outline width is doubled to show in
        // full outside. At height 34, weight 0.17 and outline 4, the line is about 2.02 + 8 =
        // 10.02 wide.
        cairo_set_line_width(cr, thicken + 2 * style.outlineWidth);
        cairo_stroke_preserve(cr);
    }
    setFill(cr, style, cy - ink.height / 2, cy + ink.height / 2);
    cairo_set_line_width(cr, thicken);
    // Thickens the glyphs over the inner part of the outline and keeps the path for the fill that
    // follows.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

double wordsInkWidth(const std::string& text, double height, const TextStyle& style) {
    if (strokeLetteringDraws(text)) return inkWidth(text, height, style);
    // Measuring needs a context but draws nothing, so one pixel is enough.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    const double width = fontExtents(cr, text, height).width;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Must match the line width of the outline pass in drawWordsCentered(), half of which sticks
    // out on each side.
    return width + style.weight * height * 0.35 + 2 * style.outlineWidth;
}

void keepOnlyWorded(const Language& language, const std::string& folder, const std::vector<std::string>& worded) {
    // The English folder is the full set, so nothing is removed from it.
    if (language.code == "en") return;
    for (const auto& entry : std::filesystem::directory_iterator(language.pack.res(folder))) {
        if (std::find(worded.begin(), worded.end(), entry.path().filename().string()) == worded.end())
            std::filesystem::remove_all(entry.path());
    }
}

// Splits UTF-8 text into characters by the length each lead byte announces: a byte below 0x80
// stands alone, while 0xE4 takes three. The length is capped at what is left, so a text cut off
// mid-character still ends the loop.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> result;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = std::min<size_t>(lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4, text.size() - i);
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

}  // namespace art
