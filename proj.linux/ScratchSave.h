#pragma once
// A save folder a run keeps to itself: a new folder under the system's temporary folder, which the
// writable path points at for the whole run, removed with everything in it when the run is over.
//
// A replay fills it with the saved game its record started from; the window's attract mode starts it
// as a copy of the player's own save. Either way what the run buys, banks or sets never reaches the
// player's progress.

#include <filesystem>
#include <memory>
#include <string>

class ScratchSave {
public:
    /// An empty scratch folder, with the writable path pointed at it. Null, with the reason in
    /// `error`, when no folder can be made (the writable path is then left as it was).
    static std::unique_ptr<ScratchSave> makeEmpty(std::string& error);
    /// A scratch folder holding a copy of the save the writable path names now (the store and the
    /// settings, as their files are between runs), with the writable path pointed at the copy. The
    /// player's folder is only read. Null, with the reason in `error`, when the copy cannot be made.
    static std::unique_ptr<ScratchSave> makeCopyOfCurrent(std::string& error);

    /// Closes the store and removes the folder. The writable path still names it: the run is over.
    ~ScratchSave();
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    explicit ScratchSave(std::filesystem::path path) : m_path(std::move(path)) {}

    std::filesystem::path m_path;
};
