#pragma once
// ResourceManifest: every packaged resource the game asks for by name, with the suffix kind it asks
// with, and every digit strip a character-map label reads with the glyph size it reads it with. The
// asset tests check the pack against these tables, so a name the code uses cannot go missing unseen.

#include <string>
#include <vector>

#include "app/ResourcePaths.h"

struct ResourceName {
    std::string name;
    /// A FileSuffix kind, or 0 for the few names the game writes with their extension ("tiaoguo.png").
    int suffix = 0;

    /// The file the search paths are asked for: the name completed with its suffix.
    std::string fileName() const { return getFilePath(name, suffix); }
};

/// All resources, in no particular order and without repeats. Built on first use.
const std::vector<ResourceName>& resourceManifest();

/// One way a label reads a digit strip: cells of itemWidth x itemHeight holding the characters from
/// startChar on. Every label of the game shows decimal digits only, so the strips hold "0" to "9".
struct CharMapUse {
    const char* image;  ///< name without suffix (a PNG)
    int itemWidth;
    int itemHeight;
    char startChar;
    int characters;     ///< how many characters the strip must hold from startChar on
    const char* usedBy; ///< what shows it
};

const std::vector<CharMapUse>& charMapUses();
