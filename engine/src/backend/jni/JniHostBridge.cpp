#include "engine/backend/jni/JniHostBridge.h"

#include <algorithm>
#include <utility>

#include "engine/backend/jni/JniThreadEnv.h"
#include "engine/backend/jni/MainThreadQueue.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* kVoidNoArguments = "()V";

/// ASCII letters, digits, '_' and '$' (and '/' or '.' between the parts of a class name). JNI takes
/// names in modified UTF-8 and aborts on malformed ones under its checks, so anything else is treated
/// as a name that cannot be found.
bool isPlainJavaName(const std::string& name, bool allowPackage) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [allowPackage](char c) {
        bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        return letterOrDigit || c == '_' || c == '$' || (allowPackage && (c == '/' || c == '.'));
    });
}

}  // namespace

JniHostBridge::JniHostBridge(JavaVM* vm, JNIEnv* env, jobject classLoader, std::string javaPackage)
    : m_vm(vm), m_javaPackage(std::move(javaPackage)) {
    while (!m_javaPackage.empty() && m_javaPackage.back() == '/') m_javaPackage.pop_back();
    std::replace(m_javaPackage.begin(), m_javaPackage.end(), '.', '/');
    if (!env || !classLoader) return;
    jclass loaderClass = env->GetObjectClass(classLoader);
    m_loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    if (clearException(env) || !m_loadClass) {
        log::error("JNI", "the host's class loader has no loadClass; falling back to FindClass");
        m_loadClass = nullptr;
        return;
    }
    m_classLoader = env->NewGlobalRef(classLoader);
}

JniHostBridge::~JniHostBridge() {
    // Only a thread the VM knows may drop references; at process exit there may be none, and the VM
    // frees everything with itself anyway.
    void* raw = nullptr;
    if (!m_vm || m_vm->GetEnv(&raw, JNI_VERSION_1_6) != JNI_OK) return;
    JNIEnv* env = static_cast<JNIEnv*>(raw);
    for (auto& [name, cls] : m_classes) env->DeleteGlobalRef(cls);
    if (m_classLoader) env->DeleteGlobalRef(m_classLoader);
}

std::string JniHostBridge::jniClassName(const std::string& className) const {
    std::string name = className;
    std::replace(name.begin(), name.end(), '.', '/');
    if (name.find('/') != std::string::npos || m_javaPackage.empty()) return name;
    return m_javaPackage + "/" + name;
}

bool JniHostBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                         const std::string& signature) {
    if (signature != kVoidNoArguments) {
        log::error("JNI", "%s.%s%s: only \"()V\" host methods can be called", className.c_str(),
                   methodName.c_str(), signature.c_str());
        return false;
    }
    if (!isPlainJavaName(className, true) || !isPlainJavaName(methodName, false)) return false;
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    if (!queue.isMainThread()) {
        // Re-enters through HostBridge so that the call uses whichever bridge is installed by then.
        queue.runOnMainThread([className, methodName, signature] {
            HostBridge::callStaticVoidMethod(className, methodName, signature);
        });
        return false;
    }
    JNIEnv* env = jniEnvForCurrentThread(m_vm);
    if (!env) return false;
    if (env->ExceptionCheck()) {
        // JNI may not be used with an exception pending; it belongs to whoever raised it.
        log::error("JNI", "%s.%s not called: a Java exception is pending", className.c_str(), methodName.c_str());
        return false;
    }
    return callOnMainThread(env, className, methodName);
}

bool JniHostBridge::callOnMainThread(JNIEnv* env, const std::string& className, const std::string& methodName) {
    const std::string jniName = jniClassName(className);
    jclass cls = findClass(env, jniName);
    if (!cls) return false;

    const std::string key = jniName + "." + methodName;
    jmethodID method = nullptr;
    if (auto found = m_methods.find(key); found != m_methods.end()) {
        method = found->second;
    } else {
        method = env->GetStaticMethodID(cls, methodName.c_str(), kVoidNoArguments);
        if (clearException(env) || !method) return false;  // NoSuchMethodError: not there, say nothing
        m_methods.emplace(key, method);
    }

    env->CallStaticVoidMethod(cls, method);
    if (env->ExceptionCheck()) {
        log::error("JNI", "%s.%s threw; the exception was cleared", jniName.c_str(), methodName.c_str());
        env->ExceptionDescribe();  // the stack trace, to the VM's error output
        env->ExceptionClear();
    }
    return true;
}

jclass JniHostBridge::findClass(JNIEnv* env, const std::string& jniName) {
    if (auto found = m_classes.find(jniName); found != m_classes.end()) return found->second;

    jclass local = nullptr;
    if (m_classLoader) {
        std::string binaryName = jniName;
        std::replace(binaryName.begin(), binaryName.end(), '/', '.');
        jstring javaName = env->NewStringUTF(binaryName.c_str());
        if (clearException(env) || !javaName) return nullptr;
        local = static_cast<jclass>(env->CallObjectMethod(m_classLoader, m_loadClass, javaName));
        env->DeleteLocalRef(javaName);
    } else {
        local = env->FindClass(jniName.c_str());
    }
    if (clearException(env) || !local) {  // ClassNotFoundException / NoClassDefFoundError
        if (local) env->DeleteLocalRef(local);
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    m_classes.emplace(jniName, global);
    return global;
}

bool JniHostBridge::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace engine
