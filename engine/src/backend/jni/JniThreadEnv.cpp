#include "engine/backend/jni/JniThreadEnv.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {

/// Detaches the thread from the VM when the thread ends, if this code attached it. A thread that is
/// still attached when it ends leaks its Java thread object and, on Android, aborts the process.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local ThreadAttachment t_attachment;

}  // namespace

JNIEnv* jniEnvForCurrentThread(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) {
        log::error("JNI", "the Java VM gives no environment to this thread (error %d)", static_cast<int>(state));
        return nullptr;
    }
    JavaVMAttachArgs args{};
    args.version = JNI_VERSION_1_6;
    args.name = const_cast<char*>("engine");
    args.group = nullptr;
    // The attach signature differs between the JDK (void**) and the NDK (JNIEnv**).
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    state = vm->AttachCurrentThread(&attached, &args);
#else
    state = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args);
#endif
    if (state != JNI_OK) {
        log::error("JNI", "cannot attach the thread to the Java VM (error %d)", static_cast<int>(state));
        return nullptr;
    }
    t_attachment.vm = vm;
    return attached;
}

}  // namespace engine
