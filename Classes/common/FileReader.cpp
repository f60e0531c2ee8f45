/*
 * Loads a file or a caller's buffer into one owned block and decodes values from it front to back.
 * Loading a file ends in the same copy step as loading a buffer, and either load clears the old
 * content, the position and the failure mark first. Later reads all pass through one bounds check
 * that moves the shared position; numbers are then assembled in the byte order chosen at load
 * time. The failure mark stays set until the next load, so a caller can make a run of reads and
 * check once at the end.
 */
#include "common/FileReader.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include <engine/platform/FileUtils.h>
#include <engine/platform/Log.h>

namespace {
constexpr const char* TAG = "READER";
constexpr const char* SOURCE = "FileReader.cpp";
}  // namespace

int FileReader::readFileData(const std::string& name, const char* mode, bool bigEndianOrder) {
    data.reset();
    size = 0;
    position = 0;
    bigEndian = bigEndianOrder;
    failed = false;
    if (!mode || mode[0] != 'r') {
        engine::log::error(TAG, "%s function:%s line:%d", SOURCE, "readFileData", __LINE__);
        return 0;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(name);
    auto bytes = fullPath.empty() ? std::nullopt : files.getDataFromFile(fullPath);
    if (!bytes) {
        engine::log::error(TAG, "cannot read data file \"%s\"", name.c_str());
        return 0;
    }
    return readFromBuffer(bytes->data(), bytes->size(), bigEndianOrder);
}

int FileReader::readFromBuffer(const unsigned char* bytes, size_t length, bool bigEndianOrder) {
    data.reset();
    size = 0;
    position = 0;
    bigEndian = bigEndianOrder;
    failed = false;
    // Size and position are ints, so a longer buffer could not be addressed.
    if (length > static_cast<size_t>(INT_MAX)) {
        engine::log::error(TAG, "data of %zu bytes is too large to read", length);
        return 0;
    }
    if (length > 0) {
        data.reset(new (std::nothrow) unsigned char[length]);
        if (!data) {
            engine::log::error(TAG, "no memory for %zu bytes of data", length);
            return 0;
        }
        std::memcpy(data.get(), bytes, length);
    }
    size = static_cast<int>(length);
    return size;
}

// A refused read leaves the position where it was, so a shorter read after it can still succeed.
// The line comes from the calling read method, so the log points there.
const unsigned char* FileReader::take(int n, const char* operation, int line) {
    // Compared as remaining bytes so that the test itself cannot overflow.
    if (position < 0 || n < 0 || n > size - position) {
        engine::log::error(TAG, "%s function:%s line:%d", SOURCE, operation, line);
        failed = true;
        return nullptr;
    }
    const unsigned char* at = data.get() + position;
    position += n;
    return at;
}

uint32_t FileReader::takeNumber(int n, const char* operation, int line) {
    const unsigned char* bytes = take(n, operation, line);
    if (!bytes) return 0;
    uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
        // Bytes 01 02 with n = 2 give 0x0102 = 258 in big-endian order (shifts 8, 0) and 0x0201 =
        // 513 in little-endian (shifts 0, 8).
        const int shift = bigEndian ? 8 * (n - 1 - i) : 8 * i;
        value |= static_cast<uint32_t>(bytes[i]) << shift;
    }
    return value;
}

int FileReader::readInt() { return static_cast<int32_t>(takeNumber(4, "readInt", __LINE__)); }

// Narrowing to 16 bits first restores the sign: FF FF becomes -1, not 65535.
short FileReader::readShort() { return static_cast<int16_t>(takeNumber(2, "readShort", __LINE__)); }

signed char FileReader::readByte() { return static_cast<int8_t>(takeNumber(1, "readByte", __LINE__)); }

bool FileReader::readBool() { return takeNumber(1, "readBool", __LINE__) != 0; }

std::string FileReader::readUTF(bool longLength) {
    const int before = position;
    const uint32_t rawLength = longLength ? takeNumber(4, "readUTF", __LINE__) : takeNumber(2, "readUTF", __LINE__);
    if (position == before) return {};  // the length itself was not there
    // Only the low 16 bits of the length count, as a signed value: at most 32767 bytes.
    const int length = static_cast<int16_t>(rawLength & 0xFFFFu);
    // All the bytes are consumed even if a zero cuts the text short: length 5 holding "ab", 0,
    // "cd" returns "ab", and the next read starts after "cd".
    const unsigned char* bytes = take(length, "readUTF", __LINE__);
    if (!bytes) return {};
    const void* zero = std::memchr(bytes, 0, static_cast<size_t>(length));
    const size_t kept = zero ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - bytes) : static_cast<size_t>(length);
    return std::string(reinterpret_cast<const char*>(bytes), kept);
}

float FileReader::readFloat() {
    const uint32_t bits = takeNumber(4, "readFloat", __LINE__);
    if (!bigEndian) return std::bit_cast<float>(bits);
    // Big-endian values are decoded by hand: sign, 8-bit exponent, 23-bit mantissa with its hidden bit.
    const float sign = (bits & 0x80000000u) ? -1.0f : 1.0f;
    const int exponent = static_cast<int>((bits >> 23) & 0xFFu);
    // Exponent 0 has no hidden bit and scales like exponent 1; the shift by one makes up for that.
    // For 1.0 (0x3F800000) the exponent is 127 and the mantissa 2^23, giving 2^(23 + 127 - 150) =
    // 1.
    const uint32_t mantissa = exponent != 0 ? (bits & 0x7FFFFFu) | 0x800000u : (bits & 0x7FFFFFu) << 1;
    // ldexp in float saturates to infinity instead of overflowing a conversion.
    return sign * std::ldexp(static_cast<float>(mantissa), exponent - 150);
}
