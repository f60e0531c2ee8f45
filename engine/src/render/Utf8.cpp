/*
 * Splits UTF-8 text into code points, recording the byte offset and length of each, and tests code
 * points against a set of mostly East Asian ranges. Decoding does not stop at bad input: a byte
 * that starts no valid character becomes U+FFFD with length 1. The entries therefore cover the
 * text in order without gaps, and empty text gives an empty vector.
 */
#include "engine/render/Utf8.h"

namespace engine::utf8 {

std::vector<CodePoint> decode(const std::string& text) {
    std::vector<CodePoint> result;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        unsigned char lead = bytes[i];
        size_t length = 1;
        char32_t value = lead;
        // Leads from F5 up fail this test and land in the next branch, where length 0 marks them
        // invalid.
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = lead <= 0xEF ? 3 : 0;
            value = lead & 0x0F;
        } else if (lead >= 0xC2) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0x80) {
            length = 0;  // a continuation byte or an over-long lead where a character should start
        }
        bool valid = length > 0 && i + length <= size;
        for (size_t k = 1; valid && k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) valid = false;
            else value = (value << 6) | (bytes[i + k] & 0x3F);
        }
        if (valid && length > 1) {
            // Indexed by length, this refuses characters written with more bytes than needed: E0
            // 80 80 decodes to 0, below the three-byte minimum of 0x800.
            static const char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) valid = false;
        }
        if (!valid) {
            result.push_back({U'\uFFFD', i, 1});
            // Only the lead byte is given up, so in E4 41 the "A" is still decoded.
            ++i;
            continue;
        }
        result.push_back({value, i, length});
        i += length;
    }
    return result;
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, punctuation, kana, CJK ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||    // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);    // supplementary ideographs
}

}  // namespace engine::utf8
