#pragma once
// The pictures that show a symbol to the player: the coloured balloon an orc hangs from,
// and the icon drawn on flyers that carry a symbol without a balloon. Names are without
// suffix and go through getFilePath like every other picture.

#include <array>

#include "gesture/GestureSymbolType.h"

namespace GestureRecognizer {

/// Balloon pictures for symbols 0 to 11; thunder and the later spell symbols have none.
extern const std::array<const char*, 12> kBalloonPictures;
/// Symbol icons, one per symbol 0 to 16.
extern const std::array<const char*, kGestureSymbolCount> kSymbolIcons;

/// The balloon picture of a symbol, or nullptr for a symbol that never rides a balloon.
const char* balloonPicture(GestureSymbolType symbol);
/// The icon of a symbol, or nullptr for Unknown and out-of-range values.
const char* symbolIcon(GestureSymbolType symbol);

}  // namespace GestureRecognizer
