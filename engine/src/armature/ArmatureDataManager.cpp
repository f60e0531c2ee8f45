/*
 * Reads animation files, parses them into ArmatureData and keeps the results by name. A blocking
 * add reads and registers in one call, while an async add queues a Job that one worker thread
 * reads ahead and the main thread registers later, from a scheduled poll. m_mutex guards the job
 * list and the job states. The data map and the batch counters are used without it, so adding,
 * looking up and clearing belong on the main thread.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/armature/ArmatureDataReader.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {

const char* const TAG = "ARMATURE";
const char* const POLL_KEY = "ArmatureDataManager.finishLoads";
/// No animation file comes near this; a bigger one is not ours.
constexpr std::streamoff MAX_FILE_BYTES = 16 * 1024 * 1024;

/// "res/armature/yanwu/yanwu.skel.json" -> "yanwu".
std::string stemOf(const std::string& file) {
    size_t slash = file.find_last_of("/\\");
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    // Cutting at the first dot drops the whole extension chain; the last dot would leave
    // "yanwu.skel".
    size_t dot = base.find('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return instance;
}

ArmatureDataManager::~ArmatureDataManager() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so the worker cannot miss it between testing its wait condition and
        // going to sleep. A file being read is finished before the join returns; jobs still queued
        // are dropped without their progress callbacks.
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFile) {
    return addArmatureFileInfo("", "", configFile);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFile) {
    Job job;
    job.configFile = configFile;
    job.fullPath = FileUtils::getInstance().fullPathForFilename(configFile);
    readJob(job);
    return registerParsed(configFile, imagePath, plistPath, job.result, job.error);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFile, ProgressCallback progress) {
    addArmatureFileInfoAsync("", "", configFile, std::move(progress));
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                                   const std::string& configFile, ProgressCallback progress) {
    auto job = std::make_unique<Job>();
    job->configFile = configFile;
    // The path is resolved here, on the calling thread, so the worker needs nothing but the job
    // itself.
    job->fullPath = FileUtils::getInstance().fullPathForFilename(configFile);
    job->stem = stemOf(configFile);
    job->imagePath = imagePath;
    job->plistPath = plistPath;
    job->progress = std::move(progress);
    enqueue(std::move(job));
}

void ArmatureDataManager::enqueue(std::unique_ptr<Job> job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // The thread starts with the first job. The job is already in the list by then, so it is
        // kept even when the thread cannot be created.
        if (!m_worker.joinable() && !m_workerRefused) {
            try {
                m_worker = std::thread(&ArmatureDataManager::workerLoop, this);
            } catch (const std::system_error& e) {
                // Without a worker the main thread reads the files as it finishes them.
                m_workerRefused = true;
                log::error(TAG, "no loading thread (%s); reading animation files on the main thread", e.what());
            }
        }
    }
    m_changed.notify_all();
    ++m_batchTotal;
    ensurePolling();
}

void ArmatureDataManager::ensurePolling() {
    Scheduler& scheduler = Director::getInstance()->getScheduler();
    if (scheduler.isScheduled(POLL_KEY, this)) return;
    scheduler.schedule([this](float) { poll(); }, this, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, false, POLL_KEY);
}

void ArmatureDataManager::workerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        Job* job = nullptr;
        // Takes the oldest queued job and skips those already read but not yet registered. The raw
        // pointer stays good when the list grows, since the list holds the jobs by unique_ptr.
        m_changed.wait(lock, [&] {
            if (m_stopping) return true;
            for (auto& queued : m_jobs) {
                if (queued->state == Job::State::QUEUED) {
                    job = queued.get();
                    return true;
                }
            }
            return false;
        });
        if (m_stopping) return;
        // READING marks the job as owned by this thread while the lock is released: clear() will
        // not free it and takeReadJob() waits for it.
        job->state = Job::State::READING;
        lock.unlock();
        readJob(*job);
        lock.lock();
        job->state = Job::State::READ;
        m_changed.notify_all();
    }
}

// Runs without the lock, on the worker or on the main thread, and writes to nothing but its job.
// Each early return leaves a reason in job.error and no result, which registerParsed() later logs.
void ArmatureDataManager::readJob(Job& job) {
    if (job.fullPath.empty()) {
        job.error = "file not found";
        return;
    }
    // Opening at the end makes tellg() give the file size, hence the seek back before reading.
    std::ifstream in(job.fullPath, std::ios::binary | std::ios::ate);
    if (!in) {
        job.error = "cannot open " + job.fullPath;
        return;
    }
    std::streamoff size = in.tellg();
    if (size < 0 || size > MAX_FILE_BYTES) {
        job.error = "unreadable or too large";
        return;
    }
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) {
        job.error = "cannot read " + job.fullPath;
        return;
    }
    job.result = ArmatureDataReader::parse(text, job.error);
}

// Called with the lock held and a job that is in the list; returns with the lock held again and
// the job removed. A job the worker has not begun is read right here, which also covers running
// without a worker; otherwise the caller blocks until the worker is done with it.
std::unique_ptr<ArmatureDataManager::Job> ArmatureDataManager::takeReadJob(std::unique_lock<std::mutex>& lock, Job* job) {
    if (job->state == Job::State::QUEUED) {
        job->state = Job::State::READING;
        lock.unlock();
        readJob(*job);
        lock.lock();
        job->state = Job::State::READ;
    } else {
        m_changed.wait(lock, [job] { return job->state == Job::State::READ; });
    }
    auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [job](const std::unique_ptr<Job>& j) { return j.get() == job; });
    std::unique_ptr<Job> taken = std::move(*it);
    m_jobs.erase(it);
    return taken;
}

void ArmatureDataManager::poll() {
    // One file a frame, in the order they were queued: the worker reads ahead, but which frame a file
    // is registered in never depends on how fast it was, so a headless run replays exactly.
    std::unique_ptr<Job> done;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_jobs.empty()) {
            // Polling stops on the first frame that finds the list empty; the next enqueue()
            // schedules it again.
            Director::getInstance()->getScheduler().unschedule(POLL_KEY, this);
            return;
        }
        done = takeReadJob(lock, m_jobs.front().get());
    }
    finishJob(std::move(done));
}

void ArmatureDataManager::finishJob(std::unique_ptr<Job> job) {
    registerParsed(job->configFile, job->imagePath, job->plistPath, job->result, job->error);
    // Failed files count too, so a batch still reaches 1. With three files queued the shares are
    // 1/3, 2/3 and 1; a fourth added after the first finishes makes the next share 2/4.
    ++m_batchDone;
    float share = m_batchTotal == 0 ? 1.0f : std::min(1.0f, static_cast<float>(m_batchDone) / static_cast<float>(m_batchTotal));
    // Reset before the callback runs, so files queued from the last callback start a new batch at
    // zero. The lock is not held here either, so a callback may call back into the manager.
    if (m_batchDone >= m_batchTotal) m_batchDone = m_batchTotal = 0;
    if (job->progress) job->progress(share);
}

bool ArmatureDataManager::registerParsed(const std::string& configFile, const std::string& imagePath,
                                         const std::string& plistPath, std::shared_ptr<ArmatureData> data,
                                         const std::string& error) {
    if (!data) {
        log::error(TAG, "%s: %s", configFile.c_str(), error.c_str());
        return false;
    }
    // Sprite frames are loaded at registration, on the main thread, and just for files that
    // parsed.
    if (!plistPath.empty()) SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistPath, imagePath);
    addArmatureData(std::move(data));
    return true;
}

void ArmatureDataManager::addArmatureData(std::shared_ptr<const ArmatureData> data) {
    if (!data) return;
    std::string name = data->name;
    // A later file with the same name replaces the earlier data; whoever holds the old shared_ptr
    // keeps the old data alive.
    m_data[name] = std::move(data);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) {
    std::unique_ptr<Job> pending;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The name inside a pending file is unknown until it is parsed, so the file's stem stands
        // in for it. A match jumps the queue and is finished within this call, progress callback
        // included, even if data under that name is already registered.
        auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const std::unique_ptr<Job>& j) { return j->stem == name; });
        if (it != m_jobs.end()) pending = takeReadJob(lock, it->get());
    }
    if (pending) finishJob(std::move(pending));
    auto found = m_data.find(name);
    return found == m_data.end() ? nullptr : found->second;
}

size_t ArmatureDataManager::getPendingLoadCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counts files that are read but still waiting to be registered as well.
    return m_jobs.size();
}

void ArmatureDataManager::finishAsyncLoads() {
    // The list is checked afresh on each round, so files queued by a progress callback are
    // finished too.
    for (;;) {
        std::unique_ptr<Job> done;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_jobs.empty()) break;
            done = takeReadJob(lock, m_jobs.front().get());
        }
        finishJob(std::move(done));
    }
    Director::getInstance()->getScheduler().unschedule(POLL_KEY, this);
}

void ArmatureDataManager::clear() {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The worker writes into the job it is reading; let it finish before the job goes.
        m_changed.wait(lock, [this] {
            return std::none_of(m_jobs.begin(), m_jobs.end(),
                                [](const std::unique_ptr<Job>& j) { return j->state == Job::State::READING; });
        });
        // Dropped jobs do not run their progress callbacks. Sprite frames loaded earlier stay in
        // their cache.
        m_jobs.clear();
    }
    m_data.clear();
    m_batchTotal = m_batchDone = 0;
    Director::getInstance()->getScheduler().unschedule(POLL_KEY, this);
}

}  // namespace engine
