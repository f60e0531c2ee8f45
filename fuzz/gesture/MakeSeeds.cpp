// gesture_make_seeds DIR: writes the long-stroke seeds of the gesture fuzzer's corpus.
// Random mutations grow inputs slowly, so without them the fuzzer hardly ever tried the
// strokes that stress the recognizer most: thousands of points, a finger resting for
// hundreds of samples, coordinates near the float limits. Each seed follows the input
// format described in GestureFuzzer.cpp and stays within its 8 kB limit.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMaxLength = 8192;
constexpr double kPi = 3.14159265358979;

// The mode byte's bits.
constexpr std::uint8_t kTurning = 1;
constexpr std::uint8_t kRawFloats = 0 << 1, kSixteenBit = 1 << 1, kWalk = 2 << 1, kScaled = 3 << 1;
constexpr std::uint8_t kLongRuns = 8;

void put16(Bytes& out, double value) {
    const auto v = static_cast<std::int16_t>(std::lround(std::fmax(-32768.0, std::fmin(32767.0, value))));
    std::uint8_t bytes[2];
    std::memcpy(bytes, &v, sizeof v);
    out.insert(out.end(), bytes, bytes + 2);
}

void putFloat(Bytes& out, float value) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &value, sizeof value);
    out.insert(out.end(), bytes, bytes + 4);
}

// A walk in steps of half a unit, each step one point repeated repeat + 1 times.
class Walk {
public:
    explicit Walk(std::uint8_t mode) : bytes_{mode} {}
    void to(double x, double y, int repeat) {
        const int dx = static_cast<int>(std::lround((x - x_) * 2.0));
        const int dy = static_cast<int>(std::lround((y - y_) * 2.0));
        const int sx = std::max(-127, std::min(127, dx)), sy = std::max(-127, std::min(127, dy));
        bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(sx)));
        bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(sy)));
        bytes_.push_back(static_cast<std::uint8_t>(repeat));
        x_ += sx * 0.5;
        y_ += sy * 0.5;
    }
    bool full() const { return bytes_.size() + 3 > kMaxLength; }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
    double x_ = 360.0, y_ = 640.0;  // where the fuzzer's walk starts
};

Bytes spiralWalk(std::uint8_t mode, double turns) {
    Walk walk(mode);
    std::uint32_t dice = 12345u;
    for (int i = 0; !walk.full(); ++i) {
        const double t = i / 2729.0;
        const double angle = 2.0 * kPi * turns * t, radius = 20.0 + 300.0 * t;
        dice = dice * 1664525u + 1013904223u;
        walk.to(360.0 + radius * std::cos(angle), 640.0 + radius * std::sin(angle), static_cast<int>(dice >> 30));
    }
    return walk.bytes();
}

Bytes starWalk(std::uint8_t mode) {
    Walk walk(mode);
    const double tips[6][2] = {{111, 721}, {609, 721}, {206, 428}, {360, 902}, {514, 428}, {111, 721}};
    for (int i = 0; !walk.full(); ++i) {
        const double t = (i % 2700) / 2700.0 * 5.0;
        const int edge = static_cast<int>(t);
        const double f = t - edge;
        walk.to(tips[edge][0] + f * (tips[edge + 1][0] - tips[edge][0]),
                tips[edge][1] + f * (tips[edge + 1][1] - tips[edge][1]), i % 3);
    }
    return walk.bytes();
}

// A Z with the finger resting 256 samples at its start, its corners and its end.
Bytes restingZ() {
    Walk walk(kWalk | kLongRuns);
    const double corners[4][2] = {{200, 900}, {520, 900}, {200, 380}, {520, 380}};
    walk.to(corners[0][0], corners[0][1], 255);
    for (int c = 1; c < 4; ++c) {
        for (int k = 1; k <= 60; ++k) {
            const double f = k / 60.0;
            walk.to(corners[c - 1][0] + f * (corners[c][0] - corners[c - 1][0]),
                    corners[c - 1][1] + f * (corners[c][1] - corners[c - 1][1]), k == 60 ? 255 : 0);
        }
    }
    return walk.bytes();
}

// More points than the resampling keeps lengths for at once: 16 384, in runs of 41.
Bytes pastFourThousand() {
    Walk walk(kWalk | kLongRuns);
    for (int i = 0; i < 400; ++i) walk.to(150.0 + i, 640.0 + 200.0 * std::sin(i / 40.0), 40);
    return walk.bytes();
}

// 16 384 samples of a finger that never moved.
Bytes neverMoved() {
    Walk walk(kWalk | kLongRuns | kTurning);
    for (int i = 0; i < 64; ++i) walk.to(360.0, 640.0, 255);
    return walk.bytes();
}

Bytes sixteenBit(std::uint8_t mode, bool runs) {
    Bytes out{mode};
    for (int i = 0; out.size() + 4 <= kMaxLength; ++i) {
        const int at = runs ? i / 100 * 100 : i;  // runs of a hundred identical points
        const double angle = at * 0.01, radius = 4000.0 + at * 6.0;
        put16(out, radius * std::cos(angle));
        put16(out, radius * std::sin(angle));
    }
    return out;
}

// A circle of 16-bit points scaled by 2^(exponent - 140).
Bytes scaled(std::uint8_t exponent) {
    Bytes out{kScaled, exponent};
    for (int i = 0; out.size() + 4 <= kMaxLength; ++i) {
        const double angle = i * 0.003;
        put16(out, 32767.0 * std::cos(angle));
        put16(out, 32767.0 * std::sin(angle));
    }
    return out;
}

Bytes rawLimits() {
    Bytes out{kRawFloats};
    const float big = std::numeric_limits<float>::max();
    const float specials[] = {big, -big, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), -0.0f};
    for (int i = 0; out.size() + 8 <= kMaxLength; ++i) {
        if (i % 97 < 5) {
            putFloat(out, specials[i % 97]);
            putFloat(out, specials[(i / 97) % 5]);
            continue;
        }
        const double angle = (i / 8) * 0.05;  // runs of eight identical points
        putFloat(out, static_cast<float>(3e38 * std::cos(angle)));
        putFloat(out, static_cast<float>(3e38 * std::sin(angle)));
    }
    return out;
}

Bytes rawDenormals() {
    Bytes out{kRawFloats | kTurning};
    for (int i = 0; out.size() + 8 <= kMaxLength; ++i) {
        const double angle = i * 0.02;
        putFloat(out, static_cast<float>(1e-40 * (2.0 + std::cos(angle))));
        putFloat(out, static_cast<float>(1e-40 * (2.0 + std::sin(angle))));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gesture_make_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::pair<const char*, Bytes> seeds[] = {
        {"long-spiral-walk", spiralWalk(kWalk, 3.0)},
        {"long-spiral-walk-turning", spiralWalk(kWalk | kTurning, 5.0)},
        {"long-star-walk", starWalk(kWalk)},
        {"long-resting-z", restingZ()},
        {"long-past-4096-points", pastFourThousand()},
        {"long-never-moved", neverMoved()},
        {"long-16bit-spiral", sixteenBit(kSixteenBit, false)},
        {"long-16bit-runs", sixteenBit(kSixteenBit | kTurning, true)},
        {"long-huge", scaled(253)},
        {"long-large", scaled(240)},
        {"long-tiny", scaled(0)},
        {"long-small", scaled(20)},
        {"long-raw-float-limits", rawLimits()},
        {"long-raw-denormals", rawDenormals()},
    };
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "GESTURE: cannot write %s\n", (dir / name).c_str());
            return 1;
        }
        std::printf("%-26s %5zu bytes\n", name, bytes.size());
    }
    return 0;
}
