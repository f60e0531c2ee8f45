#pragma once
// The native side of the host's AppActivity, the same on Android and on the desktop JVM host:
//   nativeInit()     installs the JNI host bridge and runs the module's native initialisation entry;
//   exit()           ends the engine's main loop (on the engine's main thread);
//   nativeShutdown() drops the host bridge and the application delegate when the host is done.

#include <jni.h>

namespace brakkmarch {

/// The host's Java package and activity class, in JNI form.
inline constexpr const char* kHostJavaPackage = "org/brakkmarch/game";
inline constexpr const char* kAppActivityClass = "org/brakkmarch/game/AppActivity";

/// Host-specific native methods, registered on the same class after the shared ones.
using RegisterMoreNatives = bool (*)(JNIEnv* env, jclass activityClass);

/// The body of each host's JNI_OnLoad: keeps `vm` for the bridge, finds AppActivity (JNI_OnLoad runs
/// with the loader of the class that loads the library, so the app's classes are visible), registers
/// the three methods above and then `registerMore` (may be null). Returns the JNI version to report, or
/// JNI_ERR with the Java exception of the failure pending.
jint loadAppActivityNatives(JavaVM* vm, RegisterMoreNatives registerMore);

/// The VM kept by registerAppActivityNatives, or null.
JavaVM* hostJavaVm();

}  // namespace brakkmarch
