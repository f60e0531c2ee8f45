/*
 * Checks how a call named by class, method and signature finds its receiver. An installed
 * implementation is asked first, and a registered native handler runs only when that
 * implementation returns false or none is installed; the result tells whether either of them took
 * the call. Implementation and handlers are static state shared by the whole process, so the
 * fixture clears both after each test.
 */
#include "engine/platform/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;

class HostBridgeTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Handlers capture locals of the test body by reference, and the fake host holds a
        // reference too. Those locals are gone by now, so neither may outlive the test.
        HostBridge::setImplementation(nullptr);
        HostBridge::clearRegisteredMethods();
    }
};

TEST_F(HostBridgeTest, ARegisteredHandlerRunsOnlyForItsClassMethodAndSignature) {
    int exits = 0;
    HostBridge::registerStaticMethod("AppActivity", "exitGame1", "()V", [&] { ++exits; });
    LogCapture log;

    EXPECT_TRUE(HostBridge::callStaticVoidMethod("AppActivity", "exitGame1", "()V"));
    // Each of the next calls differs from the registered one in class, method or signature, and
    // the last in both class and method. One mismatch is enough for a false result.
    EXPECT_FALSE(HostBridge::callStaticVoidMethod("CppCallJava", "exitGame1", "()V"));
    EXPECT_FALSE(HostBridge::callStaticVoidMethod("AppActivity", "exitGame", "()V"));
    EXPECT_FALSE(HostBridge::callStaticVoidMethod("AppActivity", "exitGame1", "(I)V"));
    EXPECT_FALSE(HostBridge::callStaticVoidMethod("CppCallJava", "moreGames", "()V"));
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(log.lines().empty());  // a method the host lacks is skipped silently

    HostBridge::clearRegisteredMethods();
    EXPECT_FALSE(HostBridge::callStaticVoidMethod("AppActivity", "exitGame1", "()V"));
    EXPECT_EQ(exits, 1);
}

TEST_F(HostBridgeTest, AHandlerMayClearTheHandlersWhileItRuns) {
    int runs = 0;
    // The lambda is destroyed in the registry while its own body is still running, so the bridge
    // has to call something that outlives the registered entry. The second call then finds no
    // handler and runs stays at 1.
    HostBridge::registerStaticMethod("AppActivity", "exitGame1", "()V", [&] {
        ++runs;
        HostBridge::clearRegisteredMethods();  // destroys the registered copy of this very handler
    });
    EXPECT_TRUE(HostBridge::callStaticVoidMethod("AppActivity", "exitGame1", "()V"));
    EXPECT_FALSE(HostBridge::callStaticVoidMethod("AppActivity", "exitGame1", "()V"));
    EXPECT_EQ(runs, 1);
}

// Stands in for the JNI bridge: knows one method.
class FakeJavaHost : public HostBridgeImpl {
public:
    // Keeps a reference, not a copy: the test owns the list and reads it after the bridge has
    // taken ownership of this object. The list must outlive the installed host.
    explicit FakeJavaHost(std::vector<std::string>& calls) : m_calls(calls) {}
    bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature) override {
        // Notes the call before deciding, so refused calls show up in the list as well.
        m_calls.push_back(className + "." + methodName + signature);
        return className == "CppCallJava" && methodName == "moreGames";
    }

private:
    std::vector<std::string>& m_calls;
};

TEST_F(HostBridgeTest, AnInstalledHostIsAskedFirstAndNativeHandlersCoverWhatItLacks) {
    std::vector<std::string> javaCalls;
    std::vector<std::string> nativeCalls;
    // Registered for a method the fake host also knows, to show that the host wins while it is
    // installed.
    HostBridge::registerStaticMethod("CppCallJava", "moreGames", "()V", [&] { nativeCalls.push_back("moreGames"); });
    HostBridge::registerStaticMethod("AppActivity", "exitGame1", "()V", [&] { nativeCalls.push_back("exitGame1"); });
    HostBridge::setImplementation(std::make_unique<FakeJavaHost>(javaCalls));

    EXPECT_TRUE(HostBridge::callStaticVoidMethod("CppCallJava", "moreGames", "()V"));
    EXPECT_TRUE(HostBridge::callStaticVoidMethod("AppActivity", "exitGame1", "()V"));
    EXPECT_FALSE(HostBridge::callStaticVoidMethod("CppCallJava", "exitGame", "()V"));
    EXPECT_EQ(javaCalls, (std::vector<std::string>{"CppCallJava.moreGames()V", "AppActivity.exitGame1()V",
                                                   "CppCallJava.exitGame()V"}));
    // moreGames is missing here because the host accepted it; only exitGame1, which the host
    // refused, fell through to its native handler.
    EXPECT_EQ(nativeCalls, std::vector<std::string>{"exitGame1"});

    // Removing the host leaves the registered handlers in place, so the same moreGames call now
    // reaches the native one.
    HostBridge::setImplementation(nullptr);
    EXPECT_TRUE(HostBridge::callStaticVoidMethod("CppCallJava", "moreGames", "()V"));
    EXPECT_EQ(nativeCalls, (std::vector<std::string>{"exitGame1", "moreGames"}));
}

}  // namespace
}  // namespace engine
