/*
 * Checks what the audio engine passes on to its backend, by giving it one that records calls
 * instead of making sound. Each test starts with a resource root of its own that holds one sound
 * file, and plays through the static interface before reading the recorded calls. The cases cover
 * finding files, capping volumes, ids that mean no sound, and errors that are logged once per
 * file. The file utilities and the audio engine are shared by the whole process, so the fixture
 * puts both back afterwards.
 */
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "platform/TempDirectory.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempDirectory;

// Sounds under a root of their own, played into a fresh recording backend.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before anything is changed, so that TearDown can put back the root that other tests
        // rely on.
        m_savedRoot = FileUtils::getInstance().getDefaultResourceRootPath();
        // Drops search paths and remembered lookups from earlier tests, which could otherwise
        // resolve a name to a file outside this root.
        FileUtils::getInstance().purge();
        FileUtils::getInstance().setDefaultResourceRootPath(m_root.str());
        FileUtils::getInstance().addSearchPath("res/music");
        // Four bytes are enough, as the recording backend doesn't decode the file. It only has to
        // exist for the lookup to succeed.
        m_buttonPath = m_root.write("res/music/normalbutton.wav", "RIFF");
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The plain pointer is taken before the move, which leaves the local unique_ptr empty. It
        // must not be used once another backend has been set.
        m_backend = backend.get();
        AudioEngine::setBackend(std::move(backend));
    }
    void TearDown() override {
        AudioEngine::setBackend(nullptr);
        FileUtils::getInstance().purge();
        FileUtils::getInstance().setDefaultResourceRootPath(m_savedRoot);
    }

    TempDirectory m_root;
    std::string m_savedRoot;
    std::string m_buttonPath;
    RecordingAudioBackend* m_backend = nullptr;  // owned by the audio engine
};

TEST_F(AudioEngineTest, PlayResolvesTheFileThroughTheSearchPaths) {
    int first = AudioEngine::play2d("normalbutton.wav");
    int second = AudioEngine::play2d("normalbutton.wav", true, 0.25f);
    // Ids are handed out from 0 by the fresh backend, so 0 is a valid sound and can't be used to
    // test for failure.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    ASSERT_EQ(m_backend->calls().size(), 2u);
    const auto& looping = m_backend->calls()[1];
    EXPECT_EQ(looping.what, "play");
    EXPECT_EQ(looping.path, m_buttonPath);
    EXPECT_EQ(looping.id, 1);
    EXPECT_TRUE(looping.loop);
    EXPECT_FLOAT_EQ(looping.volume, 0.25f);
}

TEST_F(AudioEngineTest, AMissingFileIsLoggedOnceAndNeverReachesTheBackend) {
    LogCapture log;
    EXPECT_EQ(AudioEngine::play2d("coverfinal.mp3", true), AudioEngine::INVALID_ID);
    EXPECT_EQ(AudioEngine::play2d("coverfinal.mp3", true), AudioEngine::INVALID_ID);
    EXPECT_EQ(AudioEngine::play2d("TumblewickLogo.wav"), AudioEngine::INVALID_ID);
    EXPECT_TRUE(m_backend->calls().empty());
    auto errors = log.errors("AUDIO");
    ASSERT_EQ(errors.size(), 2u);  // one per file, however often it is asked for
    EXPECT_NE(errors[0].find("coverfinal.mp3"), std::string::npos);
    EXPECT_NE(errors[1].find("TumblewickLogo.wav"), std::string::npos);
}

// The same cap applies on starting a sound and on changing its volume. Values above 1, infinity
// included, become 1, negative ones become 0, and so does NaN, which a plain pair of comparisons
// could let through.
TEST_F(AudioEngineTest, VolumesAreCappedToTheUnitRange) {
    struct Case {
        float asked;
        float given;
    };
    const Case cases[] = {{1.0f, 1.0f},   {3.5f, 1.0f},  {100.0f, 1.0f}, {0.5f, 0.5f},
                          {0.0f, 0.0f},   {-2.0f, 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f},
                          {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Empties the record, so that calls 0 and 1 below belong to the present case.
        m_backend->clear();
        int id = AudioEngine::play2d("normalbutton.wav", false, c.asked);
        AudioEngine::setVolume(id, c.asked);
        ASSERT_EQ(m_backend->calls().size(), 2u);
        EXPECT_EQ(m_backend->calls()[0].volume, c.given);
        EXPECT_EQ(m_backend->calls()[1].what, "setVolume");
        EXPECT_EQ(m_backend->calls()[1].volume, c.given);
    }
}

TEST_F(AudioEngineTest, ControlCallsPassThroughButNotForSoundsThatNeverStarted) {
    AudioEngine::stop(AudioEngine::INVALID_ID);
    AudioEngine::setVolume(AudioEngine::INVALID_ID, 0.5f);
    AudioEngine::stop(4);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::stopAll();
    AudioEngine::end();
    std::vector<std::string> what;
    for (const auto& call : m_backend->calls()) what.push_back(call.what);
    // The first two requests, made with INVALID_ID, leave no trace. The id 4 was not handed out in
    // this test either, yet it is passed on, so the engine leaves it to the backend to deal with
    // ids it doesn't know.
    EXPECT_EQ(what, (std::vector<std::string>{"stop", "pauseAll", "resumeAll", "stopAll", "end"}));
    EXPECT_EQ(m_backend->calls()[0].id, 4);
}

// A backend that cannot decode anything.
class RefusingBackend : public RecordingAudioBackend {
public:
    int play(const std::string& fullPath, bool loop, float volume) override {
        // Records the call as usual and then reports failure, which play2d turns into INVALID_ID.
        RecordingAudioBackend::play(fullPath, loop, volume);
        return -1;
    }
};

TEST_F(AudioEngineTest, AFileTheBackendCannotPlayIsLoggedOnce) {
    // Replaces the backend from SetUp, so m_backend must not be used from here on in this test.
    AudioEngine::setBackend(std::make_unique<RefusingBackend>());
    LogCapture log;
    EXPECT_EQ(AudioEngine::play2d("normalbutton.wav"), AudioEngine::INVALID_ID);
    EXPECT_EQ(AudioEngine::play2d("normalbutton.wav"), AudioEngine::INVALID_ID);
    // The file is found this time and the failure comes from the backend, but the second attempt
    // is kept out of the log just as for a missing file.
    EXPECT_EQ(log.errors("AUDIO").size(), 1u);
}

TEST_F(AudioEngineTest, WithoutABackendRequestsAreRecorded) {
    AudioEngine::setBackend(nullptr);
    // With no backend set, the engine still has one to return, and it is a recording one. Callers
    // therefore needn't check for a missing backend.
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&AudioEngine::getBackend()), nullptr);
    EXPECT_EQ(AudioEngine::play2d("normalbutton.wav"), 0);
}

}  // namespace
}  // namespace engine
