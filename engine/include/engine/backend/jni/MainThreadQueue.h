#pragma once
// MainThreadQueue: hands work to the engine's main thread. Everything in the engine runs on one thread,
// but a Java host calls into native code from its own threads (an Android dialog answers on the UI
// thread). Such calls are queued here and the backend runs them at the start of its next frame.
//
// The backend binds its loop's thread with bindCurrentThread() before the first frame and calls
// runPending() once per frame. Before any thread is bound (start-up, tests) the calling thread counts as
// the main thread, so work runs at once.

#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    /// The calling thread becomes the engine's main thread.
    void bindCurrentThread();
    /// No thread is the main thread any more (the loop ended); pending work is dropped.
    void unbind();
    /// True on the bound thread, or on any thread while none is bound.
    bool isMainThread() const;

    /// Runs `work` now when called on the main thread, else queues it for the main thread's next frame.
    void runOnMainThread(std::function<void()> work);
    /// Runs, in order, everything queued so far. Main thread only. Work queued while it runs waits for
    /// the next call.
    void runPending();
    /// How many items are waiting.
    std::size_t pendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::optional<std::thread::id> m_mainThread;
    std::vector<std::function<void()>> m_pending;
};

}  // namespace engine
