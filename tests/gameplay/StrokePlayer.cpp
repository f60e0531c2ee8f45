/*
 * Turns one snapshot of the game state into one command string. The phase decides first: the
 * airship battle gives the window at index "drawn", while in spawning and bomb rain a pending
 * spell goes before the lowest target; in other cases the answer is a wait. Strokes go through
 * strokeFor, which also updates the stroke count and the last symbol. The count seeds the noise,
 * so the same run of states gives the same strokes.
 */
#include "StrokePlayer.h"

#include <engine/math/Vec2.h>

#include "app/PlayPhase.h"
#include "objects/SpriteType.h"
#include "remote/StrokeMaker.h"

namespace {

using nlohmann::json;

/// Where the player draws: a hand-sized box in the middle of the field, clear of the bars and panels.
const engine::Rect HAND_BOX(210, 420, 300, 300);
// Higher than the reach for carriers, because a flyer shows the symbol on itself and not on
// balloons above it.
constexpr double FLYER_IN_REACH = 1200.0;

bool isCarrier(int kind) { return kind == ThinOrc || kind == Warlock || kind == FatOrc || kind == MagicBottle || kind == Frog; }

/// The symbol of the lowest target in reach, or -1.
int lowestTarget(const json& state, const std::set<long>& spared) {
    int symbol = -1;
    double lowest = 1e9;
    for (const json& object : state["objects"]) {
        if (object["landed"].get<bool>() || object["dropping"].get<bool>() || spared.count(object["id"].get<long>())) continue;
        const int kind = object["kind"];
        const double y = object["y"];
        int candidate = -1;
        // Only the first balloon's symbol is taken; a carrier with several is dealt with over
        // several calls.
        if (isCarrier(kind) && !object["balloons"].empty() && y < StrokePlayer::CARRIER_IN_REACH) {
            candidate = object["balloons"][0];
        } else if ((kind == Bomb || kind == MagicBall) && object["symbol"].is_number() && y < FLYER_IN_REACH) {
            candidate = object["symbol"];
        }
        // With equal heights the object listed first wins. A candidate still at -1 had nothing to
        // draw.
        if (candidate >= 0 && y < lowest) {
            lowest = y;
            symbol = candidate;
        }
    }
    return symbol;
}

}  // namespace

std::string StrokePlayer::nextCommand(const json& state) {
    const std::string wait = "step " + std::to_string(WAIT);
    if (!state.contains("phase")) return wait;
    const int phase = state["phase"];
    if (phase == PHASE_AIRSHIP_BATTLE && state["airship"].is_object()) {
        const json& ship = state["airship"];
        const int drawn = ship["drawn"];
        if (drawn < int(ship["symbols"].size())) return strokeFor(ship["symbols"][size_t(drawn)]);
        return wait;
    }
    if (phase != PHASE_SPAWNING && phase != PHASE_BOMB_RAIN) return wait;
    const int spell = state["pendingSpell"];
    if (spell != 0) return strokeFor(spell);
    const int target = lowestTarget(state, spared);
    return target >= 0 ? strokeFor(target) : wait;
}

std::string StrokePlayer::strokeFor(int symbol) {
    strokemaker::StrokeStyle style;
    // Counted up before use, so the first stroke has seed 1.
    style.seed = static_cast<uint32_t>(++m_strokes);
    m_lastSymbol = symbol;
    return strokemaker::strokeCommand(
        strokemaker::makeStroke(static_cast<GestureRecognizer::GestureSymbolType>(symbol), HAND_BOX, style));
}
