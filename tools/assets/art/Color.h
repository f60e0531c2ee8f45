#pragma once
// Colours of the pack's vector art, written as 0xRRGGBB like a paint program shows them.

#include <algorithm>
#include <cstdint>

namespace art {

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;

    static constexpr Rgb hex(uint32_t value) {
        return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
    }
    /// Towards white by `amount` (0 keeps the colour, 1 is white).
    Rgb lighter(double amount) const { return mix(hex(0xFFFFFF), amount); }
    /// Towards black by `amount`.
    Rgb darker(double amount) const { return mix(hex(0x000000), amount); }
    Rgb mix(const Rgb& other, double amount) const {
        amount = std::clamp(amount, 0.0, 1.0);
        return {r + (other.r - r) * amount, g + (other.g - g) * amount, b + (other.b - b) * amount};
    }
};

inline constexpr Rgb WHITE = Rgb::hex(0xFFFFFF);
inline constexpr Rgb BLACK = Rgb::hex(0x000000);
/// The dark brown every cartoon outline of the pack uses.
inline constexpr Rgb INK = Rgb::hex(0x2B1B17);

}  // namespace art
