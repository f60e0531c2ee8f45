#pragma once
// FileUtils: finds packaged files through an ordered list of search paths and reads them whole.
//
// Lookup of a relative name tries, in order: the default resource root itself, then every search path
// in the order it was added (relative search paths are taken under the default resource root). The
// first existing file wins. Absolute names are used as they are.
//
// A localized folder (for instance "lang/zh", under the root) holds files that stand in for files of
// the same relative path under the root: the pictures with words in them, one folder per language.
// While one is set, each place of the lookup is tried in it first.

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    /// The engine's default location, searched first (the packaged assets' root). Default: "assets"
    /// under the working directory, or what the host sets.
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return m_root; }

    /// Appends a path at the end of the list, or puts it first when `front` is true.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    /// The paths as added (relative ones resolved under the root).
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    /// The folder under the root whose files stand in for the root's; empty: none. The lookups found so
    /// far are forgotten, so the next lookup of a name may find another file.
    void setLocalizedFolder(const std::string& folder);
    const std::string& getLocalizedFolder() const { return m_localizedFolder; }

    /// Full path of the first match, or an empty string when none exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    /// The whole file (found through the search paths), or nothing when it is missing or unreadable.
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    /// Where the game may write (save store, settings database). Ends with '/'. Default: the user's
    /// data directory ($XDG_DATA_HOME/brakkmarch or ~/.local/share/brakkmarch); created on demand.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    /// Whether the writable path can take the game's files: it is (or can be made) a folder and a file
    /// can be created in it. On false `why` says what is wrong, in words for the player.
    bool canWriteToWritablePath(std::string& why) const;

    /// Forgets search paths and caches (tests).
    void purge();

private:
    /// The path as given, resolved under the root when relative, with a trailing '/'.
    std::string resolveSearchPath(const std::string& path) const;
    std::string findUncached(const std::string& name) const;
    void rebuildSearchPaths();

    std::string m_root = "assets";
    std::vector<std::string> m_addedPaths;   ///< as the callers gave them, so a new root re-resolves them
    std::vector<std::string> m_searchPaths;  ///< m_addedPaths resolved
    std::string m_localizedFolder;
    std::vector<std::string> m_localizedPaths;  ///< the root and each relative search path in the localized folder
    std::string m_writablePath;              ///< empty until set: the user's data directory is used
    /// Relative name -> full path of the files found so far; cleared whenever the paths change.
    mutable std::unordered_map<std::string, std::string> m_cache;
    mutable std::mutex m_cacheMutex;
};

}  // namespace engine
