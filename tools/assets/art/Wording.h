#pragma once
// Wording: the pictures with words in them, once per language. The words come from the game's own
// catalogues (res/lang/<code>.po, by key), so a picture says what the menus say. English pictures go
// into the pack itself, where every lookup finds them; the others into the pack's localized folder
// "lang/<code>" (the same relative paths), which the game puts in front while it speaks that language.
//
// Latin capitals, digits and the StrokeFont's signs are drawn in the pack's stroke lettering; any
// other text (Chinese) is drawn from the packed WenQuanYi Micro Hei font with the same outline and
// fill, so both languages share one look.

#include <cairo.h>

#include <string>
#include <vector>

#include "art/Pack.h"
#include "art/StrokeFont.h"

namespace art {

struct Language {
    std::string code;  ///< "en", "zh"
    Pack pack;         ///< where this language's pictures go
    /// The text of `key` in this language; throws std::runtime_error when the catalogue lacks it.
    const std::string& words(const std::string& key) const;
    /// The same, when its ink at `height` is no wider than `maxWidth`; else throws naming the key, so a
    /// translation too long for its picture stops the build instead of running off the picture.
    const std::string& wordsWithin(const std::string& key, double height, const TextStyle& style, double maxWidth) const;
};

/// The English text of `key` (the words a layout file holds beside the key); throws when missing.
const std::string& englishWords(const std::string& key);

/// Every language the game speaks, English first. Throws when a catalogue cannot be read.
std::vector<Language> languages(const Pack& pack);

/// Draws `text` centred on (cx, cy) at letter height `height`, in stroke lettering or, for text the
/// lettering has no glyphs for, in the packed font.
void drawWordsCentered(cairo_t* cr, const std::string& text, double cx, double cy, double height, const TextStyle& style = {});
/// The width drawWordsCentered covers, outline included.
double wordsInkWidth(const std::string& text, double height, const TextStyle& style = {});

/// In a language other than English, removes from `folder` (under "res") every file but `worded`: a
/// skeleton written whole for its worded parts keeps only those, and the game finds the rest (the same
/// for every language) in the pack itself.
void keepOnlyWorded(const Language& language, const std::string& folder, const std::vector<std::string>& worded);

/// The characters of `text` (whole UTF-8 sequences), for words laid out one character at a time.
std::vector<std::string> characters(const std::string& text);

}  // namespace art
