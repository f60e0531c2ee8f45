#include "autoplay/WarlockWatch.h"

#include <algorithm>

#include "objects/SpriteType.h"

namespace {

/// A gap that fits two or three beats of the one known is taken for beats with unseen repaints between
/// (a repaint may draw the symbol the balloon already shows), not for a slower pace.
constexpr int MOST_BEATS_IN_A_GAP = 3;

}  // namespace

void WarlockWatch::see(const std::vector<SeenTarget>& threats, double seconds) {
    std::vector<Seen> still;
    for (const SeenTarget& threat : threats) {
        if (threat.kind != Warlock || threat.symbols.empty()) continue;
        const int symbol = threat.symbols.front();
        const auto known = std::find_if(m_seen.begin(), m_seen.end(), [&](const Seen& seen) { return seen.id == threat.id; });
        if (known == m_seen.end()) {
            still.push_back({threat.id, symbol, seconds});
            continue;
        }
        Seen seen = *known;
        if (seen.symbol != symbol) {
            if (seen.changedBy >= 0.0) learnBeat(seen.lastSeen - seen.changedBy, seconds - seen.changedAfter);
            seen.changedAfter = seen.lastSeen;
            seen.changedBy = seconds;
            seen.symbol = symbol;
        }
        seen.lastSeen = seconds;
        still.push_back(seen);
    }
    m_seen = std::move(still);
}

void WarlockWatch::learnBeat(double shortest, double longest) {
    if (m_beatLongest <= 0.0) {
        m_beatShortest = shortest;
        m_beatLongest = longest;
        return;
    }
    if (shortest <= m_beatLongest && longest >= m_beatShortest) {
        // Both bound the same beat: it lies where they agree.
        m_beatShortest = std::max(m_beatShortest, shortest);
        m_beatLongest = std::min(m_beatLongest, longest);
        return;
    }
    for (int beats = 2; beats <= MOST_BEATS_IN_A_GAP; ++beats) {
        if (shortest / beats <= m_beatLongest && longest / beats >= m_beatShortest) return;
    }
    // The pace changed (a later stage repaints faster): start again from this gap.
    m_beatShortest = shortest;
    m_beatLongest = longest;
}

std::optional<WarlockWatch::Window> WarlockWatch::nextRepaint(long id) const {
    if (m_beatLongest <= 0.0) return std::nullopt;
    const auto known = std::find_if(m_seen.begin(), m_seen.end(), [&](const Seen& seen) { return seen.id == id; });
    if (known == m_seen.end() || known->changedBy < 0.0) return std::nullopt;
    // The balloon still showed its symbol at the last look, so the repaint has not come yet. When its
    // window has passed without a change (a repaint to the same symbol, or the slow-time spell holding
    // the warlock back), the eye no longer knows its timing until it sees the balloon change again.
    Window due{known->changedAfter + m_beatShortest, known->changedBy + m_beatLongest};
    if (due.until <= known->lastSeen) return std::nullopt;
    due.from = std::max(due.from, known->lastSeen);
    return due;
}

std::optional<WarlockWatch::Window> WarlockWatch::beat() const {
    if (m_beatLongest <= 0.0) return std::nullopt;
    return Window{m_beatShortest, m_beatLongest};
}
