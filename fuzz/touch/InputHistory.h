#pragma once
// InputHistory: the inputs one game of fuzz_touch has played since it was launched, in order. The game
// lives across inputs, so a finding may need every input before it; the history is what replays it.
// A file holds the inputs one after the other, each as a 4-byte little-endian length and its bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace touchfuzz {

class InputHistory {
public:
    void add(const std::uint8_t* data, std::size_t size) { m_inputs.emplace_back(data, data + size); }
    void clear() { m_inputs.clear(); }
    std::size_t size() const { return m_inputs.size(); }
    const std::vector<std::vector<std::uint8_t>>& inputs() const { return m_inputs; }

    /// Writes the history to `path`; false when it cannot.
    bool save(const std::string& path) const;
    /// Reads a history file; nothing when it cannot be read or is damaged.
    static std::optional<InputHistory> load(const std::string& path);

private:
    std::vector<std::vector<std::uint8_t>> m_inputs;
};

}  // namespace touchfuzz
