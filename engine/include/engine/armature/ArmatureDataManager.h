#pragma once
// ArmatureDataManager: the registry of skeletal-animation data that Armature::create(name) draws on.
//
// Data is registered under the animation's name (the file's "name") synchronously, or asynchronously:
// the file is located on the main thread at the call, read and parsed on a worker thread, and finished
// on the main thread by a scheduler call-back, one file per frame in the order queued (atlas frames
// added, data registered, progress reported).
// An armature asked for by name while its file is still loading waits for that file, so the outcome
// never depends on how fast the worker was. All calls are for the main thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/armature/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();

    /// Reads the data file now (found through the search paths). False, with a log line, when it is
    /// missing or malformed; earlier data of the same name then stays.
    bool addArmatureFileInfo(const std::string& configFile);
    /// The same after adding the frames of the atlas `plistPath` with the picture `imagePath`.
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath, const std::string& configFile);

    /// Called on the main thread after each asynchronous file is finished (failed ones included), with
    /// the share of the files queued since the queue was last empty that are done, 0 < share <= 1.
    using ProgressCallback = std::function<void(float share)>;
    void addArmatureFileInfoAsync(const std::string& configFile, ProgressCallback progress = nullptr);
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFile, ProgressCallback progress = nullptr);

    void addArmatureData(std::shared_ptr<const ArmatureData> data);
    /// The data registered as `name`; a queued load of a file of that name is finished first. Null
    /// when there is none.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name);
    bool hasArmatureData(const std::string& name) const { return m_data.count(name) != 0; }
    void removeArmatureData(const std::string& name) { m_data.erase(name); }

    /// Asynchronous files not yet finished.
    size_t getPendingLoadCount() const;
    /// Waits for the worker and finishes every queued file now (tests, tools).
    void finishAsyncLoads();
    /// Forgets all data and drops the queued files (their progress call-backs never run).
    void clear();

    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

private:
    struct Job {
        enum class State { QUEUED, READING, READ };
        std::string configFile;
        std::string fullPath;  ///< resolved on the main thread; empty when not found
        std::string stem;      ///< the file name without folders and suffix: the expected animation name
        std::string imagePath;
        std::string plistPath;
        ProgressCallback progress;
        State state = State::QUEUED;
        std::shared_ptr<ArmatureData> result;
        std::string error;
    };

    ArmatureDataManager() = default;
    ~ArmatureDataManager();

    void enqueue(std::unique_ptr<Job> job);
    void ensurePolling();
    void poll();
    void workerLoop();
    /// Reads and parses the job's file; touches no shared state.
    static void readJob(Job& job);
    /// Removes the job from the queue and registers its result (main thread, lock not held).
    void finishJob(std::unique_ptr<Job> job);
    bool registerParsed(const std::string& configFile, const std::string& imagePath, const std::string& plistPath,
                        std::shared_ptr<ArmatureData> data, const std::string& error);
    /// Takes a job out of the queue once it is read (reading it here if the worker has not begun).
    std::unique_ptr<Job> takeReadJob(std::unique_lock<std::mutex>& lock, Job* job);

    std::map<std::string, std::shared_ptr<const ArmatureData>> m_data;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Job>> m_jobs;  ///< guarded by m_mutex
    bool m_stopping = false;                  ///< guarded by m_mutex
    std::thread m_worker;
    bool m_workerRefused = false;  ///< the platform has no threads (the browser): not asked again
    size_t m_batchTotal = 0;  ///< main thread only
    size_t m_batchDone = 0;
};

}  // namespace engine
