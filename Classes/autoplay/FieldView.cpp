/*
 * Turns the state's JSON and the touchable widgets into the view AutoplayPolicy decides from.
 * perceiveField picks the screen first and, in play, passes each object through asTarget, which
 * drops what no stroke can reach and works out how soon the rest lands; the survivors are split
 * into threats and bonuses and sorted lowest first. The policy later calls
 * secondsToGroundUnderFire to refine that landing time for a carrier that speeds up as its
 * balloons burst.
 */
#include "autoplay/FieldView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GameStatus.h"
#include "app/PlayPhase.h"
#include "objects/PlayField.h"
#include "objects/SpriteType.h"

namespace {

using nlohmann::json;

constexpr double FRAMES_PER_SECOND = 60.0;
// Finite, so that the policy can still subtract stroke costs from it and compare the results.
constexpr double NEVER = 1e9;
/// A flyer is within reach while its symbol is on screen, a little inside the edges.
constexpr float EDGE = 20.0f;

Screen screenOf(const json& state) {
    switch (state.value("status", 0)) {
    case STATUS_COVER: return Screen::TITLE;
    case STATUS_LOADING: return Screen::LOADING;
    case STATUS_CG: return Screen::INTRO;
    case STATUS_GUIDE: return Screen::TUTORIAL;
    // Without a phase there is nothing for the play rules to choose by, so the player only
    // watches.
    case STATUS_PLAYING: return state.contains("phase") ? Screen::PLAY : Screen::STARTING;
    case STATUS_NONE: return Screen::STARTING;
    default: return Screen::OTHER;
    }
}

// dropSpeed is in units a frame and negative when falling: at -1 and 120 units above the ground
// this gives 120 / 60 = 2 seconds. The early return also keeps a speed of zero out of the
// division.
double secondsToGround(float y, float dropSpeed) {
    if (dropSpeed >= 0.0f) return NEVER;
    return std::max(0.0, double(y - playfield::GROUND_Y) / (-double(dropSpeed) * FRAMES_PER_SECOND));
}

/// The member `key` of `object`, or null when there is none (a state never makes the player fail).
const json& member(const json& object, const char* key) {
    // Static because a reference to it is returned; looping over a null value runs no passes, so
    // callers may iterate a missing list unchecked.
    static const json none;
    if (!object.is_object()) return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

bool isThreat(int kind) { return isOrcKind(kind) || kind == Bomb; }

/// The object as a target, or false when no stroke can reach it now.
bool asTarget(const json& object, SeenTarget& target) {
    // A helicopter behind its repaint smoke takes no stroke until its next symbol shows.
    if (object.value("landed", false) || object.value("dropping", false) || object.value("repainting", false)) return false;
    target.id = object.value("id", 0L);
    target.kind = object.value("kind", -1);
    target.y = object.value("y", 0.0f);
    const float x = object.value("x", 0.0f);
    const float dropSpeed = object.value("dropSpeed", 0.0f);
    target.secondsToGround = secondsToGround(target.y, dropSpeed);
    target.fallSpeed = dropSpeed < 0.0f ? float(-double(dropSpeed) * FRAMES_PER_SECOND) : 0.0f;
    target.symbols.clear();
    const json& symbol = member(object, "symbol");
    if (symbol.is_number_integer()) {
        // Flyers and bombs show their symbol on their body.
        if (symbol.get<int>() < 0 || target.y > playfield::TOP - EDGE || x < EDGE || x > playfield::WIDTH - EDGE) return false;
        target.symbols.push_back(symbol.get<int>());
        return true;
    }
    if (target.y > reachHeight(target.kind)) return false;
    for (const json& balloon : member(object, "balloons")) {
        if (balloon.is_number_integer()) target.symbols.push_back(balloon.get<int>());
    }
    // The policy takes symbols.front() unchecked, so a carrier without balloons must not pass as a
    // target.
    return !target.symbols.empty();
}

}  // namespace

float reachHeight(int kind) {
    // Measured on the packaged animations: a thin orc's balloon comes on screen when its feet pass 900.
    switch (kind) {
    case Warlock:
    case FatOrc: return 850.0f;
    default: return 890.0f;
    }
}

// Speed is proportional to the balloons short of ten: a carrier falling at 60 with four balloons
// falls at 60 * 9 / 6 = 90 with one. From ten on the ratio would be zero, negative or a division
// by zero, so the speed stays as it is.
double fallSpeedWith(double speedNow, int balloonsNow, int balloonsThen) {
    // Ten balloons would hold a carrier still.
    constexpr double HOVERING = 10.0;
    if (balloonsNow >= HOVERING || balloonsThen >= HOVERING) return speedNow;
    return speedNow * (HOVERING - balloonsThen) / (HOVERING - balloonsNow);
}

// Reckons one balloon burst per stroke. From 300 units up at 60 a second with three balloons and
// one-second strokes, it falls 60, then about 69, and covers the last 171 at about 77 a second:
// some 4.2 seconds instead of 5.
double secondsToGroundUnderFire(const SeenTarget& target, double strokeSeconds) {
    const int balloons = int(target.symbols.size());
    if (!isOrcKind(target.kind) || balloons < 2 || target.fallSpeed <= 0.0f || strokeSeconds <= 0.0) return target.secondsToGround;
    double height = std::max(0.0, double(target.y - playfield::GROUND_Y));
    double elapsed = 0.0;
    for (int left = balloons; left > 1; --left) {
        const double speed = fallSpeedWith(target.fallSpeed, balloons, left);
        // It lands before this stroke ends, so the remaining balloons no longer matter.
        if (speed * strokeSeconds >= height) return elapsed + height / speed;
        height -= speed * strokeSeconds;
        elapsed += strokeSeconds;
    }
    return elapsed + height / fallSpeedWith(target.fallSpeed, balloons, 1);
}

const TouchableWidget* FieldView::button(std::string_view path) const {
    for (const TouchableWidget& widget : buttons) {
        const std::string& whole = widget.path;
        if (whole == path) return &widget;
        // Accepts a path's tail only at a slash: "start" finds "menu/start" but not "restart". The
        // size test keeps the index of that slash in range.
        if (whole.size() > path.size() && whole.compare(whole.size() - path.size(), path.size(), path) == 0 &&
            whole[whole.size() - path.size() - 1] == '/')
            return &widget;
    }
    return nullptr;
}

bool FieldView::showsPanel(std::string_view name) const {
    return std::find(panels.begin(), panels.end(), name) != panels.end();
}

FieldView perceiveField(const json& state, std::vector<TouchableWidget> buttons) {
    FieldView view;
    view.screen = screenOf(state);
    // Filled before the early return below, since the menus need their buttons too.
    view.buttons = std::move(buttons);
    if (view.screen == Screen::TUTORIAL) {
        const json& guide = member(state, "guide");
        const json& lesson = member(guide, "objects");
        SeenTarget orc;
        // The orc only tells whether the lesson can be drawn yet; the symbol itself is the guide's
        // step.
        if (lesson.is_array() && !lesson.empty() && asTarget(lesson[0], orc)) view.lessonSymbol = guide.value("step", -1);
    }
    if (view.screen != Screen::PLAY) return view;

    view.phase = state.value("phase", -1);
    view.stage = state.value("stage", 0);
    view.money = state.value("money", 0L);
    view.pendingSpell = state.value("pendingSpell", 0);
    const json& props = member(state, "props");
    const json& prices = member(state, "prices");
    for (size_t i = 0; i < 3; ++i) {
        if (props.is_array() && i < props.size()) view.props[i] = props[i].get<int>();
        if (prices.is_array() && i < prices.size()) view.prices[i] = prices[i].get<int>();
    }
    for (const json& panel : member(state, "panels")) {
        if (panel.is_string()) view.panels.push_back(panel.get<std::string>());
    }
    for (const json& object : member(state, "objects")) {
        SeenTarget target;
        if (!asTarget(object, target)) continue;
        (isThreat(target.kind) ? view.threats : view.bonuses).push_back(std::move(target));
    }
    // The id settles equal heights, which keeps the order, and so the choice of target, the same
    // from run to run.
    auto lowestFirst = [](const SeenTarget& a, const SeenTarget& b) { return a.y < b.y || (a.y == b.y && a.id < b.id); };
    std::sort(view.threats.begin(), view.threats.end(), lowestFirst);
    std::sort(view.bonuses.begin(), view.bonuses.end(), lowestFirst);

    const json& ship = member(state, "airship");
    const json& symbols = member(ship, "symbols");
    // The count of windows drawn is also the index of the next one: with symbols 3, 5, 7 and one
    // drawn, the next is 5, and with three drawn none is left.
    const int drawn = ship.is_object() ? ship.value("drawn", 0) : -1;
    if (symbols.is_array() && drawn >= 0 && size_t(drawn) < symbols.size()) view.airshipSymbol = symbols[size_t(drawn)].get<int>();
    return view;
}
