#pragma once
// Reads an image's pixel size from its header without decoding it (the core has no image decoder; the
// SDL backend decodes when it draws). PNG: the IHDR chunk. JPEG: the first start-of-frame segment.

#include <optional>
#include <string>
#include <vector>

namespace engine::imageheader {

struct ImageSize {
    int width = 0;
    int height = 0;
};

/// Larger sides are refused: no picture of the game comes near, and a damaged header must not make a
/// renderer try to allocate gigabytes.
constexpr int MAX_SIDE = 16384;

/// The size, or nothing with a reason in `error` (not an image, damaged header, absurd size).
std::optional<ImageSize> readSize(const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace engine::imageheader
