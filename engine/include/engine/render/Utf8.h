#pragma once
// Minimal UTF-8 walking for text layout. Damaged bytes are taken one at a time as U+FFFD, so any input
// lays out (and wraps) without reading past its end.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::utf8 {

struct CodePoint {
    char32_t value;
    size_t offset;  ///< byte offset in the string
    size_t length;  ///< bytes taken
};

std::vector<CodePoint> decode(const std::string& text);

/// Chinese, Japanese and Korean characters (and their full-width punctuation): lines may break
/// between any two of them.
bool isCjk(char32_t c);

}  // namespace engine::utf8
