#include "autoplay/AutoplaySkill.h"

namespace {

// A novice: slow to react and to draw, wobbly, often wrong, easily distracted; chases what it sees.
const SkillProfile NOVICE = {
    /*reactionSeconds*/ 0.75, /*reactionSpread*/ 0.2, /*reactionFloorSeconds*/ 0.4, /*chainSeconds*/ 0.5,
    /*menuPauseSeconds*/ 1.2, /*lookSeconds*/ 0.15, /*lapseChance*/ 0.15, /*lapseSeconds*/ 2.5,
    /*fingerSpeed*/ 500.0, /*strokeMinSeconds*/ 0.9, /*strokeMaxSeconds*/ 2.0,
    /*handMin*/ 200.0, /*handMax*/ 340.0, /*tiltDegrees*/ 14.0f, /*wobble*/ 9.0f, /*tremor*/ 3.0f,
    /*unevenness*/ 0.45, /*sloppyChance*/ 0.2, /*liftEarlyChance*/ 0.06, /*confusionChance*/ 0.2,
    /*plansAhead*/ false, /*busyField*/ 6, /*spareSecondsForFlyers*/ 3.0,
};

// A practised player: quick to react, a sure hand, an occasional slip.
const SkillProfile GOOD = {
    /*reactionSeconds*/ 0.34, /*reactionSpread*/ 0.07, /*reactionFloorSeconds*/ 0.22, /*chainSeconds*/ 0.2,
    /*menuPauseSeconds*/ 0.6, /*lookSeconds*/ 0.1, /*lapseChance*/ 0.02, /*lapseSeconds*/ 0.8,
    /*fingerSpeed*/ 1000.0, /*strokeMinSeconds*/ 0.35, /*strokeMaxSeconds*/ 1.0,
    /*handMin*/ 220.0, /*handMax*/ 320.0, /*tiltDegrees*/ 8.0f, /*wobble*/ 5.0f, /*tremor*/ 1.5f,
    /*unevenness*/ 0.3, /*sloppyChance*/ 0.04, /*liftEarlyChance*/ 0.015, /*confusionChance*/ 0.01,
    /*plansAhead*/ true, /*busyField*/ 4, /*spareSecondsForFlyers*/ 5.0,
};

// The best a person does: fast and clean, but still a finger drawing at a finger's pace.
const SkillProfile PERFECT = {
    /*reactionSeconds*/ 0.24, /*reactionSpread*/ 0.03, /*reactionFloorSeconds*/ 0.18, /*chainSeconds*/ 0.14,
    /*menuPauseSeconds*/ 0.4, /*lookSeconds*/ 0.05, /*lapseChance*/ 0.0, /*lapseSeconds*/ 0.0,
    /*fingerSpeed*/ 1400.0, /*strokeMinSeconds*/ 0.28, /*strokeMaxSeconds*/ 0.8,
    /*handMin*/ 240.0, /*handMax*/ 300.0, /*tiltDegrees*/ 4.0f, /*wobble*/ 2.0f, /*tremor*/ 0.5f,
    /*unevenness*/ 0.15, /*sloppyChance*/ 0.0, /*liftEarlyChance*/ 0.0, /*confusionChance*/ 0.0,
    /*plansAhead*/ true, /*busyField*/ 3, /*spareSecondsForFlyers*/ 4.0,
};

}  // namespace

const SkillProfile& skillProfile(AutoplaySkill skill) {
    switch (skill) {
    case AutoplaySkill::NOVICE: return NOVICE;
    case AutoplaySkill::PERFECT: return PERFECT;
    case AutoplaySkill::GOOD: break;
    }
    return GOOD;
}

std::optional<AutoplaySkill> parseAutoplaySkill(const std::string& name) {
    if (name == "novice") return AutoplaySkill::NOVICE;
    if (name == "good") return AutoplaySkill::GOOD;
    if (name == "perfect") return AutoplaySkill::PERFECT;
    return std::nullopt;
}

const char* autoplaySkillName(AutoplaySkill skill) {
    switch (skill) {
    case AutoplaySkill::NOVICE: return "novice";
    case AutoplaySkill::PERFECT: return "perfect";
    case AutoplaySkill::GOOD: break;
    }
    return "good";
}
