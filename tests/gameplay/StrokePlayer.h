#pragma once
// StrokePlayer: a scripted player for scenario tests. It reads the play layer's state as the remote-control
// interface gives it and answers with the next command a player would send: the stroke of the spell
// its icon offers, else of the lowest balloon, bomb or magic ball in reach, or of the airship's next
// window in the battle; otherwise a short wait. Every stroke is made from the recognizer's templates by
// the stroke maker, in a hand-sized box in the middle of the field, with noise.

#include <set>
#include <string>

#include <nlohmann/json.hpp>

class StrokePlayer {
public:
    /// Objects (by their state id) the player leaves alone: a test that wants something to reach the
    /// shield or the ground spares it.
    std::set<long> spared;

    /// The command for this state: "stroke ..." or "step N".
    std::string nextCommand(const nlohmann::json& state);
    /// The symbol the last stroke drew, -1 before the first.
    int lastSymbol() const { return m_lastSymbol; }
    int strokesDrawn() const { return m_strokes; }

    /// Frames a wait lasts when there is nothing to draw.
    static constexpr int WAIT = 10;
    /// A carrier (its feet) below this height has its balloons on screen, clear of the top edge, by the
    /// time a stroke is drawn; higher up they cannot be hit yet.
    static constexpr double CARRIER_IN_REACH = 850.0;

private:
    std::string strokeFor(int symbol);

    int m_lastSymbol = -1;
    int m_strokes = 0;
};
