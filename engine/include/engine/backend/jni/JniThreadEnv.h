#pragma once
// The JNIEnv of the calling thread. A thread the Java VM did not start (the engine's loop thread on
// Android) is attached on first use, under the name "engine", and detached again when it ends; threads
// the VM started are left as they are.

#include <jni.h>

namespace engine {

/// The calling thread's environment in `vm`, attaching the thread when needed; null when the VM refuses.
JNIEnv* jniEnvForCurrentThread(JavaVM* vm);

}  // namespace engine
