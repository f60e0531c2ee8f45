#include "AppActivityNatives.h"

#include <memory>

#include <engine/backend/jni/JniHostBridge.h>
#include <engine/backend/jni/MainThreadQueue.h>
#include <engine/base/Director.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/Log.h>

#include "app/NativeEntry.h"
#include "text/LanguageChoice.h"

namespace brakkmarch {

namespace {

JavaVM* s_vm = nullptr;

/// The loader of the activity class: it sees the app's classes from any thread (a local reference).
jobject classLoaderOf(JNIEnv* env, jclass activityClass) {
    jclass classClass = env->FindClass("java/lang/Class");
    if (!classClass) return nullptr;
    jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    env->DeleteLocalRef(classClass);
    if (!getClassLoader) return nullptr;
    return env->CallObjectMethod(activityClass, getClassLoader);
}

void JNICALL nativeInit(JNIEnv* env, jclass activityClass) {
    jobject loader = classLoaderOf(env, activityClass);
    if (env->ExceptionCheck()) {
        // Without the loader the bridge still finds classes that FindClass can see.
        env->ExceptionClear();
        loader = nullptr;
    }
    engine::HostBridge::setImplementation(
        std::make_unique<engine::JniHostBridge>(s_vm, env, loader, kHostJavaPackage));
    if (loader) env->DeleteLocalRef(loader);
    brakkmarchNativeInit();
}

/// The host's language tag ("zh-Hans-CN", "en-US"), from which the game chooses its language at launch.
void JNICALL nativeSetLocale(JNIEnv* env, jclass, jstring tag) {
    if (!tag) return;
    const char* chars = env->GetStringUTFChars(tag, nullptr);
    if (!chars) return;
    text::setSystemLocale(chars);
    env->ReleaseStringUTFChars(tag, chars);
}

void JNICALL nativeExit(JNIEnv*, jclass) {
    // The host may answer its dialog on another thread; the director belongs to the engine's.
    engine::MainThreadQueue::getInstance().runOnMainThread([] { engine::Director::getInstance()->end(); });
}

void JNICALL nativeShutdown(JNIEnv*, jclass) {
    brakkmarchNativeShutdown();
    engine::HostBridge::setImplementation(nullptr);
}

}  // namespace

jint loadAppActivityNatives(JavaVM* vm, RegisterMoreNatives registerMore) {
    void* raw = nullptr;
    if (vm->GetEnv(&raw, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JNIEnv* env = static_cast<JNIEnv*>(raw);
    s_vm = vm;
    jclass activityClass = env->FindClass(kAppActivityClass);
    if (!activityClass) return JNI_ERR;  // NoClassDefFoundError stays pending for loadLibrary to throw
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeInit"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeInit)},
        {const_cast<char*>("exit"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeExit)},
        {const_cast<char*>("nativeSetLocale"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&nativeSetLocale)},
        {const_cast<char*>("nativeShutdown"), const_cast<char*>("()V"), reinterpret_cast<void*>(&nativeShutdown)},
    };
    bool registered =
        env->RegisterNatives(activityClass, methods, sizeof(methods) / sizeof(methods[0])) == JNI_OK &&
        (!registerMore || registerMore(env, activityClass));
    env->DeleteLocalRef(activityClass);
    if (!registered) {
        engine::log::error("JNI", "cannot register the native methods of %s", kAppActivityClass);
        return JNI_ERR;
    }
    return JNI_VERSION_1_6;
}

JavaVM* hostJavaVm() { return s_vm; }

}  // namespace brakkmarch
