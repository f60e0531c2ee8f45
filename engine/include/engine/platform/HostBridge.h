#pragma once
// HostBridge: calls into the Java host. The game calls static void methods by class name, method name
// and signature ("()V"). On Android (and on the desktop JVM) the JNI implementation looks the method up;
// on the plain desktop the host registers native handlers for the methods it implements. A method that
// cannot be found is not called and nothing is reported.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class HostBridgeImpl {
public:
    virtual ~HostBridgeImpl() = default;
    /// Returns true when the method was found and called.
    virtual bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature) = 0;
};

class HostBridge {
public:
    static bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature);
    /// Installs the JNI implementation; null goes back to the registered native handlers.
    static void setImplementation(std::unique_ptr<HostBridgeImpl> impl);
    /// Desktop handlers, used when no implementation is installed.
    static void registerStaticMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, std::function<void()> handler);
    static void clearRegisteredMethods();
};

}  // namespace engine
