/*
 * Keeps the single application delegate in a function-local static owner that the three entry
 * points share.
 */
#include "app/NativeEntry.h"

#include <memory>

#include <engine/platform/Log.h>

#include "app/AppDelegate.h"

namespace {

std::unique_ptr<AppDelegate>& delegateOwner() {
    static std::unique_ptr<AppDelegate> owner;
    return owner;
}

}  // namespace

void brakkmarchNativeInit() {
    engine::log::debug("main", "native init: creating the application delegate");
    std::unique_ptr<AppDelegate>& owner = delegateOwner();
    // Deletes the old delegate before the new one is built; assignment alone would construct the
    // second while the first still lived.
    owner.reset();
    owner = std::make_unique<AppDelegate>();
}

engine::Application* brakkmarchDelegate() { return delegateOwner().get(); }

void brakkmarchNativeShutdown() { delegateOwner().reset(); }
