#pragma once
// The magic house's arithmetic, apart from its nodes so a test can check it without a scene: what
// each row sells, what an upgrade costs at its level, and whether the player's coins pay for a purchase.
// An upgrade's description shows its level through the game's texts (text::trNumber).

#include <array>
#include <vector>

#include "gesture/GestureSymbolType.h"

namespace shop {

inline constexpr int UPGRADE_COUNT = 4;
inline constexpr int MAGIC_COUNT = 5;

// Tags of the shop's widgets: the two tabs, then the buy buttons of the rows.
inline constexpr int TAG_SHOW_MAGIC = 101;     ///< the upgrade panel's tab to the magic panel
inline constexpr int TAG_SHOW_UPGRADES = 103;  ///< the magic panel's tab back to the upgrades
inline constexpr int FIRST_UPGRADE_TAG = 104;  ///< 104 ... 107, by BuffIndex
inline constexpr int FIRST_MAGIC_TAG = 113;    ///< 113 ... 117, by magic row

/// The item of upgrade `slot` (a BuffIndex, 0 ... 3) in the controller's item list.
inline constexpr int upgradeItem(int slot) { return slot + 3; }
/// The item of magic row `row` (0 ... 4).
inline constexpr int magicItem(int row) { return row + 7; }

/// What the magic rows teach, top to bottom: phi, heart, omega, thunder, beta.
inline constexpr std::array<GestureRecognizer::GestureSymbolType, MAGIC_COUNT> MAGIC_SYMBOLS = {
    GestureRecognizer::Phi, GestureRecognizer::Heart, GestureRecognizer::Omega, GestureRecognizer::Thunder,
    GestureRecognizer::Beta};

/// An upgrade's price at buff level `level`: the base doubled once per level. A price past the 32-bit
/// range stays at its largest value, which no purse holds, instead of wrapping into a gift.
int upgradePrice(int basePrice, int level);

/// Whether `money` pays `price`: coins never go below 0, and a negative price (damaged data) sells nothing.
bool canAfford(long money, int price);

/// Which of the magic list's hints show: more rows below the view, more above it. `innerY` is the
/// scroll view's inner container position (its lower edge in the view), which runs from
/// viewHeight - innerHeight (the top of the list in view) to 0 (its bottom in view).
struct ScrollHints {
    bool below = false;
    bool above = false;
};
ScrollHints scrollHints(float innerY, float viewHeight, float innerHeight);

/// Whether the gesture library already holds `symbol`.
bool ownsGesture(const std::vector<GestureRecognizer::GestureSymbolType>& library,
                 GestureRecognizer::GestureSymbolType symbol);

}  // namespace shop
