#pragma once
// AtomicFile: a file written under a temporary name beside its destination and moved into place
// whole by commit(). Whoever reads the destination sees the file that was there before or the complete
// new one, never a part of it, even when the process is killed while writing: all a killed writer
// leaves is its temporary file, "<path>.XXXXXX" with six random characters.

#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    AtomicFile() = default;
    /// Without a commit the temporary file is removed and the destination stays as it was.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Creates the temporary file in the destination's folder. False, with the reason in `error`,
    /// when that folder cannot take it.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return m_file != nullptr; }
    /// Appends text. A failure is kept and reported by commit().
    void write(std::string_view text);
    /// Writes everything out to the disk and renames the temporary file to the destination. False,
    /// with the reason, when any write failed or the rename did; the temporary file is then removed.
    bool commit(std::string& error);
    /// Gives up: the temporary file is removed.
    void discard();
    const std::string& destination() const { return m_path; }

private:
    std::string m_path;
    std::string m_temporaryPath;
    std::FILE* m_file = nullptr;
    int m_writeError = 0;  ///< errno of the first failed write
};

/// The whole of `contents` as the file at `path`, through an AtomicFile.
bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error);

}  // namespace engine
