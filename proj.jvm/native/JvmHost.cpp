// The native side of the desktop JVM host: the library's load hook and the methods only the desktop
// AppActivity has. It runs the game without a window, on the Java thread that calls nativeRun, which
// is then the engine's main thread. Input is scripted by frame: the back key, and calls through the
// host bridge (to check, from the engine's side, what the Java host answers).

#include <jni.h>

#include <string>
#include <vector>

#include <engine/backend/jni/JniThreadEnv.h>
#include <engine/backend/jni/MainThreadQueue.h>
#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>
#include <engine/platform/FileUtils.h>
#include <engine/platform/HeadlessRunner.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/Log.h>

#include "AppActivityNatives.h"
#include "app/GameController.h"
#include "app/NativeEntry.h"

namespace {

struct ScriptedInput {
    int frame = 0;
    bool backKey = false;  // else a host call
    std::string className, methodName, signature;
};

// Filled by Java before nativeRun and read by the run on the same thread.
std::vector<ScriptedInput> s_script;
bool s_loopEnded = false;

std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

/// Calls the host through the bridge as the game does, then reports what the bridge did and whether
/// it left a Java exception behind (cleared here, so the run can go on).
void callHost(const ScriptedInput& input) {
    bool called = engine::HostBridge::callStaticVoidMethod(input.className, input.methodName, input.signature);
    JNIEnv* env = engine::jniEnvForCurrentThread(brakkmarch::hostJavaVm());
    bool pending = env && env->ExceptionCheck();
    if (pending) env->ExceptionClear();
    engine::log::debug("JVM", "host call %s.%s%s: %s, %s", input.className.c_str(), input.methodName.c_str(),
                       input.signature.c_str(), called ? "called" : "not called",
                       pending ? "a Java exception was left pending" : "no exception pending");
}

void playScriptedFrame(int frame) {
    engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
    for (const ScriptedInput& input : s_script) {
        if (input.frame != frame) continue;
        if (input.backKey) {
            GameController* game = GameController::controller;
            engine::log::debug("JVM", "frame %d: back key (game status %d)", frame,
                               game ? static_cast<int>(game->getGameStatus()) : 0);
            events.dispatchKeyPressed(engine::KeyCode::KEY_BACK);
            events.dispatchKeyReleased(engine::KeyCode::KEY_BACK);
        } else {
            callHost(input);
        }
    }
}

jint JNICALL nativeRun(JNIEnv* env, jclass, jint frames, jstring assetsDir, jstring saveDir) {
    engine::Application* app = brakkmarchDelegate();
    if (!app) {
        engine::log::error("JVM", "nativeRun before nativeInit: there is no application delegate");
        return -1;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (std::string assets = toString(env, assetsDir); !assets.empty()) files.setDefaultResourceRootPath(assets);
    if (std::string save = toString(env, saveDir); !save.empty()) files.setWritablePath(save);

    engine::MainThreadQueue& mainThread = engine::MainThreadQueue::getInstance();
    mainThread.bindCurrentThread();
    engine::HeadlessOptions options;
    options.frames = frames;
    options.beforeFrame = [&mainThread](int frame) {
        mainThread.runPending();
        playScriptedFrame(frame);
    };
    engine::HeadlessResult result = engine::runHeadless(*app, options);
    mainThread.unbind();
    s_loopEnded = result.ended;
    s_script.clear();
    if (!result.launched) {
        GameController* game = GameController::controller;
        engine::log::error("JVM", "the game cannot start: %s",
                           game && !game->getDataError().empty() ? game->getDataError().c_str() : "launch failed");
    }
    engine::Director::getInstance()->reset();
    return result.launched ? result.framesRun : -1;
}

jboolean JNICALL nativeLoopEnded(JNIEnv*, jclass) { return s_loopEnded ? JNI_TRUE : JNI_FALSE; }

void JNICALL nativeQueueBackKey(JNIEnv*, jclass, jint frame) {
    ScriptedInput input;
    input.frame = frame;
    input.backKey = true;
    s_script.push_back(input);
}

void JNICALL nativeQueueHostCall(JNIEnv* env, jclass, jint frame, jstring className, jstring methodName,
                                 jstring signature) {
    ScriptedInput input;
    input.frame = frame;
    input.className = toString(env, className);
    input.methodName = toString(env, methodName);
    input.signature = toString(env, signature);
    s_script.push_back(input);
}

bool registerDesktopNatives(JNIEnv* env, jclass activityClass) {
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeRun"), const_cast<char*>("(ILjava/lang/String;Ljava/lang/String;)I"),
         reinterpret_cast<void*>(&nativeRun)},
        {const_cast<char*>("nativeLoopEnded"), const_cast<char*>("()Z"), reinterpret_cast<void*>(&nativeLoopEnded)},
        {const_cast<char*>("nativeQueueBackKey"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(&nativeQueueBackKey)},
        {const_cast<char*>("nativeQueueHostCall"),
         const_cast<char*>("(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&nativeQueueHostCall)},
    };
    return env->RegisterNatives(activityClass, methods, sizeof(methods) / sizeof(methods[0])) == JNI_OK;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return brakkmarch::loadAppActivityNatives(vm, &registerDesktopNatives);
}
