#include "gameplay/SpellRules.h"

#include <algorithm>
#include <cmath>

#include "objects/PlayField.h"

namespace playrules {

namespace {
constexpr float TOP_EDGE_MARGIN = 15.0f;  ///< of a target that may lie beyond an edge and still be hit
constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr float COMBO_COUNT_GAP = 10.0f;     ///< between the word and its count
constexpr float COMBO_COUNT_MARGIN = 10.0f;  ///< kept free at the screen's edges
}  // namespace

bool carrierAboveScreen(float ballWorldY, float ballHeight) {
    return ballWorldY + ballHeight - TOP_EDGE_MARGIN >= playfield::TOP;
}

bool flyerSymbolOnScreen(const engine::Rect& symbolBox) {
    return symbolBox.getMinX() >= -TOP_EDGE_MARGIN && symbolBox.getMaxX() <= playfield::WIDTH + TOP_EDGE_MARGIN &&
           symbolBox.getMinY() >= -TOP_EDGE_MARGIN && symbolBox.getMaxY() <= playfield::TOP + TOP_EDGE_MARGIN;
}

float slowSpellSeconds(int spellTimeBuff) { return (1.0f + static_cast<float>(spellTimeBuff) / 100.0f) * 10.0f; }

float doubleCoinSeconds(int spellTimeBuff) { return 10.0f + 0.1f * static_cast<float>(spellTimeBuff); }

float frogRiseSpeed(int slowFallBuff) { return static_cast<float>(4.0 + slowFallBuff * -0.04); }

ComboCountPlace comboCountPlace(float wordRight, float countWidth) {
    ComboCountPlace place;
    const float room = playfield::WIDTH - 2.0f * COMBO_COUNT_MARGIN;
    if (countWidth > room) place.scale = room / countWidth;
    const float width = countWidth * place.scale;
    place.left = std::max(COMBO_COUNT_MARGIN, std::min(wordRight + COMBO_COUNT_GAP, playfield::WIDTH - COMBO_COUNT_MARGIN - width));
    return place;
}

float bottleSpellRotation(engine::Vec2 bottle) {
    // atan2 of the two sizes is atan of their ratio, and stays a number where the ratio is none.
    return std::atan2(std::fabs(bottle.y), std::fabs(playfield::WIDTH - bottle.x)) * DEGREES_PER_RADIAN;
}

}  // namespace playrules
