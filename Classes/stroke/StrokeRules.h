#pragma once
// The rules of the player's finger, apart from any node, one set for the play field and the tutorial:
// which points a move of the finger adds to the stroke, when a stroke is a line without asking the
// recognizer, when the recognizer's verdict is good enough, which of the two lines a "Line" stroke is,
// and the colour a good stroke's trail takes. StrokeCapture applies them to a touch; the layers apply
// the verdict to their nodes.

#include <cstdint>
#include <optional>
#include <vector>

#include <engine/math/Color.h>
#include <engine/math/Vec2.h>

#include "gesture/GestureSymbolType.h"
#include "gesture/GestureTemplate.h"
#include "gesture/RecognitionResult.h"

namespace GestureRecognizer {
class GeometricRecognizer;
}

namespace strokerules {

/// Units between two points of a stroke.
inline constexpr float SAMPLE_SPACING = 2.0f;
/// A stroke counts only when the recognizer scores it above this.
inline constexpr double SCORE_NEEDED = 0.6;

/// The most points one move adds. No finger moves 32768 units between two reports on any screen (the
/// remote-control interface's touches stay within 10000 of the origin, so its moves are shorter too); a
/// longer move comes from a platform that lost track of the finger or from a damaged record.
inline constexpr int MAX_MOVE_SAMPLES = 16384;

/// A stroke whose box is at most this much as high as it is wide (or as wide as it is high) is a line.
/// The recognizer stretches every stroke's box to the 720 x 1280 screen, so the tremble of a careful
/// level line grows into a V, an upside-down V or a zigzag. The figure comes from `brakkmarch-flatness`
/// (tools/stroke), halfway between the two sides it must keep apart: the flattest line the recognizer
/// alone misreads (level with a tremble, or leaning up to 3 degrees) is 0.076 high for its width, while
/// the flattest other stroke people drew (a right brace) is 0.133 and the flattest symbol of the game's
/// drawn by the stroke maker, with a heavy hand too, 0.26.
inline constexpr float FLAT_LINE_RATIO = 0.1f;

/// Appends the points a move of the finger to `current` adds, measured from `kept`, the last place the
/// stroke kept (where the touch began, before any). With d the distance from `kept` to `current`, the
/// points are current + (kept - current) * t / d for t = 0, 2, 4, ... while t < d: from the new place
/// back toward the kept one, without the kept one itself. A move that ends 2 units or less from `kept`
/// adds nothing, and the next move is measured from `kept` again, so a slow finger draws as a quick one.
/// A move longer than MAX_MOVE_SAMPLES * 2 units (up to the float limits) adds MAX_MOVE_SAMPLES points
/// spread evenly over it the same way, so that one move can neither stall the frame nor fill the memory.
/// Returns whether it added points: `current` is then the last place kept.
bool appendMoveSamples(std::vector<engine::Vec2>& points, engine::Vec2 kept, engine::Vec2 current);

/// Whether a stroke with this score bursts anything (strictly above 0.6).
bool strokeAccepted(double score);

/// How flat the stroke's box is: its shorter side over its longer one, 0 for a dead level or upright
/// stroke; nothing for a stroke without extent (a single place).
std::optional<float> boxFlatness(const GestureRecognizer::Path& points);

/// The line a stroke is when its box is flat (FLAT_LINE_RATIO, or `ratio`): horizontal when the box is
/// wider than high, else vertical. Nothing when the box is not flat or the stroke has no extent.
std::optional<GestureRecognizer::GestureSymbolType> flatLine(const GestureRecognizer::Path& points,
                                                             float ratio = FLAT_LINE_RATIO);

/// The symbol of a recognized stroke. The two line templates share the name "Line": such a stroke is
/// the vertical line when it runs at least as far up or down as sideways (a tie counts as vertical),
/// else the horizontal one. Any other template keeps its own symbol.
GestureRecognizer::GestureSymbolType strokeSymbol(const std::string& templateName, GestureRecognizer::GestureSymbolType matched,
                                                  engine::Vec2 first, engine::Vec2 last);

/// What a finished touch comes to.
struct StrokeVerdict {
    enum class Kind {
        NO_STROKE,  ///< the touch drew no stroke: strokes were not taken when it came down
        TAP,        ///< fewer than two points: nothing to judge
        WEAK,       ///< judged, and the recognizer was not sure enough (0.6 or less)
        CONFIDENT,  ///< a flat line, or the recognizer scored it above 0.6
    };
    Kind kind = Kind::NO_STROKE;
    /// What the stroke stands for. Confident: the symbol to apply. Weak: the best template's own symbol,
    /// which the tutorial still takes for its balloon. Otherwise Unknown.
    GestureRecognizer::GestureSymbolType symbol = GestureRecognizer::Unknown;
    /// The box was flat: a line, and the recognizer was not asked.
    bool flat = false;
    /// The recognizer's answer, when it was asked.
    std::optional<GestureRecognizer::RecognitionResult> recognized;
    size_t points = 0;

    bool confident() const { return kind == Kind::CONFIDENT; }
};

/// The verdict on a finished stroke of `points`: a tap below two points; a flat box is the line in its
/// direction; anything else goes to the recognizer, whose best template counts above 0.6 (a "Line" then
/// told by its direction) and stays the weak reading otherwise.
StrokeVerdict judgeStroke(const GestureRecognizer::Path& points, const GestureRecognizer::GeometricRecognizer& recognizer);

/// The green of a good stroke's trail, (255, g, 255): 128 + random mod 127, so 128 to 254 for any
/// non-negative random number.
uint8_t trailGreen(long random);
/// The colour a good stroke's trail fades in: pink to white, from one draw of lrand48.
engine::Color3B goodTrailTint(long random);

}  // namespace strokerules
