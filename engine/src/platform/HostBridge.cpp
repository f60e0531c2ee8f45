#include "engine/platform/HostBridge.h"

#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace engine {

namespace {

using MethodKey = std::tuple<std::string, std::string, std::string>;  // class, method, signature

struct BridgeState {
    std::mutex mutex;
    std::shared_ptr<HostBridgeImpl> implementation;  // shared: a call in progress keeps it alive
    std::map<MethodKey, std::function<void()>> handlers;
};

BridgeState& state() {
    static BridgeState bridge;
    return bridge;
}

}  // namespace

bool HostBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature) {
    BridgeState& bridge = state();
    std::function<void()> handler;
    {
        std::unique_lock<std::mutex> guard(bridge.mutex);
        if (std::shared_ptr<HostBridgeImpl> implementation = bridge.implementation) {
            // The Java host answers first. The lock is let go so that a Java method that calls back
            // into the game (and so into the bridge) does not deadlock.
            guard.unlock();
            if (implementation->callStaticVoidMethod(className, methodName, signature)) return true;
            guard.lock();
        }
        auto found = bridge.handlers.find(MethodKey{className, methodName, signature});
        if (found == bridge.handlers.end()) return false;
        handler = found->second;  // a copy: the handler may register or clear handlers while it runs
    }
    handler();
    return true;
}

void HostBridge::setImplementation(std::unique_ptr<HostBridgeImpl> impl) {
    std::shared_ptr<HostBridgeImpl> previous;
    {
        std::lock_guard<std::mutex> guard(state().mutex);
        previous = std::exchange(state().implementation, std::shared_ptr<HostBridgeImpl>(std::move(impl)));
    }
    // `previous` goes here, outside the lock (or when a call still running on it returns): a JNI bridge
    // releases its Java references on the way out.
}

void HostBridge::registerStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, std::function<void()> handler) {
    std::lock_guard<std::mutex> guard(state().mutex);
    MethodKey key{className, methodName, signature};
    if (handler) {
        state().handlers[key] = std::move(handler);
    } else {
        state().handlers.erase(key);
    }
}

void HostBridge::clearRegisteredMethods() {
    std::map<MethodKey, std::function<void()>> previous;
    {
        std::lock_guard<std::mutex> guard(state().mutex);
        previous.swap(state().handlers);
    }
}

}  // namespace engine
