/*
 * Passes work from other threads to one bound thread, which runs it in order when it calls
 * runPending. While no thread is bound, any thread counts as the main one and its work runs at
 * once.
 */
#include "engine/backend/jni/MainThreadQueue.h"

#include <utility>

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::bindCurrentThread() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mainThread = std::this_thread::get_id();
}

void MainThreadQueue::unbind() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mainThread.reset();
    // Work still queued is dropped without being run.
    m_pending.clear();
}

bool MainThreadQueue::isMainThread() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_mainThread || *m_mainThread == std::this_thread::get_id();
}

void MainThreadQueue::runOnMainThread(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_mainThread && *m_mainThread != std::this_thread::get_id()) {
            m_pending.push_back(std::move(work));
            return;
        }
    }
    // Runs after the lock is released, because the mutex is not recursive and the work may call
    // back into this queue.
    work();
}

void MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the whole batch frees the lock while it runs; work queued meanwhile waits for the
        // next runPending.
        batch.swap(m_pending);
    }
    for (auto& work : batch) work();
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

}  // namespace engine
