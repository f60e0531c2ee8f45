#pragma once
// One line of the remote-control protocol, read into a command. The reading is strict: a command the
// interface does not know, a missing or extra argument, or a number that is malformed (trailing junk,
// NaN, infinity) or out of its range is refused with a message that says what was expected, so that a
// script with a typo learns of it at once instead of driving the game somewhere else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/math/Vec2.h>

/// Where a touch event stands in the finger's life.
enum class TouchPhase { DOWN, MOVE, UP, CANCEL };

struct RemoteCommand {
    enum class Kind {
        STEP,      ///< run `frames` frames, answer the state
        STATE,     ///< answer the state
        TOUCH,     ///< one touch event `phase` at points[0] at the next frame
        STROKE,    ///< down, moves and up through `points`, one per frame
        TAP,       ///< tap the widget whose name path ends with `path`
        KEY_BACK,  ///< the back key at the next frame
        SCREENSHOT,  ///< draw what the game shows now into the PNG file `path`
        QUIT,      ///< end the run
    };
    Kind kind = Kind::STATE;
    int frames = 0;
    TouchPhase phase = TouchPhase::DOWN;
    std::vector<engine::Vec2> points;  ///< design coordinates, y up
    std::string path;
};

/// The most frames one `step` may ask for (about four and a half hours of play).
inline constexpr int MAX_STEP_FRAMES = 1000000;
/// Touches lie within this distance of the origin on both axes: ten design widths and more, enough
/// for any gesture that starts or ends off screen.
inline constexpr double MAX_TOUCH_COORDINATE = 10000.0;
/// The most points one stroke may have (almost three minutes of drawing at one point per frame).
inline constexpr size_t MAX_STROKE_POINTS = 10000;

/// Reads one command line (without its line end; a trailing carriage return is ignored). On a bad line
/// returns nothing and puts the reason in `error`.
std::optional<RemoteCommand> parseRemoteCommand(std::string_view line, std::string& error);
