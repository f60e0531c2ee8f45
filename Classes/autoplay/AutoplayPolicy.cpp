#include "autoplay/AutoplayPolicy.h"

#include <algorithm>

#include "app/PlayPhase.h"
#include "objects/SpriteType.h"
#include "remote/SeededNoise.h"

namespace {

constexpr double GLANCE = 0.1;  ///< seconds a waiting player takes before it looks again
constexpr float SETTLED = 1.0f;  ///< design units a button may have moved since the last look
/// Seconds to the ground below which the nearest threat makes the field busy enough for the spell.
constexpr double CLOSE_CALL = 3.0;

/// A look this soon after the last stroke lifted chains the next stroke to it (a frame and a half).
constexpr double DRAWING_ON = 1.5 / 60.0;
/// A stroke may take this much longer than the last one of its symbol.
constexpr double HAND_VARIES = 1.15;

/// Balloons show the symbols 0 to 11; the rest are spells.
constexpr int LAST_BALLOON_SYMBOL = 11;

const char* const TIPS_CONFIRM = "tipsLayer/confirm";
const char* const LEAVE_CLOSE = "leaveLayer/close";
const char* const TITLE_START = "start";
const char* const INTRO_SKIP = "skip";
const char* const START_RUN = "daojuxuanze/Panel_1/Button_1";
const char* const BUY_PROP[3] = {"daoju1/Button_3", "daoju2/Button_3_5", "daoju3/Button_3_7"};
const char* const REVIVE = "youxishibai/ProjectNode_4/Button_1";
const char* const SKIP_TO_RESULTS = "Image_82";
const char* const CLOSE_RESULTS = "zhanjitongji/Button_4";

}  // namespace

Decision AutoplayPolicy::decide(const FieldView& view, double seconds, SeededNoise& noise) {
    Decision next = Decision::wait(GLANCE);
    if (view.button(LEAVE_CLOSE)) {
        // "Leave the game?" over everything (its own back key in the shop or the settings asked): this
        // player stays, and nothing under the question answers until it goes.
        next = press(view, LEAVE_CLOSE);
    } else if (view.button(TIPS_CONFIRM)) {
        // A question or a notice: the player agrees (a revival it asked for) or acknowledges it.
        next = press(view, TIPS_CONFIRM);
    } else {
        switch (view.screen) {
        case Screen::TITLE: next = onTitle(view); break;
        case Screen::INTRO: next = onIntro(view, seconds); break;
        case Screen::TUTORIAL: next = onTutorial(view); break;
        case Screen::PLAY: next = onPlay(view, seconds, noise); break;
        default: break;  // starting, loading: nothing to do but watch
        }
    }
    if (view.screen != Screen::INTRO) m_introSince = -1.0;
    m_lastButtons = view.buttons;
    return next;
}

Decision AutoplayPolicy::onTitle(const FieldView& view) { return press(view, TITLE_START); }

Decision AutoplayPolicy::onIntro(const FieldView& view, double seconds) {
    if (m_introSince < 0.0) m_introSince = seconds;
    if (seconds - m_introSince < INTRO_WATCH) return Decision::wait(GLANCE);
    return press(view, INTRO_SKIP);
}

Decision AutoplayPolicy::onTutorial(const FieldView& view) {
    return view.lessonSymbol >= 0 ? Decision::draw(view.lessonSymbol) : Decision::wait(GLANCE);
}

Decision AutoplayPolicy::onPlay(const FieldView& view, double seconds, SeededNoise& noise) {
    if (view.phase != PHASE_OPENING) {
        for (bool& buying : m_buying) buying = false;
    }
    if (view.phase != PHASE_DEFEATED) m_resultsSince = -1.0;
    switch (view.phase) {
    case PHASE_OPENING: return onPropPanel(view);
    case PHASE_DEFEATED: return onDefeat(view, seconds);
    case PHASE_PAUSED:
    case PHASE_SHOP: return Decision::backKey();  // not where this player meant to be: back to play
    case PHASE_AIRSHIP_BATTLE:
        return view.airshipSymbol >= 0 ? Decision::draw(view.airshipSymbol) : Decision::wait(GLANCE);
    case PHASE_SPAWNING:
    case PHASE_BOMB_RAIN: {
        m_warlocks.see(view.threats, seconds);
        if (noise.chance(m_skill.lapseChance)) return Decision::wait(noise.between(0.3, m_skill.lapseSeconds));
        Decision next = inTheWave(view, seconds);
        if (next.kind == Decision::Kind::DRAW && next.symbol <= LAST_BALLOON_SYMBOL && noise.chance(m_skill.confusionChance)) {
            // Mixed up with another balloon's symbol.
            next.symbol = (next.symbol + 1 + int(noise.unit() * LAST_BALLOON_SYMBOL)) % (LAST_BALLOON_SYMBOL + 1);
        }
        return next;
    }
    default: return Decision::wait(GLANCE);  // the airship comes or goes, the black hole pulls
    }
}

Decision AutoplayPolicy::onPropPanel(const FieldView& view) {
    if (!view.showsPanel("daojuxuanze")) return Decision::wait(GLANCE);
    long money = view.money;
    for (size_t prop = 0; prop < 3; ++prop) {
        const bool affordable = view.prices[prop] > 0 && money - view.prices[prop] >= REVIVE_PRICE;
        if (view.props[prop] == 0 && affordable && !m_buying[prop]) {
            const Decision buy = press(view, BUY_PROP[prop]);
            if (buy.kind == Decision::Kind::TAP) m_buying[prop] = true;
            return buy;
        }
        if (view.props[prop] == 0 && affordable) money -= view.prices[prop];  // bought, not shown yet
    }
    return press(view, START_RUN);
}

Decision AutoplayPolicy::onDefeat(const FieldView& view, double seconds) {
    if (view.showsPanel("zhanjitongji") && view.button(CLOSE_RESULTS)) {
        if (m_resultsSince < 0.0) m_resultsSince = seconds;
        if (seconds - m_resultsSince < RESULTS_READ) return Decision::wait(GLANCE);
        return press(view, CLOSE_RESULTS);
    }
    if (view.money >= REVIVE_PRICE && view.button(REVIVE)) return press(view, REVIVE);
    if (view.money < REVIVE_PRICE && view.button(SKIP_TO_RESULTS)) return press(view, SKIP_TO_RESULTS);
    return Decision::wait(GLANCE);
}

/// Seconds a player reckons each stroke costs: a reaction and a symbol.
double AutoplayPolicy::strokeCost() const { return m_skill.reactionSeconds + 0.5 * (m_skill.strokeMinSeconds + m_skill.strokeMaxSeconds); }

double AutoplayPolicy::spareSeconds(const SeenTarget& threat, double seconds) const {
    // A novice sees how low an orc hangs; a player who plans ahead also counts the strokes it needs,
    // and the speed a fat orc gains with every balloon it loses.
    if (!m_skill.plansAhead) return threat.secondsToGround;
    const double cost = strokeCost();
    double spare = secondsToGroundUnderFire(threat, cost) - double(threat.symbols.size()) * cost;
    if (threat.kind != Warlock) return spare;
    if (const auto due = m_warlocks.nextRepaint(threat.id)) {
        // A warlock too low to be drawn after its next repaint has to be drawn before it.
        const double afterRepaint = due->until - seconds + m_skill.reactionSeconds + handSeconds(threat.symbols.front());
        if (afterRepaint > threat.secondsToGround) spare = std::min(spare, due->from - seconds - cost);
    }
    return spare;
}

double AutoplayPolicy::fieldSpare(const std::vector<SeenTarget>& threats, double seconds) const {
    std::vector<std::pair<double, size_t>> byDanger;  // spare seconds, strokes needed
    for (const SeenTarget& threat : threats) byDanger.emplace_back(spareSeconds(threat, seconds), threat.symbols.size());
    std::sort(byDanger.begin(), byDanger.end());
    double strokesBefore = 0.0;
    double least = byDanger.front().first;
    for (const auto& [spare, strokes] : byDanger) {
        least = std::min(least, spare - strokesBefore * strokeCost());
        strokesBefore += double(strokes);
    }
    return least;
}

const SeenTarget& AutoplayPolicy::mostEndangered(const std::vector<SeenTarget>& threats, double seconds) const {
    if (!m_skill.plansAhead) return threats.front();  // the lowest
    const SeenTarget* first = &threats.front();
    for (const SeenTarget& threat : threats) {
        if (spareSeconds(threat, seconds) < spareSeconds(*first, seconds)) first = &threat;
    }
    return *first;
}

int AutoplayPolicy::symbolAgainst(const SeenTarget& first, const std::vector<SeenTarget>& threats, double seconds) const {
    if (!m_skill.plansAhead) return first.symbols.front();
    // Of its balloons, the one whose symbol also bursts the most balloons of the others in danger; a
    // warlock about to repaint does not count, its balloon will show another symbol.
    const double danger = 2.0 * (spareSeconds(first, seconds) + strokeCost());
    int best = first.symbols.front();
    int bestHits = -1;
    for (int symbol : first.symbols) {
        int hits = 0;
        for (const SeenTarget& threat : threats) {
            if (spareSeconds(threat, seconds) > danger || repaintMeetsStroke(threat, seconds)) continue;
            hits += int(std::count(threat.symbols.begin(), threat.symbols.end(), symbol));
        }
        if (hits > bestHits) {
            best = symbol;
            bestHits = hits;
        }
    }
    return best;
}

Decision AutoplayPolicy::inTheWave(const FieldView& view, double seconds) const {
    if (view.threats.empty()) {
        return view.bonuses.empty() ? Decision::wait(GLANCE) : Decision::draw(view.bonuses.front().symbols.front());
    }
    const SeenTarget& first = mostEndangered(view.threats, seconds);
    // Who plans ahead weighs the whole field's load, not only its most endangered orc.
    const double spare = m_skill.plansAhead ? fieldSpare(view.threats, seconds) : spareSeconds(first, seconds);
    const bool busy = int(view.threats.size()) >= m_skill.busyField || (view.threats.size() >= 2 && spare < CLOSE_CALL);
    if (view.pendingSpell != 0 && busy) return Decision::draw(view.pendingSpell);
    if (spare > m_skill.spareSecondsForFlyers && !view.bonuses.empty()) return Decision::draw(view.bonuses.front().symbols.front());
    if (repaintMeetsStroke(first, seconds)) return aroundTheRepaint(view, first, seconds);
    return Decision::draw(symbolAgainst(first, view.threats, seconds));
}

Decision AutoplayPolicy::aroundTheRepaint(const FieldView& view, const SeenTarget& warlock, double seconds) const {
    const WarlockWatch::Window due = *m_warlocks.nextRepaint(warlock.id);
    const double repaintIn = due.until - seconds;
    const double warlockStroke = handSeconds(warlock.symbols.front());
    const SeenTarget* other = nullptr;
    for (const SeenTarget& threat : view.threats) {
        if (&threat == &warlock || repaintMeetsStroke(threat, seconds)) continue;
        if (!other || spareSeconds(threat, seconds) < spareSeconds(*other, seconds)) other = &threat;
    }
    if (other) {
        const int symbol = symbolAgainst(*other, view.threats, seconds);
        // After that stroke it draws on, or, while the repaint has not come, watches for it and reacts.
        const double warlockDrawn =
            std::max(strokeEndsIn(symbol, seconds) + m_skill.chainSeconds, repaintIn + m_skill.reactionSeconds) + warlockStroke;
        if (warlockDrawn < warlock.secondsToGround) return Decision::draw(symbol);
    }
    if (repaintIn + m_skill.reactionSeconds + warlockStroke < warlock.secondsToGround) return Decision::wait(0.0);
    return Decision::draw(warlock.symbols.front());  // no time to wait: the repaint may yet come late
}

bool AutoplayPolicy::repaintMeetsStroke(const SeenTarget& threat, double seconds) const {
    if (!m_skill.plansAhead || threat.kind != Warlock) return false;
    const auto due = m_warlocks.nextRepaint(threat.id);
    return due && due->from < seconds + strokeEndsIn(threat.symbols.front(), seconds);
}

double AutoplayPolicy::strokeEndsIn(int symbol, double seconds) const {
    // Straight after a stroke the hand draws on; from rest the player reacts first, at worst a little slowly.
    const bool drawingOn = seconds <= m_lastStrokeEnd + DRAWING_ON;
    const double lead = drawingOn ? 1.5 * m_skill.chainSeconds : m_skill.reactionSeconds + 2.0 * m_skill.reactionSpread;
    return lead + handSeconds(symbol);
}

double AutoplayPolicy::handSeconds(int symbol) const {
    if (symbol < 0 || size_t(symbol) >= m_handSeconds.size() || m_handSeconds[size_t(symbol)] <= 0.0) return m_skill.strokeMaxSeconds;
    // A hand's pace varies from one stroke to the next.
    return std::min(m_skill.strokeMaxSeconds, HAND_VARIES * m_handSeconds[size_t(symbol)]);
}

void AutoplayPolicy::strokePlanned(int symbol, double start, double end) {
    if (symbol >= 0 && size_t(symbol) < m_handSeconds.size()) m_handSeconds[size_t(symbol)] = end - start;
    m_lastStrokeEnd = end;
}

Decision AutoplayPolicy::press(const FieldView& view, const char* path) {
    const TouchableWidget* button = view.button(path);
    if (!button || !isSettled(*button)) return Decision::wait(GLANCE);
    return Decision::tap(button->centre, m_skill.menuPauseSeconds);
}

bool AutoplayPolicy::isSettled(const TouchableWidget& button) const {
    for (const TouchableWidget& before : m_lastButtons) {
        if (before.path == button.path) return before.centre.distance(button.centre) <= SETTLED;
    }
    return false;
}
