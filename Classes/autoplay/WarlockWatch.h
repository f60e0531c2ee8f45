#pragma once
// WarlockWatch: what the autoplay player's eye remembers of the warlocks' repaints. A warlock repaints
// its balloon at a steady beat; a player who has seen balloons change learns that beat and, for a
// warlock it has seen change once, when its next repaint is due. All it goes by is the symbols it saw
// at its looks: a change it saw at one look happened some time after the look before.

#include <optional>
#include <vector>

#include "autoplay/FieldView.h"

class WarlockWatch {
public:
    /// Seconds of game time in which a repaint is expected: after `from`, at the latest at `until`.
    struct Window {
        double from = 0.0;
        double until = 0.0;
    };

    /// Takes in the warlocks among `threats`, seen at `seconds`. Warlocks no longer in reach are forgotten.
    void see(const std::vector<SeenTarget>& threats, double seconds);
    /// When the next repaint of the warlock `id` is due, as far as the eye can tell from its last look;
    /// nothing while the beat or the warlock's own timing is still unknown.
    std::optional<Window> nextRepaint(long id) const;
    /// The beat learned so far: the shortest and the longest it can be; nothing before it was seen.
    std::optional<Window> beat() const;

private:
    struct Seen {
        long id = 0;
        int symbol = -1;
        double lastSeen = 0.0;  ///< the last look that showed `symbol`
        /// The last change seen: after `changedAfter`, by `changedBy`; changedBy < 0 while none was seen.
        double changedAfter = -1.0;
        double changedBy = -1.0;
    };

    /// Two changes of one warlock, seen apart: the gap between them bounds the beat.
    void learnBeat(double shortest, double longest);

    std::vector<Seen> m_seen;
    double m_beatShortest = 0.0;  ///< 0: the beat is not known yet
    double m_beatLongest = 0.0;
};
