#pragma once
// FieldView: what the autoplay player sees, made from the state the remote-control interface reports
// (docs/remote.md) and the buttons it can press, and nothing else: which screen is up, the play
// phase, the coins and props, the pending spell, the airship's next window, the tutorial's balloon, and
// the objects within reach of a stroke, sorted by how close they are to the ground.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include <engine/math/Vec2.h>

#include "remote/TouchableWidgets.h"

enum class Screen { STARTING, TITLE, LOADING, INTRO, TUTORIAL, PLAY, OTHER };

/// An object on the field whose balloons or symbol a stroke can reach now.
struct SeenTarget {
    long id = 0;
    int kind = 0;    ///< a SpriteType
    float y = 0.0f;  ///< its feet, in design coordinates (y up)
    /// The symbols a stroke can hit: its balloons in order, or the one symbol a flyer or bomb shows.
    std::vector<int> symbols;
    /// Seconds until it reaches the ground at its speed now; very many for what does not come down.
    double secondsToGround = 0.0;
    float fallSpeed = 0.0f;  ///< design units a second it comes down now; 0 for what does not come down
};

struct FieldView {
    Screen screen = Screen::STARTING;
    int phase = -1;  ///< the play layer's PlayPhase, -1 off the play screen
    int stage = 0;
    long money = 0;
    std::array<int, 3> props{};   ///< fire, shield, black hole owned
    std::array<int, 3> prices{};  ///< what the prop panel asks for each
    int pendingSpell = 0;         ///< 0: none shown
    /// What loses the run if it lands: orcs with balloons and bombs, lowest first.
    std::vector<SeenTarget> threats;
    /// What only rewards a stroke: magic balls, helicopters, magic bottles and frogs, lowest first.
    std::vector<SeenTarget> bonuses;
    int airshipSymbol = -1;  ///< in the battle, the symbol of the next window to draw; -1 when none
    int lessonSymbol = -1;   ///< in the tutorial, the balloon's symbol once its orc is within reach
    std::vector<TouchableWidget> buttons;
    std::vector<std::string> panels;

    /// The button whose path is `path` or ends with "/" + `path`; null when none is shown.
    const TouchableWidget* button(std::string_view path) const;
    bool showsPanel(std::string_view name) const;
};

/// How high a carrier's feet may be for its first balloon to be on screen, where a stroke reaches it:
/// the heavier kinds hang lower under bigger bodies.
float reachHeight(int kind);

/// The speed a carrier seen falling at `speedNow` with `balloonsNow` balloons falls at with
/// `balloonsThen`: what an expert knows of fat orcs, that every balloon lost makes them fall faster, a
/// carrier with n balloons at (10 - n) / 9 of a one-balloon orc's speed.
double fallSpeedWith(double speedNow, int balloonsNow, int balloonsThen);
/// Seconds until `target` lands when its balloons are burst one a stroke, a stroke every
/// `strokeSeconds` from now: a fat orc speeds up after every burst, so it lands sooner than its speed
/// now says. The same as `secondsToGround` for what carries one balloon or symbol.
double secondsToGroundUnderFire(const SeenTarget& target, double strokeSeconds);

/// The view of `state` (the remote-control state) with `buttons` (the widgets a tap can press).
FieldView perceiveField(const nlohmann::json& state, std::vector<TouchableWidget> buttons);
