/*
 * Turns a history into length-prefixed records and back, loading a file whole or not at all: one
 * cut-off record gives nothing, while an empty file gives an empty history.
 */
#include "InputHistory.h"

#include <fstream>
#include <iterator>

namespace touchfuzz {

bool InputHistory::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::vector<std::uint8_t>& input : m_inputs) {
        const std::uint32_t size = static_cast<std::uint32_t>(input.size());
        // Lowest byte first whatever the host's byte order: an input of 300 bytes gets the length
        // 44, 1, 0, 0.
        const std::uint8_t length[4] = {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16), std::uint8_t(size >> 24)};
        out.write(reinterpret_cast<const char*>(length), sizeof length);
        out.write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
    }
    return static_cast<bool>(out);
}

std::optional<InputHistory> InputHistory::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    InputHistory history;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes.size() - at < 4) return std::nullopt;
        const std::size_t size = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::size_t(bytes[at + 3]) << 24;
        at += 4;
        // `at` never passes bytes.size(), so the subtraction cannot wrap, whereas `at + size`
        // could where size_t has 32 bits.
        if (bytes.size() - at < size) return std::nullopt;
        history.add(bytes.data() + at, size);
        at += size;
    }
    return history;
}

}  // namespace touchfuzz
