#pragma once
// What the page that starts the game asks for. The page hands its address's query in as arguments
// (index.html?seed=42&start=play becomes --seed 42 --start play), so a link can start any run the
// tests and tools need:
//   --seed N       the manual wall clock starts at N seconds (0 to 2147483647), so the same seed and the
//                  same input play the same run; without it, the real time when the page opened;
//   --start play   the play screen straight after launch;
//   --lang en|zh   the game speaks English or Chinese in this run (default: the player's choice, else
//                  the browser's language);
//   --autoplay     the attract mode: the built-in player plays until the player touches the page, on a
//                  scratch copy of the saved game, so watching never changes the player's progress;
//   --skill S      its skill: novice, good (the default) or perfect;
//   --record       notes the run's start and input, for brakkmarch.finishRecord();
//   --replay       plays the record the page was given (brakkmarchReplay) instead of the player;
//   --remote       frames run only when the remote interface's commands ask, from the first frame;
//   --speed N      N logic steps every painted frame (1 to 100) whatever the time: a tool watching a long
//                  run plays it faster than real time (the game is the same, frame for frame).
// A repeated option, an unknown one or a bad value is refused with a message that names it.

#include <optional>
#include <string>
#include <vector>

#include "autoplay/AutoplaySkill.h"
#include "remote/GameLaunch.h"

struct WebOptions {
    GameLaunchOptions launch;
    bool seedGiven = false;
    bool autoplay = false;
    AutoplaySkill skill = AutoplaySkill::GOOD;
    bool record = false;
    bool replay = false;
    bool remote = false;
    int speed = 0;  ///< 0: real time
};

/// Reads the page's arguments; on a bad one returns nothing and says why in `error`.
std::optional<WebOptions> parseWebOptions(const std::vector<std::string>& arguments, std::string& error);
