#pragma once
// What the C++ library of the browser's toolchain (emscripten 3.1.6, libc++ of LLVM 14) lacks of what
// the game uses: std::bit_cast (its compiler has the builtin the library's own would wrap), and
// from_chars and to_chars for floating-point numbers (the records and the remote interface read and
// write coordinates). Force-included into every C++ file of the browser build, and of nothing else.
// Each piece steps aside once the library has its own.

#include <charconv>
#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Plain functions, built everywhere, so the native tests hold them against the native library's own.
namespace brakkmarch_compat {

/// The length of the longest prefix of [first, last) that from_chars' general format reads: an optional
/// minus, digits with an optional point (or a point and digits), an optional exponent; or inf,
/// infinity, nan, nan(...) in any case. No leading space or plus, no hexadecimal.
inline std::size_t generalNumberLength(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto matchWord = [&](const char* word) {
        std::size_t n = std::strlen(word);
        if (std::size_t(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != word[i]) return false;
        p += n;
        return true;
    };
    if (matchWord("infinity") || matchWord("inf")) return std::size_t(p - first);
    if (matchWord("nan")) {
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (isDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        return std::size_t(p - first);
    }
    const char* digits = p;
    while (p != last && isDigit(*p)) ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p)) ++p;
        any = any || p != fraction;
    }
    if (!any) return 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* exponent = e;
        while (e != last && isDigit(*e)) ++e;
        if (e != exponent) p = e;
    }
    return std::size_t(p - first);
}

template <class T>
std::from_chars_result readFloat(const char* first, const char* last, T& value) {
    const std::size_t length = generalNumberLength(first, last);
    if (length == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, length);
    errno = 0;
    char* end = nullptr;
    T read;
    if constexpr (sizeof(T) == sizeof(float)) read = std::strtof(text.c_str(), &end);
    else read = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + length) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + length, std::errc::result_out_of_range};
    value = read;
    return {first + length, std::errc()};
}

/// The shortest text that reads back as exactly `value`.
template <class T>
std::to_chars_result writeFloat(char* first, char* last, T value) {
    char text[64];
    const int most = sizeof(T) == sizeof(float) ? 9 : 17;
    int length = 0;
    for (int precision = 1; precision <= most; ++precision) {
        length = std::snprintf(text, sizeof text, "%.*g", precision, double(value));
        T back;
        if constexpr (sizeof(T) == sizeof(float)) back = std::strtof(text, nullptr);
        else back = std::strtod(text, nullptr);
        if (back == value || value != value) break;
    }
    if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, std::size_t(length));
    return {first + length, std::errc()};
}

}  // namespace brakkmarch_compat

#if !defined(__cpp_lib_to_chars)
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return brakkmarch_compat::readFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return brakkmarch_compat::readFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return brakkmarch_compat::writeFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return brakkmarch_compat::writeFloat(first, last, value);
}
}  // namespace std
#endif
