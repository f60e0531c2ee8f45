#pragma once
// Writes real PNG files for tests: RGBA pixels, stored (uncompressed) deflate blocks, correct CRCs and
// Adler checksum, so any decoder reads them and the engine's header reader sees a genuine file.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

inline uint32_t pngCrc32(const std::string& data) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

inline std::string pngBigEndian32(uint32_t v) {
    return std::string{char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
}

inline std::string pngChunk(const std::string& type, const std::string& data) {
    return pngBigEndian32(uint32_t(data.size())) + type + data + pngBigEndian32(pngCrc32(type + data));
}

/// A PNG of `width` x `height` RGBA pixels (`rgba` holds width*height*4 bytes, rows from the top).
inline std::string pngFromRgba(int width, int height, const std::vector<uint8_t>& rgba) {
    std::string raw;  // each row: filter byte 0, then its pixels
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgba.data()) + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    }
    std::string zlib = "\x78\x01";
    size_t offset = 0;
    do {
        size_t length = std::min<size_t>(65535, raw.size() - offset);
        bool last = offset + length == raw.size();
        zlib += char(last ? 1 : 0);
        zlib += char(length & 0xff);
        zlib += char(length >> 8);
        zlib += char(~length & 0xff);
        zlib += char((~length >> 8) & 0xff);
        zlib += raw.substr(offset, length);
        offset += length;
    } while (offset < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    zlib += pngBigEndian32((b << 16) | a);

    std::string header = pngBigEndian32(uint32_t(width)) + pngBigEndian32(uint32_t(height));
    header += std::string{8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter, no interlace
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib) +
           pngChunk("IEND", "");
}

/// A PNG of one colour.
inline std::string solidPng(int width, int height, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, uint8_t a = 255) {
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(width) * size_t(height) * 4);
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    return pngFromRgba(width, height, rgba);
}

}  // namespace engine::testing
