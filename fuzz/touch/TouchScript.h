#pragma once
// TouchScript: what one input of fuzz_touch asks of the game, decoded from the fuzzer's bytes. A script
// is a run of touch events (began, moved, ended, cancelled, in any order, with any ids and any finite
// coordinates) and frame steps between them, and the way the fingers still down at its end leave the
// glass. The decoding knows nothing of the game; the encoder beside it writes the committed seeds.
//
// The bytes:
//   byte 0        how the script ends: 0 and 3 every finger still down lifts (ended), 1 each is
//                 cancelled, 2 finger 0's lift is lost (it stays down), the others lift
//   then steps, each an op byte and its payload:
//     op & 7      0 began, 1 moved, 2 ended, 3 cancelled, 4 and 5 moved, 6 and 7 frames
//     frames      one byte n: n % 16 + 1 frames, or (n - 239) * 30 for n >= 240
//     touches     (op >> 3) & 3 is the id: 0, 1, 2, or a byte more (signed; 0x7f INT_MAX, 0x80 INT_MIN);
//                 op >> 5 is where the finger is:
//                   0 where the last touch was             1 a step of two signed bytes
//                   2 a step of two signed 16-bit numbers   3 two bytes across the 720 x 1280 field
//                   4 two 16-bit numbers across three times the field around it
//                   5 one byte: an edge or corner of the field (low nibble x, high nibble y)
//                   6 two bytes: extreme values (the float limits, 1e30, 1e9, ...)
//                   7 two raw floats (a NaN reads as 0, an infinity as the largest float)
// A payload cut short ends the script there. Multi-byte numbers are little-endian.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <engine/event/InputQueue.h>

namespace touchfuzz {

enum class Finish : std::uint8_t { LIFT = 0, CANCEL = 1, LOSE_FIRST_FINGER = 2 };

struct ScriptStep {
    bool isFrames = false;
    int frames = 0;              ///< frames to step (isFrames)
    engine::InputEvent event;    ///< a touch event (not isFrames)
};

struct TouchScript {
    Finish finish = Finish::LIFT;
    std::vector<ScriptStep> steps;
};

/// At most this many steps are read, and the frame steps stop adding frames past this many.
inline constexpr std::size_t MAX_STEPS = 4096;
inline constexpr int MAX_FRAMES = 900;

TouchScript decodeTouchScript(const std::uint8_t* data, std::size_t size);

/// Writes scripts in the same byte form, for seeds: every touch is written with an absolute position
/// (op mode 4 when it fits the range around the field, else raw floats) and the id in its own byte when
/// it is not 0, 1 or 2.
class TouchScriptWriter {
public:
    explicit TouchScriptWriter(Finish finish) : m_bytes{static_cast<std::uint8_t>(finish)} {}
    TouchScriptWriter& touch(engine::InputEvent::Kind kind, int id, engine::Vec2 at);
    /// 1 to 16 frames, or a multiple of 30 up to 480.
    TouchScriptWriter& frames(int count);
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace touchfuzz
