// Feeds arbitrary point lists to the recognizer and checks each answer against the
// literal form: same name, same symbol, score within 1e-6, and never a crash or a hang.
//
// Input: one mode byte, then the points.
//   bit 0     rotation invariance on
//   bits 1-2  how the rest is read:
//     0  raw float pairs (any bits: NaN, infinities, denormals, float limits)
//     1  16-bit pairs spread over the design space (strokes a finger could draw)
//     2  a walk of signed 8-bit steps (x, y, repeat byte), each point repeated 1 to 4
//        times, or with bit 3 set 1 to 256 times (a finger at rest: long duplicate runs)
//     3  16-bit pairs scaled by 2^k, k from the next byte (tiny to huge coordinates)
//
// The seeds in corpus/ include long strokes made by make_seeds (thousands of points, long
// runs of duplicates, coordinates near the float limits), and gesture.dict lists the
// input's tokens: mode bytes, float bit patterns, 16-bit extremes, steps and repeats.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LiteralRecognizer.h"
#include "gesture/GeometricRecognizer.h"

namespace {

// The literal form grows its working copy point by point; this keeps one run quick, yet
// lets a stroke be long enough for every path of the resampling (past 4096 segments it
// measures in batches).
constexpr std::size_t kMaxPoints = 16384;

struct Recognizers {
    GestureRecognizer::GeometricRecognizer ours;
    GestureBaseline::LiteralRecognizer literal;
    explicit Recognizers(bool rotationInvariant) {
        ours.setRotationInvariance(rotationInvariant);
        literal.setRotationInvariance(rotationInvariant);
        ours.loadTemplates();
        literal.loadTemplates();
    }
};

std::int16_t read16(const std::uint8_t* p) {
    std::int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

GestureRecognizer::Path decode(int mode, bool longRuns, const std::uint8_t* data, std::size_t size) {
    GestureRecognizer::Path path;
    switch (mode) {
        case 0:
            for (std::size_t at = 0; at + 8 <= size && path.size() < kMaxPoints; at += 8) {
                float xy[2];
                std::memcpy(xy, data + at, sizeof xy);
                path.emplace_back(xy[0], xy[1]);
            }
            break;
        case 1:
            for (std::size_t at = 0; at + 4 <= size && path.size() < kMaxPoints; at += 4)
                path.emplace_back(360.0f + read16(data + at) / 45.0f, 640.0f + read16(data + at + 2) / 25.0f);
            break;
        case 2: {
            engine::Vec2 p{360.0f, 640.0f};
            for (std::size_t at = 0; at + 3 <= size && path.size() < kMaxPoints; at += 3) {
                p += engine::Vec2(static_cast<std::int8_t>(data[at]) * 0.5f, static_cast<std::int8_t>(data[at + 1]) * 0.5f);
                const int repeats = longRuns ? data[at + 2] : data[at + 2] & 3;
                for (int r = 0; r <= repeats && path.size() < kMaxPoints; ++r) path.push_back(p);
            }
            break;
        }
        default: {
            if (size == 0) break;
            const float scale = std::ldexp(1.0f, static_cast<int>(data[0]) - 140);
            for (std::size_t at = 1; at + 4 <= size && path.size() < kMaxPoints; at += 4)
                path.emplace_back(read16(data + at) * scale, read16(data + at + 2) * scale);
            break;
        }
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static Recognizers fixed(false);
    static Recognizers turning(true);
    Recognizers& pair = (data[0] & 1) ? turning : fixed;
    const GestureRecognizer::Path stroke = decode((data[0] >> 1) & 3, (data[0] & 8) != 0, data + 1, size - 1);

    const GestureRecognizer::RecognitionResult fast = pair.ours.recognize(stroke);
    const GestureRecognizer::RecognitionResult plain = pair.literal.recognize(stroke);
    const bool symbolInRange = fast.symbolType >= GestureRecognizer::Unknown && fast.symbolType <= GestureRecognizer::Beta;
    const bool same = fast.name == plain.name && fast.symbolType == plain.symbolType &&
                      std::fabs(fast.score - plain.score) <= 1e-6;
    if (!symbolInRange || !same) {
        std::fprintf(stderr, "GESTURE: %zu points: ours %s %.9f %d, literal %s %.9f %d\n", stroke.size(),
                     fast.name.c_str(), fast.score, static_cast<int>(fast.symbolType), plain.name.c_str(),
                     plain.score, static_cast<int>(plain.symbolType));
        std::abort();
    }
    return 0;
}
