#pragma once
// How well the autoplay player plays. A skill is a set of human figures, not a cheat: how long the
// player takes to react to what it sees, how fast and how cleanly its finger draws, how often a stroke
// goes wrong, how often its attention wanders, and how it chooses. docs/autoplay.md explains the
// figures and how they were tuned.

#include <optional>
#include <string>

enum class AutoplaySkill { NOVICE, GOOD, PERFECT };

struct SkillProfile {
    // --- the eye and the decision ---
    double reactionSeconds;        ///< mean time from seeing a target to the finger coming down
    double reactionSpread;         ///< its standard deviation
    double reactionFloorSeconds;   ///< no human reacts faster than this
    /// The pause between one stroke and the next when the player draws on without stopping: the next
    /// target was chosen while the last stroke was drawn, so only the finger's lift and return remain.
    double chainSeconds;
    double menuPauseSeconds;       ///< extra time to read a screen before pressing one of its buttons
    double lookSeconds;            ///< how often an idle player looks the field over again
    double lapseChance;            ///< chance, per decision in play, that the player looks away for a moment
    double lapseSeconds;           ///< how long such a moment lasts at most
    // --- the hand ---
    double fingerSpeed;            ///< design units a second along the stroke
    double strokeMinSeconds;       ///< a symbol takes at least this long ...
    double strokeMaxSeconds;       ///< ... and at most this long
    double handMin, handMax;       ///< the side of the square a symbol is drawn in, in design units
    float tiltDegrees;             ///< how far a symbol leans, at most
    float wobble;                  ///< amplitude of the hand's slow drift, in design units
    float tremor;                  ///< the finger's shake at each reported point, in design units
    double unevenness;             ///< how much the finger's speed varies along the stroke (0: even)
    double sloppyChance;           ///< chance that a stroke wobbles three times as much
    double liftEarlyChance;        ///< chance that the finger lifts before the symbol is finished
    double confusionChance;        ///< chance that the player draws another balloon symbol than the one it means
    // --- the choices ---
    /// False: the lowest balloon first, always. True: the threat with the least time to spare for the
    /// strokes it still needs first, by the symbol that bursts the most balloons of the endangered.
    bool plansAhead;
    int busyField;                 ///< objects in reach from which the pending spell is worth casting
    double spareSecondsForFlyers;  ///< the lowest threat must be this far from the ground for a flyer
};

/// The figures of `skill`.
const SkillProfile& skillProfile(AutoplaySkill skill);
/// "novice", "good" or "perfect"; nothing for any other name.
std::optional<AutoplaySkill> parseAutoplaySkill(const std::string& name);
const char* autoplaySkillName(AutoplaySkill skill);
