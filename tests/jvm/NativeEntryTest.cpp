// The module's native initialisation entry, as every host calls it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/base/Application.h>
#include <engine/platform/AudioEngine.h>
#include <engine/platform/Log.h>

#include "app/NativeEntry.h"

namespace {

// Drives the module's native entry functions directly and watches them through two recorders: a
// log sink that counts Debug lines tagged "main", and an audio backend whose "end" calls show that
// a delegate shut its audio down. SetUp installs both before a test calls init. TearDown shuts the
// module down first and takes the recorders away afterwards, so a delegate deleted there still has
// a backend to talk to.
class NativeEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setSink([this](engine::log::Level level, const std::string& tag, const std::string&) {
            if (level == engine::log::Level::Debug && tag == "main") ++mainLines;
        });
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The raw pointer is taken before the move gives the backend away; it may be used only
        // until TearDown replaces the backend.
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
    }
    void TearDown() override {
        brakkmarchNativeShutdown();
        engine::AudioEngine::setBackend(nullptr);
        // The sink captures this fixture, so it has to go before the fixture does.
        engine::log::setSink(nullptr);
    }
    int audioEnds() const {
        int ends = 0;
        for (const auto& call : audio->calls()) ends += call.what == "end" ? 1 : 0;
        return ends;
    }

    int mainLines = 0;
    engine::RecordingAudioBackend* audio = nullptr;
};

TEST_F(NativeEntryTest, InitWritesTheMainLineAndMakesTheDelegateTheEngineKnows) {
    brakkmarchNativeInit();
    EXPECT_EQ(mainLines, 1);
    ASSERT_NE(brakkmarchDelegate(), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), brakkmarchDelegate());
    EXPECT_EQ(audioEnds(), 0) << "nothing was deleted";
}

TEST_F(NativeEntryTest, ASecondInitDeletesTheOlderDelegateAndTheEngineKnowsTheNewOne) {
    brakkmarchNativeInit();
    brakkmarchNativeInit();  // the activity was created again in the same process
    EXPECT_EQ(mainLines, 2);
    EXPECT_EQ(audioEnds(), 1) << "the older delegate shut its audio down as it was deleted";
    ASSERT_NE(brakkmarchDelegate(), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), brakkmarchDelegate());
}

TEST_F(NativeEntryTest, ShutdownDeletesTheDelegate) {
    brakkmarchNativeInit();
    brakkmarchNativeShutdown();
    EXPECT_EQ(brakkmarchDelegate(), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_EQ(audioEnds(), 1);
    brakkmarchNativeShutdown();  // twice is harmless
    EXPECT_EQ(audioEnds(), 1);
}

}  // namespace
