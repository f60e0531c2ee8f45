#pragma once
// FontLocator: turns the font names labels ask for into font files on this machine.
//
// The game's texts are Chinese, and the names it asks for ("Verdana-Bold", "Arial", "Marker Felt", even
// the misspelt "arail") are fonts of the phones it was made for, none of which cover Chinese. So every
// such name maps to one system font that does (WenQuanYi Micro Hei, or Noto CJK / Droid fallback where
// that is what the machine has), bold when the name says so. A TrueType file name (".ttf", ".ttc",
// ".otf") found through FileUtils is used as it is; one that cannot be found falls back to the system
// font like any other name.

#include <string>

namespace engine {

struct FontChoice {
    std::string path;     ///< the font file to open; empty when the machine has no usable font
    bool bold = false;    ///< draw with the bold style (the file itself is a regular face)
    bool packaged = false;  ///< a file of the game's own, not the system font
};

class FontLocator {
public:
    static FontChoice resolve(const std::string& fontName);
    /// The first existing font of the known CJK-covering system fonts, or empty (logged once).
    static const std::string& systemFontPath();
};

}  // namespace engine
