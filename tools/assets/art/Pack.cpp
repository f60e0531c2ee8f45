/*
 * Writes text files below the asset root and clears earlier output there, treating a folder that
 * does not exist as already clear.
 */
#include "art/Pack.h"

#include <fstream>
#include <stdexcept>

namespace art {

void Pack::writeText(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = res(relative);
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as they are in `text` on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Also catches a failed open, since output to an unopened stream leaves it failed.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Pack::clearFolder(const std::string& relative) const {
    std::filesystem::remove_all(res(relative));
    // The same folder of every language's pictures with words (art/Wording.h) belongs to the same section.
    const std::filesystem::path languages = m_root / "lang";
    // Iterating over a folder that does not exist would throw.
    if (!std::filesystem::is_directory(languages)) return;
    for (const auto& language : std::filesystem::directory_iterator(languages)) {
        if (language.is_directory()) std::filesystem::remove_all(language.path() / "res" / relative);
    }
}

void Pack::clearFiles(const std::string& relative, const std::string& extension) const {
    const std::filesystem::path folder = res(relative);
    if (!std::filesystem::is_directory(folder)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Subfolders and their contents stay; the extension is compared with its dot.
        if (entry.is_regular_file() && entry.path().extension() == extension) std::filesystem::remove(entry.path());
    }
}

}  // namespace art
