// The JNI host bridge against a real Java VM created in this process. The probe classes are in a jar
// that is not on the VM's class path: only the class loader handed to the bridge can see them, as on
// Android, where the app's classes are invisible to FindClass on a native thread.

#include <jni.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <engine/backend/jni/JniHostBridge.h>
#include <engine/backend/jni/JniThreadEnv.h>
#include <engine/backend/jni/MainThreadQueue.h>
#include <engine/platform/HostBridge.h>
#include <engine/platform/Log.h>

// Under the sanitizers: the VM uses SIGSEGV itself (its handler must win), and it keeps what it
// allocates until the process ends, which this test never destroys.
#if defined(__SANITIZE_ADDRESS__)
#define BRAKKMARCH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The test sits on its own line because a
// preprocessor without __has_feature could not parse it inside a combined condition.
#define BRAKKMARCH_ASAN 1
#endif
#endif
#ifdef BRAKKMARCH_ASAN
// The sanitizer runtime finds these two hooks by their plain names, hence the C linkage.
extern "C" const char* __asan_default_options() { return "handle_segv=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}
#endif

namespace {

JavaVM* g_vm = nullptr;
jobject g_probeLoader = nullptr;  // global reference to a URLClassLoader over the probe jar

// Gives the environment of the calling thread and attaches that thread if the VM does not know it
// yet. A JNIEnv belongs to one thread, so the tests ask for it anew instead of keeping it.
JNIEnv* env() { return engine::jniEnvForCurrentThread(g_vm); }

/// The test's own JNI calls must check for exceptions too, or -Xcheck:jni warns about them.
template <typename T>
T checked(T result) {
    // The argument has been evaluated by now, so the call being checked is already made. A failure
    // is recorded but does not end the test, and the caller still gets the result, which may be
    // null.
    if (env()->ExceptionCheck()) {
        env()->ExceptionDescribe();
        ADD_FAILURE() << "the test's own JNI call threw";
    }
    return result;
}

/// A loader that sees the probe jar and nothing of it is on the class path.
jobject makeProbeLoader(JNIEnv* e) {
    std::string url = std::string("file:") + BRAKKMARCH_PROBE_JAR;
    jclass urlClass = e->FindClass("java/net/URL");
    jobject urlObject = checked(e->NewObject(
        urlClass, e->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V"), e->NewStringUTF(url.c_str())));
    // The last argument fills the array's single slot, so no separate store is needed.
    jobjectArray urls = checked(e->NewObjectArray(1, urlClass, urlObject));
    jclass loaderClass = e->FindClass("java/net/URLClassLoader");
    jobject loader =
        checked(e->NewObject(loaderClass, e->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V"), urls));
    // A local reference would be valid only on this thread and within its frame; the loader is
    // used across tests and from native threads.
    return loader ? e->NewGlobalRef(loader) : nullptr;
}

// Starts the VM once, before the first test. The thread that creates it is attached by that, so
// the tests on this thread can use JNI directly.
class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        JavaVMOption options[1];
        options[0].optionString = const_cast<char*>("-Xcheck:jni");  // misuse of JNI aborts the test
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 1;
        args.options = options;
        // An option the VM does not know makes its creation fail, so the JNI checks cannot be
        // dropped unnoticed.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* e = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&e), &args), JNI_OK);
        g_probeLoader = makeProbeLoader(e);
        ASSERT_NE(g_probeLoader, nullptr);
        ASSERT_FALSE(e->ExceptionCheck());
    }
};

// Registered while globals are initialised, before the tests run. The framework takes ownership of
// the object and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

// Gives each test a new bridge, no bound main thread, zeroed probe fields and an empty error list.
// The counters are static fields of a Java class that outlives the tests, so they would otherwise
// carry over.
class JniHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main thread never returns to Java, so its local references would pile up across tests.
        ASSERT_EQ(env()->PushLocalFrame(64), JNI_OK);
        // Keeps errors only, as "tag: text", so a test can tell a silent failure from a logged
        // one.
        engine::log::setSink([this](engine::log::Level level, const std::string& tag, const std::string& text) {
            if (level == engine::log::Level::Error) errors.push_back(tag + ": " + text);
        });
        // With no thread bound, calls are made directly on whatever thread they come from. A test
        // that wants queueing binds a thread itself.
        engine::MainThreadQueue::getInstance().unbind();
        // A new bridge starts with empty class and method caches, so no test depends on lookups
        // made by an earlier one.
        engine::HostBridge::setImplementation(
            std::make_unique<engine::JniHostBridge>(g_vm, env(), g_probeLoader, "org/brakkmarch/probe"));
        // The bridge gets the same loader, so it finds this same class, and the fields read here
        // are the ones its calls change. The reference is local and lasts until TearDown pops the
        // frame.
        probe = static_cast<jclass>(callLoader("org.brakkmarch.probe.Probe"));
        ASSERT_NE(probe, nullptr);
        env()->SetStaticIntField(probe, env()->GetStaticFieldID(probe, "calls", "I"), 0);
        env()->SetStaticObjectField(probe, env()->GetStaticFieldID(probe, "lastThread", "Ljava/lang/String;"),
                                    env()->NewStringUTF(""));
    }
    void TearDown() override {
        engine::HostBridge::setImplementation(nullptr);
        engine::MainThreadQueue::getInstance().unbind();
        // The sink writes into this fixture's errors, so it must be gone before the fixture is.
        engine::log::setSink(nullptr);
        // Comes last because it frees the local references made since SetUp, probe among them.
        env()->PopLocalFrame(nullptr);
    }

    jobject callLoader(const char* binaryName) {
        jclass loaderClass = env()->GetObjectClass(g_probeLoader);
        jmethodID loadClass = env()->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        return checked(env()->CallObjectMethod(g_probeLoader, loadClass, env()->NewStringUTF(binaryName)));
    }
    int probeCalls() { return env()->GetStaticIntField(probe, env()->GetStaticFieldID(probe, "calls", "I")); }
    std::string probeLastThread() {
        auto text = static_cast<jstring>(
            env()->GetStaticObjectField(probe, env()->GetStaticFieldID(probe, "lastThread", "Ljava/lang/String;")));
        const char* chars = env()->GetStringUTFChars(text, nullptr);
        // Copied before the release below, after which the characters may no longer be read.
        std::string result(chars);
        env()->ReleaseStringUTFChars(text, chars);
        return result;
    }
    // Asks Java for the current thread, so the answer depends on which thread calls this.
    static std::string javaNameOfThisThread() {
        jclass threadClass = env()->FindClass("java/lang/Thread");
        jobject current = checked(env()->CallStaticObjectMethod(
            threadClass, env()->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;")));
        auto name = static_cast<jstring>(checked(
            env()->CallObjectMethod(current, env()->GetMethodID(threadClass, "getName", "()Ljava/lang/String;"))));
        const char* chars = env()->GetStringUTFChars(name, nullptr);
        std::string result(chars);
        env()->ReleaseStringUTFChars(name, chars);
        return result;
    }

    jclass probe = nullptr;
    std::vector<std::string> errors;
};

// The three spellings end as one JNI name: the bare one gets the package in front, the dotted one
// has its dots turned into slashes, and the slashed one is kept. Hence three calls on one class.
TEST_F(JniHostBridgeTest, ABareClassNameIsCalledInTheHostPackageThroughTheEngineBridge) {
    EXPECT_TRUE(engine::HostBridge::callStaticVoidMethod("Probe", "ping", "()V"));
    EXPECT_TRUE(engine::HostBridge::callStaticVoidMethod("org.brakkmarch.probe.Probe", "ping", "()V"));
    EXPECT_TRUE(engine::HostBridge::callStaticVoidMethod("org/brakkmarch/probe/Probe", "ping", "()V"));
    EXPECT_EQ(probeCalls(), 3);
    EXPECT_EQ(probeLastThread(), javaNameOfThisThread());
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(errors.empty());
}

TEST_F(JniHostBridgeTest, WhatCannotBeFoundIsASilentNoOpThatLeavesNoPendingException) {
    struct Case { const char* className; const char* methodName; const char* why; };
    // The first six cases pass the bridge's name check and fail in the Java lookup, which raises
    // an exception the bridge has to clear. The last four are stopped by the name check, before
    // JNI is used.
    const Case cases[] = {
        {"NoSuchClass", "ping", "the class is missing"},
        {"org/elsewhere/Probe", "ping", "the class is in another package"},
        {"Probe", "noSuchMethod", "the method is missing"},
        {"Probe", "returnsInt", "the method does not return void"},
        {"Probe", "takesInt", "the method takes an argument"},
        {"Probe", "onInstance", "the method is not static"},
        {"", "ping", "the class name is empty"},
        {"Probe", "", "the method name is empty"},
        {"Pro be", "ping", "the class name is not a Java name"},
        {"Probe", "p\xc3\xafng", "the method name is not plain ASCII"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Twice: a failed lookup must not be remembered as found.
        EXPECT_FALSE(engine::HostBridge::callStaticVoidMethod(c.className, c.methodName, "()V"));
        EXPECT_FALSE(engine::HostBridge::callStaticVoidMethod(c.className, c.methodName, "()V"));
        EXPECT_FALSE(env()->ExceptionCheck());
    }
    EXPECT_EQ(probeCalls(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Shows that the failed lookups have not spoiled the bridge for a good name.
    EXPECT_TRUE(engine::HostBridge::callStaticVoidMethod("Probe", "ping", "()V")) << "the bridge still works";
}

TEST_F(JniHostBridgeTest, OnlyMethodsWithoutArgumentsReturningVoidAreCalled) {
    // The bridge passes no arguments: calling "(I)V" would hand the method whatever is in the register.
    for (const char* signature : {"(I)V", "()I", "", "()"}) {
        SCOPED_TRACE(signature);
        EXPECT_FALSE(engine::HostBridge::callStaticVoidMethod("Probe", "takesInt", signature));
        EXPECT_FALSE(env()->ExceptionCheck());
    }
    EXPECT_EQ(probeCalls(), 0);
    EXPECT_EQ(errors.size(), 4u) << "a wrong signature is the caller's mistake and is written to the log";
}

TEST_F(JniHostBridgeTest, AnExceptionThrownByTheJavaMethodIsLoggedAndCleared) {
    // The result is true although the method throws, because it tells whether the call was made,
    // not how it ended.
    EXPECT_TRUE(engine::HostBridge::callStaticVoidMethod("Probe", "fail", "()V"));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(probeCalls(), 1);
    ASSERT_EQ(errors.size(), 1u);
    // The log uses the JNI form of the name, with slashes, even though the caller passed the bare
    // one.
    EXPECT_NE(errors[0].find("org/brakkmarch/probe/Probe.fail threw"), std::string::npos) << errors[0];
    // The bridge refuses to call while an exception is pending, so this success also shows that
    // none was left behind.
    EXPECT_TRUE(engine::HostBridge::callStaticVoidMethod("Probe", "ping", "()V"));
    EXPECT_EQ(probeCalls(), 2);
}

TEST_F(JniHostBridgeTest, ACallFromAnotherThreadIsMadeOnTheMainThreadBeforeItsNextFrame) {
    engine::MainThreadQueue& mainThread = engine::MainThreadQueue::getInstance();
    // Binding the test's thread makes the thread started below a foreign one, so its call is
    // queued and returns false.
    mainThread.bindCurrentThread();
    // Starts as true so that the false expected later can only come from the call.
    bool madeAtOnce = true;
    std::thread other([&] { madeAtOnce = engine::HostBridge::callStaticVoidMethod("Probe", "ping", "()V"); });
    other.join();
    EXPECT_FALSE(madeAtOnce);
    EXPECT_EQ(probeCalls(), 0);
    EXPECT_EQ(mainThread.pendingCount(), 1u);

    // The queued work goes through HostBridge again, this time on the bound thread, and so reaches
    // the Java method.
    mainThread.runPending();  // what the backend does at the start of a frame
    EXPECT_EQ(probeCalls(), 1);
    EXPECT_EQ(probeLastThread(), javaNameOfThisThread());
}

TEST_F(JniHostBridgeTest, ANativeThreadIsAttachedAndSeesTheHostClassesThroughTheHostLoader) {
    // The engine's loop thread on Android: started natively, unknown to the VM until it calls.
    bool called = false;
    // No thread is bound here, so the call is not queued; the bridge attaches this thread and
    // calls Java from it.
    std::thread loop([&] { called = engine::HostBridge::callStaticVoidMethod("Probe", "ping", "()V"); });
    loop.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(probeCalls(), 1);
    // The name the bridge gives to threads it attaches.
    EXPECT_EQ(probeLastThread(), "engine");
    jmethodID threadKnown = env()->GetStaticMethodID(probe, "threadKnown", "(Ljava/lang/String;)Z");
    // Asked after the join, because the detaching is done by a thread-local destructor as the
    // thread ends, and the join waits for that.
    EXPECT_FALSE(checked(env()->CallStaticBooleanMethod(probe, threadKnown, env()->NewStringUTF("engine"))))
        << "the thread was detached from the VM when it ended";
}

TEST_F(JniHostBridgeTest, WithoutTheHostLoaderANativeThreadCannotSeeTheHostClasses) {
    // Replaces the fixture's bridge with one that has no loader and so falls back to FindClass. On
    // a thread with no Java caller that searches the class path, where the probe jar is not.
    engine::HostBridge::setImplementation(
        std::make_unique<engine::JniHostBridge>(g_vm, env(), nullptr, "org/brakkmarch/probe"));
    bool called = true;
    // Both flags start as true, so the test fails if the thread leaves either of them unset.
    bool pending = true;
    std::thread loop([&] {
        called = engine::HostBridge::callStaticVoidMethod("Probe", "ping", "()V");
        // Read inside the thread, since a pending exception belongs to the thread that raised it
        // and the main thread would not see it.
        pending = env()->ExceptionCheck();
    });
    loop.join();
    EXPECT_FALSE(called);
    EXPECT_FALSE(pending);
    EXPECT_EQ(probeCalls(), 0);
}

// Needs no VM: without an environment the constructor only stores the names, the destructor
// returns at once on a null VM, and jniClassName works on strings alone.
TEST(JniHostBridgeNamesTest, BareNamesGoIntoTheHostPackageAndQualifiedNamesAreKept) {
    // The trailing slash is stripped and the dots become slashes, which leaves org/brakkmarch/game
    // as the package.
    engine::JniHostBridge bridge(nullptr, nullptr, nullptr, "org.brakkmarch.game/");
    EXPECT_EQ(bridge.jniClassName("AppActivity"), "org/brakkmarch/game/AppActivity");
    EXPECT_EQ(bridge.jniClassName("org.other.Host"), "org/other/Host");
    EXPECT_EQ(bridge.jniClassName("org/other/Host"), "org/other/Host");
    // With no package to put in front, a bare name stays as it is, without a leading slash.
    engine::JniHostBridge noPackage(nullptr, nullptr, nullptr, "");
    EXPECT_EQ(noPackage.jniClassName("AppActivity"), "AppActivity");
}

}  // namespace
