#pragma once
// The colours that carry meaning: every balloon is the colour its name says, and every symbol icon
// takes the colour of its balloon (the spells have their own).

#include <array>

#include "art/Color.h"

namespace art {

/// Balloon colours by balloon index 0-11 ("fen" pink ... "shenlan" dark blue, "taoxinqiqiu" heart red).
inline constexpr std::array<Rgb, 12> BALLOON_COLORS = {
    Rgb::hex(0xFF85C0),  // fen      pink
    Rgb::hex(0xFFD43B),  // huang    yellow
    Rgb::hex(0x51CF66),  // lv       green
    Rgb::hex(0xF03E3E),  // hong     red
    Rgb::hex(0xADB5BD),  // hui      grey
    Rgb::hex(0x339AF0),  // lan      blue
    Rgb::hex(0x9C36B5),  // zi       purple
    Rgb::hex(0xB197FC),  // zi1      lavender purple
    Rgb::hex(0x6A1B9A),  // zi2      deep purple
    Rgb::hex(0xDA77F2),  // zi3      orchid purple
    Rgb::hex(0x1A3E8C),  // shenlan  dark blue
    Rgb::hex(0xFF4D6D),  // taoxinqiqiu  heart red
};

/// Icon colours by symbol 0-16: the balloon colours for 0-10, then star gold, lightning yellow, heart
/// red, omega teal, phi indigo and beta orange.
inline constexpr std::array<Rgb, 17> SYMBOL_COLORS = {
    BALLOON_COLORS[0], BALLOON_COLORS[1], BALLOON_COLORS[2], BALLOON_COLORS[3], BALLOON_COLORS[4],
    BALLOON_COLORS[5], BALLOON_COLORS[6], BALLOON_COLORS[7], BALLOON_COLORS[8], BALLOON_COLORS[9],
    BALLOON_COLORS[10],
    Rgb::hex(0xFAB005),  // xing      star
    Rgb::hex(0xFFE066),  // shandian  lightning
    Rgb::hex(0xE03131),  // taoxin    heart
    Rgb::hex(0x12B886),  // oumiga    omega
    Rgb::hex(0x4C6EF5),  // burenshi  phi
    Rgb::hex(0xFD7E14),  // beita     beta
};

inline constexpr Rgb ORC_GREEN = Rgb::hex(0x6DAA45);
inline constexpr Rgb ORC_DARK_GREEN = Rgb::hex(0x4E7F33);
inline constexpr Rgb WOOD = Rgb::hex(0x9C6B3C);
inline constexpr Rgb GOLD = Rgb::hex(0xFFC61A);
inline constexpr Rgb GOLD_DARK = Rgb::hex(0xC98A00);
inline constexpr Rgb PARCHMENT = Rgb::hex(0xFFF1D0);

}  // namespace art
