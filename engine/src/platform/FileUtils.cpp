/*
 * Turns resource names into full paths, reads whole files, and picks and tests the folder the game
 * writes to. The setters keep the paths as they were given, and rebuildSearchPaths() derives from
 * them the directory lists that findUncached() walks. Reads go through fullPathForFilename(),
 * which consults a mutex-guarded cache before the disk, so a change to the root, the localized
 * folder or the added paths has to end in a rebuild that empties that cache. The writable folder
 * is separate from this search: it is either set explicitly or derived from the environment.
 */
#include "engine/platform/FileUtils.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/platform/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// An empty path stays empty; adding a slash would turn it into "/", the file system root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

/// `base` followed by `name`, with exactly one '/' between them (none when base is empty).
std::string join(const std::string& base, const std::string& name) {
    if (base.empty()) return name;
    return withTrailingSlash(base) + name;
}

// The error_code overload keeps a missing or unreachable path from throwing; it simply counts as
// no file. Directories give false, symbolic links are followed.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// An unset variable and one set to nothing both come back as an empty string.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    // HOME can be missing, so the user database is the fallback. Its entry lives in storage owned
    // by the C library, and the return copies pw_dir out of it.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

/// $XDG_DATA_HOME/brakkmarch/, or ~/.local/share/brakkmarch/ when it is unset or not absolute (the
/// XDG rule: a relative value is ignored). Without any home the working directory has to do.
std::string defaultWritablePath() {
    std::string dataHome = environment("XDG_DATA_HOME");
    if (!isAbsolute(dataHome)) {
        std::string home = homeDirectory();
        if (home.empty()) return "./brakkmarch/";
        dataHome = join(home, ".local/share");
    }
    return join(dataHome, "brakkmarch/");
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// Relative added paths are resolved again under the new root, so the root may be set before or
// after them.
void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    m_root = path;
    rebuildSearchPaths();
}

// `front` only orders the added paths among themselves; the localized folders and the root are
// still searched before them.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        m_addedPaths.insert(m_addedPaths.begin(), path);
    } else {
        m_addedPaths.push_back(path);
    }
    rebuildSearchPaths();
}

void FileUtils::setLocalizedFolder(const std::string& folder) {
    m_localizedFolder = folder;
    rebuildSearchPaths();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_addedPaths = paths;
    rebuildSearchPaths();
}

std::string FileUtils::resolveSearchPath(const std::string& path) const {
    return withTrailingSlash(isAbsolute(path) ? path : join(m_root, path));
}

// With root "res", localized folder "de" and added path "ui", the localized list becomes
// "res/de/", "res/de/ui/" and the plain list "res/ui/".
void FileUtils::rebuildSearchPaths() {
    m_searchPaths.clear();
    m_searchPaths.reserve(m_addedPaths.size());
    for (const std::string& path : m_addedPaths) m_searchPaths.push_back(resolveSearchPath(path));
    m_localizedPaths.clear();
    if (!m_localizedFolder.empty()) {
        m_localizedPaths.push_back(resolveSearchPath(m_localizedFolder));
        for (const std::string& path : m_addedPaths) {
            // An absolute added path lies outside the root, so it gets no localized variant.
            if (!isAbsolute(path)) m_localizedPaths.push_back(resolveSearchPath(join(m_localizedFolder, path)));
        }
    }
    // A remembered path may point into a directory that is no longer searched, or hide a file that
    // now comes first.
    std::lock_guard<std::mutex> guard(m_cacheMutex);
    m_cache.clear();
}

// The first hit wins, so a localized file replaces one of the same name in the root, and the root
// wins over added paths.
std::string FileUtils::findUncached(const std::string& name) const {
    for (const std::string& directory : m_localizedPaths) {
        if (std::string candidate = directory + name; isRegularFile(candidate)) return candidate;
    }
    if (std::string candidate = join(m_root, name); isRegularFile(candidate)) return candidate;
    for (const std::string& directory : m_searchPaths) {
        if (std::string candidate = directory + name; isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // Absolute names are the game's own files (the writable path): used as they are and never cached,
    // since they come and go while the game runs.
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();

    {
        // Released before the disk search, so two threads may look up the same name at once;
        // emplace() then keeps the first result.
        std::lock_guard<std::mutex> guard(m_cacheMutex);
        if (auto found = m_cache.find(name); found != m_cache.end()) return found->second;
    }
    // Only hits are remembered: a miss is cheap to repeat and the file may be added later (tests, tools).
    std::string fullPath = findUncached(name);
    if (!fullPath.empty()) {
        std::lock_guard<std::mutex> guard(m_cacheMutex);
        m_cache.emplace(name, fullPath);
    }
    return fullPath;
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

// An empty file gives an empty vector; nullopt means not found, not opened or not fully read.
std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string fullPath = fullPathForFilename(name);
    if (fullPath.empty()) return std::nullopt;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fullPath.c_str(), "rb"));
    if (!file) {
        log::error("FILES", "cannot open \"%s\"", fullPath.c_str());
        return std::nullopt;
    }
    std::vector<unsigned char> data;
    unsigned char chunk[16384];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) data.insert(data.end(), chunk, chunk + count);
    // fread() returns 0 at the end of the file and on an error alike; without this check a
    // truncated read would pass as complete.
    if (std::ferror(file.get())) {
        log::error("FILES", "cannot read \"%s\"", fullPath.c_str());
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getDataFromFile(name);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

// The path is returned even when the folder cannot be created; the failure is only logged.
std::string FileUtils::getWritablePath() const {
    const std::string path = m_writablePath.empty() ? defaultWritablePath() : m_writablePath;
    std::error_code error;
    fs::create_directories(path, error);
    if (error) log::error("FILES", "cannot create the writable directory \"%s\": %s", path.c_str(), error.message().c_str());
    return path;
}

// An empty path stays empty and so brings back the default location.
void FileUtils::setWritablePath(const std::string& path) { m_writablePath = withTrailingSlash(path); }

// `why` is written only when the result is false.
bool FileUtils::canWriteToWritablePath(std::string& why) const {
    const std::string path = m_writablePath.empty() ? defaultWritablePath() : m_writablePath;
    std::string folder = path;  // without its trailing '/': "file/" would not be found as a file
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        why = "it is a file, not a folder";
        return false;
    }
    fs::create_directories(path, error);
    if (error) {
        why = "the folder cannot be created: " + error.message();
        return false;
    }
    // The permission bits do not tell (root passes them, a read-only mount overrides them): try it.
    std::string probe = path + ".write-check-XXXXXX";
    // mkstemp() replaces the X's in place, so `probe` then holds the real name that unlink()
    // needs.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        why = std::string("nothing can be written there: ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// The root and the writable path are kept, so lookups directly under the root still work.
void FileUtils::purge() {
    m_addedPaths.clear();
    m_localizedFolder.clear();
    rebuildSearchPaths();
}

}  // namespace engine
