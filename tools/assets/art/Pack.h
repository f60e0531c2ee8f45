#pragma once
// Where the generator writes: the asset root (the game's default resource root) with its "res" tree.

#include <filesystem>
#include <string>

namespace art {

class Pack {
public:
    explicit Pack(std::filesystem::path root) : m_root(std::move(root)) {}
    const std::filesystem::path& root() const { return m_root; }
    /// A path under "res", e.g. res("balloon/fen.png").
    std::filesystem::path res(const std::string& relative) const { return m_root / "res" / relative; }
    /// Writes a text file (making its folder). Throws std::runtime_error when it cannot.
    void writeText(const std::string& relative, const std::string& text) const;
    /// Removes a folder under "res" that a section writes alone, so that nothing of an earlier run
    /// outlives the generator's own files.
    void clearFolder(const std::string& relative) const;
    /// Removes the files with `extension` (".png") directly in a folder under "res" that a section
    /// shares with another.
    void clearFiles(const std::string& relative, const std::string& extension) const;

private:
    std::filesystem::path m_root;
};

}  // namespace art
