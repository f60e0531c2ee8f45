// The browser build's from_chars and to_chars for floats (the toolchain's library has none) against
// the native library's: records and remote commands read in the browser must read as they do here.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "LibcxxCompat.h"

namespace {

// Reads the text with both readers and compares the error, the place where reading stopped and, on
// success, the value.
template <class T>
void expectSameRead(const std::string& text) {
    // A start value that is not 0 exposes a reader that reports success without storing anything.
    T ours = T(-7), theirs = T(-7);
    const auto a = brakkmarch_compat::readFloat(text.data(), text.data() + text.size(), ours);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
    // The stopping place matters for partly numeric text: "12x" ends after 2 characters, and "1e+"
    // after 1, as its exponent has no digits.
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
    if (a.ec == std::errc() && b.ec == std::errc()) {
        // NaNs need not share their bits, so being one is enough. Other values are compared by
        // bytes, which also tells -0 from 0.
        if (std::isnan(theirs)) EXPECT_TRUE(std::isnan(ours)) << text;
        else EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof(T)), 0) << "'" << text << "': " << ours << " vs " << theirs;
    }
}

}  // namespace

TEST(LibcxxCompatTest, FloatsReadAsTheNativeLibraryReadsThem) {
    // The long text lies just above the midpoint between 1 and the next float. Reading it as a
    // double first would lose the tail and round down to 1.
    const char* texts[] = {"0", "-0", "360", "640.5", "-10000", "1e3", "1E-3", "2.5e+2", ".5", "5.", "-.25",
                           "3.4028235e38", "1.17549435e-38", "0.1", "123456789", "12x", "1e", "1e+", "--1", "+1",
                           " 1", "", "-", ".", "x", "inf", "-INF", "infinity", "nan", "NaN(12)", "0x10", "00012",
                           "1.0000000596046447753906250000000001", "7e-46"};
    for (const char* text : texts) {
        expectSameRead<float>(text);
        expectSameRead<double>(text);
    }
}

TEST(LibcxxCompatTest, FloatsAreWrittenShortAndReadBackExactly) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> coordinate(-10000.0f, 10000.0f);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        // Odd turns take coordinates of ordinary size; even turns take random bits, which reach
        // very large and very small floats. Infinities and NaNs are skipped.
        float value = i % 2 ? coordinate(random) : 0.0f;
        if (i % 2 == 0) {
            const uint32_t raw = bits(random);
            std::memcpy(&value, &raw, sizeof value);
            if (!std::isfinite(value)) continue;
        }
        char ours[64], theirs[64];
        const auto a = brakkmarch_compat::writeFloat(ours, ours + sizeof ours, value);
        const auto b = std::to_chars(theirs, theirs + sizeof theirs, value);
        ASSERT_EQ(a.ec, std::errc());
        float back = 0;
        // The native reader reads it back, so a fault shared by the compat reader and writer could
        // not hide.
        ASSERT_EQ(std::from_chars(ours, a.ptr, back).ec, std::errc()) << std::string(ours, a.ptr);
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << std::string(ours, a.ptr);
        // As short as the native library's shortest form, digit for digit.
        auto digits = [](const char* first, const char* last) {
            int n = 0;
            for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p) n += *p >= '0' && *p <= '9';
            return n;
        };
        EXPECT_LE(digits(ours, a.ptr), std::max(1, digits(theirs, b.ptr))) << std::string(ours, a.ptr) << " vs "
                                                                           << std::string(theirs, b.ptr);
    }
    char tiny[4];
    // "1234.5" needs six characters and gets four.
    EXPECT_EQ(brakkmarch_compat::writeFloat(tiny, tiny + sizeof tiny, 1234.5f).ec, std::errc::value_too_large);
}
