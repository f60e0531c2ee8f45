/*
 * Plain functions that keep no state: they price upgrades, test purchases and place the scroll
 * hints.
 */
#include "screens/ShopInterfaceRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace shop {

int upgradePrice(int basePrice, int level) {
    int64_t price = basePrice;
    // Doubling in 64 bits and testing after each step stops at the 32-bit limit before anything
    // can overflow.
    for (int i = 0; i < level && price != 0; ++i) {
        price *= 2;
        if (price >= INT32_MAX || price <= INT32_MIN) return price > 0 ? INT32_MAX : INT32_MIN;
    }
    return static_cast<int>(price);
}

bool canAfford(long money, int price) { return price >= 0 && money >= price; }

bool ownsGesture(const std::vector<GestureRecognizer::GestureSymbolType>& library,
                 GestureRecognizer::GestureSymbolType symbol) {
    return std::find(library.begin(), library.end(), symbol) != library.end();
}

ScrollHints scrollHints(float innerY, float viewHeight, float innerHeight) {
    constexpr float SLACK = 1.0f;  // a row within a unit of the edge counts as shown
    // A view of 600 over a list of 1000 gives -400: innerY -400 shows only "below", 0 only
    // "above".
    const float top = viewHeight - innerHeight;
    if (top >= 0.0f) return {};  // everything fits
    return {innerY < -SLACK, innerY > top + SLACK};
}

}  // namespace shop
