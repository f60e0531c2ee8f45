// The Android app's native side. SDLActivity loads the libraries (our JNI_OnLoad registers
// AppActivity's native methods), AppActivity.onCreate calls nativeInit, and SDL then calls SDL_main on
// its own thread, which becomes the engine's main thread and runs the game through the same SDL backend
// as the desktop window.

#include <jni.h>

#include <SDL.h>
#include <SDL_system.h>

#include <string>

#include <engine/backend/jni/MainThreadQueue.h>
#include <engine/backend/sdl/SdlHost.h>
#include <engine/base/Director.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/Log.h>

#include "AppActivityNatives.h"
#include "app/NativeEntry.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return brakkmarch::loadAppActivityNatives(vm, nullptr);
}

extern "C" JNIEXPORT int SDL_main(int, char*[]) {
    engine::Application* app = brakkmarchDelegate();
    if (!app) {
        engine::log::error("MAIN", "SDL_main before nativeInit: there is no application delegate");
        return 1;
    }
    // AppActivity unpacks the packaged assets into the app's files directory (PackagedAssets.java);
    // the save store and the settings database live beside them.
    if (const char* files = SDL_AndroidGetInternalStoragePath()) {
        engine::FileUtils& fileUtils = engine::FileUtils::getInstance();
        fileUtils.setDefaultResourceRootPath(std::string(files) + "/game");
        fileUtils.setWritablePath(std::string(files) + "/");
    }

    engine::MainThreadQueue& mainThread = engine::MainThreadQueue::getInstance();
    mainThread.bindCurrentThread();
    engine::SdlWindowOptions options;  // no size: the whole screen
    options.title = "Brakkmarch";
    // exit() arrives from the dialog on the UI thread; it takes effect here, before the next frame.
    options.beforeFrame = [&mainThread](int) { mainThread.runPending(); };
    int status = engine::runSdlWindow(*app, options);
    mainThread.unbind();
    engine::Director::getInstance()->reset();
    return status;
}
