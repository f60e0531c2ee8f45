/*
 * Writes a file under a temporary name beside its target and renames it over the target once it is
 * complete, so that a reader finds either the old contents or the new. The order is open, any
 * number of writes, then commit. A write only remembers the first failure and commit reports it;
 * without a commit the temporary file is removed.
 */
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string reason(int code) { return std::strerror(code); }

/// The mode a plain fopen would give a new file: mkstemp makes it private to its owner.
mode_t modeForNewFiles() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(const std::string& path, std::string& error) {
    discard();
    std::vector<char> name(path.begin(), path.end());
    // mkstemp replaces the six X with a unique ending. Staying in the target's folder keeps both
    // names on one file system, which rename needs.
    for (char c : std::string_view(".XXXXXX")) name.push_back(c);
    name.push_back('\0');
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) {
        error = "cannot create a file beside \"" + path + "\": " + reason(errno);
        return false;
    }
    ::fchmod(descriptor, modeForNewFiles());
    m_file = ::fdopen(descriptor, "w");
    if (!m_file) {
        // The message is built before the clean-up calls, which may change errno.
        error = "cannot write \"" + std::string(name.data()) + "\": " + reason(errno);
        ::close(descriptor);
        ::unlink(name.data());
        return false;
    }
    m_path = path;
    m_temporaryPath = name.data();
    m_writeError = 0;
    return true;
}

void AtomicFile::write(std::string_view text) {
    if (!m_file || m_writeError != 0 || text.empty()) return;
    // EIO stands in when errno is zero, since a zero here would mean success.
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size()) m_writeError = errno ? errno : EIO;
}

bool AtomicFile::commit(std::string& error) {
    if (!m_file) {
        error = "nothing to write: the file was never opened";
        return false;
    }
    int failure = m_writeError;
    if (failure == 0 && std::fflush(m_file) != 0) failure = errno;
    // On the disk before the rename, so that the name never points at a file still missing its end.
    if (failure == 0 && ::fsync(::fileno(m_file)) != 0) failure = errno;
    // Closed even after a failure, but the earliest error is the one reported.
    if (std::fclose(m_file) != 0 && failure == 0) failure = errno;
    m_file = nullptr;
    if (failure == 0 && std::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        error = "cannot write \"" + m_path + "\": " + reason(failure);
        ::unlink(m_temporaryPath.c_str());
        m_temporaryPath.clear();
        return false;
    }
    m_temporaryPath.clear();
    return true;
}

// Harmless after a commit, which leaves both members cleared; the destructor relies on this.
void AtomicFile::discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporaryPath.empty()) ::unlink(m_temporaryPath.c_str());
    m_temporaryPath.clear();
}

bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error) {
    AtomicFile file;
    if (!file.open(path, error)) return false;
    file.write(contents);
    return file.commit(error);
}

}  // namespace engine
