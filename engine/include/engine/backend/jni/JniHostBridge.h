#pragma once
// JniHostBridge: the host bridge over JNI. The game names the host's classes bare ("AppActivity",
// "CppCallJava"); the bridge puts them in the host's Java package, loads them through the host's class
// loader and calls the static method with CallStaticVoidMethod.
//
// Why a class loader: a thread attached from native code (the engine's loop thread on Android) sees
// only the system classes through FindClass, never the app's own. The loader of the host's activity
// class, taken while Java is calling in, sees them from any thread.
//
// Rules:
//   - Calls are made on the engine's main thread (MainThreadQueue). A call from another thread is
//     queued for the main thread's next frame and reported as not made (false).
//   - Only "()V" methods are called: the bridge passes no arguments, so any other signature is a misuse
//     and is refused with an error line.
//   - A class or method that cannot be found is not called, nothing is written, and the Java exception
//     the lookup raised is cleared. An exception thrown by the Java method itself is written to the log
//     and cleared. Either way no Java exception is left pending.
//   - Classes found once are kept (global references) for the life of the bridge, and so are method ids.

#include <jni.h>

#include <string>
#include <unordered_map>

#include "engine/platform/HostBridge.h"

namespace engine {

class JniHostBridge : public HostBridgeImpl {
public:
    /// `vm`: the VM the host runs in. `env`: the calling thread's environment, used to take references.
    /// `classLoader`: the loader that sees the host's classes, or null to use FindClass (enough when
    /// the classes are on the system class path). `javaPackage`: the package of bare class names, in
    /// JNI form ("org/brakkmarch/game"); empty for none.
    JniHostBridge(JavaVM* vm, JNIEnv* env, jobject classLoader, std::string javaPackage);
    ~JniHostBridge() override;
    JniHostBridge(const JniHostBridge&) = delete;
    JniHostBridge& operator=(const JniHostBridge&) = delete;

    bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature) override;

    /// The JNI name of a class the game names: "AppActivity" becomes "org/brakkmarch/game/AppActivity";
    /// a name that has a package already is kept, with '.' written as '/'.
    std::string jniClassName(const std::string& className) const;

private:
    bool callOnMainThread(JNIEnv* env, const std::string& className, const std::string& methodName);
    /// A global reference to the class, or null (with no exception pending) when it cannot be loaded.
    jclass findClass(JNIEnv* env, const std::string& jniName);
    /// Clears a pending exception; true if there was one.
    static bool clearException(JNIEnv* env);

    JavaVM* m_vm;
    std::string m_javaPackage;
    jobject m_classLoader = nullptr;  // global reference, or null for FindClass
    jmethodID m_loadClass = nullptr;  // ClassLoader.loadClass(String)
    std::unordered_map<std::string, jclass> m_classes;     // JNI name -> global reference
    std::unordered_map<std::string, jmethodID> m_methods;  // "JNI name.method" -> id
};

}  // namespace engine
