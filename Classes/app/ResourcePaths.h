#pragma once
// How the game names its packaged files: a bare name plus a suffix kind, found through the search paths
// that GameController::setResourcePath() installs.

#include <array>
#include <string>

enum FileSuffix : int {
    SUFFIX_PNG = 1,
    SUFFIX_JPG = 2,
    SUFFIX_ANU = 3,
    SUFFIX_JSON = 4,
    SUFFIX_YBD = 5,
    SUFFIX_WAV = 6,
    SUFFIX_MP3 = 7,
    SUFFIX_PLIST = 8,
    SUFFIX_TMX = 9,
    SUFFIX_ANIMATION = 10,  ///< our skeletal-animation files
    SUFFIX_LAYOUT = 11,     ///< our UI layout files
};

/// name + the suffix of `suffix`; a value outside the table leaves the name unchanged.
std::string getFilePath(const std::string& name, int suffix);

/// Folder under "res" that holds the UI layouts, one subfolder per screen part.
inline constexpr const char* UI_LAYOUT_ROOT = "res/layouts";

/// The game's skeletal animations. Entries before ANIMATION_GROUP_B_START are loaded from their data file
/// alone; the later ones also need the atlas "<name>0.png" with "<name>0.plist".
inline constexpr int ANIMATION_COUNT = 33;
inline constexpr int ANIMATION_GROUP_B_START = 22;
extern const std::array<const char*, ANIMATION_COUNT> ANIMATION_NAMES;
