/*
 * Recognises PNG or JPEG by the leading bytes and takes the width and height from fixed offsets in
 * the header, checking the available bytes before each read. readSize picks the reader by
 * signature, the reader locates the two numbers, and both readers hand them to checked, so one
 * range rule covers both formats. Nothing is kept between calls. A failure returns an empty
 * optional with its reason in error, which success leaves untouched.
 */
#include "ImageHeader.h"

#include <cstdint>
#include <cstring>

namespace engine::imageheader {

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

unsigned bigEndian16(const unsigned char* p) { return (unsigned(p[0]) << 8) | unsigned(p[1]); }

// The comparison is unsigned and comes before the casts, so a side of 0xFFFFFFFF is refused
// instead of turning into -1. A side of 16384 passes, 16385 does not.
std::optional<ImageSize> checked(uint32_t width, uint32_t height, std::string& error) {
    if (width == 0 || height == 0 || width > uint32_t(MAX_SIDE) || height > uint32_t(MAX_SIDE)) {
        error = "image size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
        return std::nullopt;
    }
    return ImageSize{int(width), int(height)};
}

std::optional<ImageSize> readPng(const std::vector<unsigned char>& bytes, std::string& error) {
    // Signature (8), then the IHDR chunk: length 13 (4), "IHDR" (4), width (4), height (4).
    if (bytes.size() < 24 || bigEndian32(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0) {
        error = "damaged PNG header";
        return std::nullopt;
    }
    return checked(bigEndian32(&bytes[16]), bigEndian32(&bytes[20]), error);
}

bool isStartOfFrame(unsigned marker) {
    // C0..CF are frame markers except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> readJpeg(const std::vector<unsigned char>& bytes, std::string& error) {
    size_t pos = 2;  // after FF D8
    while (pos + 4 <= bytes.size()) {
        if (bytes[pos] != 0xFF) break;
        unsigned marker = bytes[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length field
            pos += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // end of image or start of scan before any frame
        unsigned length = bigEndian16(&bytes[pos + 2]);
        if (length < 2) break;
        if (isStartOfFrame(marker)) {
            // length (2), precision (1), height (2), width (2)
            if (pos + 9 > bytes.size() || length < 7) break;
            // The segment stores height before width, so the later field is passed first.
            return checked(bigEndian16(&bytes[pos + 7]), bigEndian16(&bytes[pos + 5]), error);
        }
        // The length counts its own two bytes but not the two marker bytes. A segment FF E0 00 10
        // at offset 2 therefore puts the next marker at 2 + 2 + 16 = 20.
        pos += 2 + length;
    }
    error = "no frame header found in JPEG";
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> readSize(const std::vector<unsigned char>& bytes, std::string& error) {
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0) return readPng(bytes, error);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return readJpeg(bytes, error);
    error = "not a PNG or JPEG image";
    return std::nullopt;
}

}  // namespace engine::imageheader
