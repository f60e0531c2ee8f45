/*
 * Plays a generated tone through the SDL_mixer backend on a dummy audio driver and checks the
 * volumes, ids, playing states and logged errors that come back. The fixture gives each of its
 * tests a fresh backend, a temporary folder with the tone, and a log sink that gathers AUDIO
 * errors. The last two tests do without the fixture because they go through install(), which
 * decides the backend that AudioEngine holds. The sink and the engine's backend belong to the
 * whole process, so a test that sets them puts them back to null.
 */
#include "engine/backend/sdl/SdlMixerAudioBackend.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "SdlTestSupport.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using namespace sdltest;

/// A short mono 16-bit WAV of a quiet tone.
void writeWav(const std::string& path, int samples) {
    // Both helpers write the host's byte order, while WAV fields are little-endian, so the file is
    // valid on a little-endian host.
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    uint32_t dataBytes = uint32_t(samples) * 2;
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header, plus the samples. 44100 samples give 88200 data bytes and a size of 88236.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);       // PCM
    put16(out, 1);       // mono
    put32(out, 22050);
    put32(out, 22050 * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    // A square wave of 25 samples up and 25 down, so 22050 / 50 = 441 Hz. The cast keeps the two's
    // complement bits of -2000.
    for (int i = 0; i < samples; ++i) put16(out, uint16_t((i % 50) < 25 ? 2000 : -2000));
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        useDummyDrivers();
        // The sink captures the fixture, so TearDown must remove it before the fixture is
        // destroyed.
        log::setSink([this](log::Level level, const std::string& tag, const std::string& text) {
            if (level == log::Level::Error && tag == "AUDIO") m_errors.push_back(text);
        });
        m_sound = m_dir.file("tone.wav");
        writeWav(m_sound, 22050 * 2);  // two seconds, longer than any case here
        m_backend = SdlMixerAudioBackend::create();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs with a
        // null backend. TearDown still runs.
        ASSERT_NE(m_backend, nullptr) << "the dummy audio driver should always open";
    }
    void TearDown() override {
        // The backend goes first, while the sink and m_errors can still take whatever it logs on
        // the way out.
        m_backend.reset();
        AudioEngine::setBackend(nullptr);
        log::setSink(nullptr);
    }

    TempDir m_dir;
    std::string m_sound;
    std::unique_ptr<SdlMixerAudioBackend> m_backend;
    std::vector<std::string> m_errors;
};

// Volumes from 0 to 1 map onto the mixer's 0 to 128 scale and are clamped at both ends: 0.5 gives
// 64, 0.25 gives 32, 40 gives 128 and -1 gives 0.
TEST_F(SdlMixerAudioBackendTest, VolumeIsCappedAtOneAndFollowsSetVolume) {
    int loud = m_backend->play(m_sound, true, 2.5f);
    ASSERT_GE(loud, 0);
    EXPECT_EQ(m_backend->getMixerVolume(loud), 128);
    m_backend->setVolume(loud, 0.5f);
    EXPECT_EQ(m_backend->getMixerVolume(loud), 64);
    m_backend->setVolume(loud, 40.0f);
    EXPECT_EQ(m_backend->getMixerVolume(loud), 128);
    m_backend->setVolume(loud, -1.0f);
    EXPECT_EQ(m_backend->getMixerVolume(loud), 0);
    int quiet = m_backend->play(m_sound, false, 0.25f);
    EXPECT_EQ(m_backend->getMixerVolume(quiet), 32);
    EXPECT_EQ(m_backend->getMixerVolume(loud), 0);  // each id keeps its own volume
}

TEST_F(SdlMixerAudioBackendTest, IdsAreDistinctAndMoreSoundsThanChannelsAllPlay) {
    std::vector<int> ids;
    // The sounds loop, so none can end by itself before it is checked.
    for (int i = 0; i < SdlMixerAudioBackend::INITIAL_CHANNELS + 8; ++i) ids.push_back(m_backend->play(m_sound, true, 1.0f));
    for (size_t i = 0; i < ids.size(); ++i) {
        // A fresh backend numbers its sounds from 0 in the order of the play calls.
        ASSERT_EQ(ids[i], int(i));
        EXPECT_TRUE(m_backend->isPlaying(ids[i])) << "sound " << i;
    }
    m_backend->stop(ids[3]);
    EXPECT_FALSE(m_backend->isPlaying(ids[3]));
    EXPECT_TRUE(m_backend->isPlaying(ids[4]));
    m_backend->stopAll();
    EXPECT_FALSE(m_backend->isPlaying(ids[4]));
    // Stopping or changing an id that is gone (or never was) is harmless.
    m_backend->stop(ids[4]);
    m_backend->setVolume(12345, 1.0f);
    m_backend->stop(-1);
}

// A paused sound counts as not playing, which is how the test sees the pause. Resuming must bring
// back looping and one-shot sounds alike.
TEST_F(SdlMixerAudioBackendTest, PauseAllHoldsEverySoundAndResumeAllGoesOn) {
    int music = m_backend->play(m_sound, true, 1.0f);
    int effect = m_backend->play(m_sound, false, 1.0f);
    m_backend->pauseAll();
    EXPECT_FALSE(m_backend->isPlaying(music));
    EXPECT_FALSE(m_backend->isPlaying(effect));
    m_backend->resumeAll();
    EXPECT_TRUE(m_backend->isPlaying(music));
    EXPECT_TRUE(m_backend->isPlaying(effect));
}

TEST_F(SdlMixerAudioBackendTest, MissingAndUndecodableFilesAreLoggedOnceAndSkipped) {
    std::string garbage = m_dir.file("broken.mp3");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // play opens the file.
    std::ofstream(garbage) << "this is not a sound at all";
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(m_backend->play(m_dir.file("missing.wav"), false, 1.0f), -1);
        EXPECT_EQ(m_backend->play(garbage, true, 1.0f), -1);
    }
    // Six failing plays leave two errors, one for each file, in the order of first failure. The
    // check is fatal because the next lines index the vector.
    ASSERT_EQ(m_errors.size(), 2u);
    EXPECT_NE(m_errors[0].find("missing.wav"), std::string::npos);
    EXPECT_NE(m_errors[1].find("broken.mp3"), std::string::npos);
    EXPECT_GE(m_backend->play(m_sound, false, 1.0f), 0);  // good files still play
}

TEST_F(SdlMixerAudioBackendTest, EndReleasesEverythingAndALaterPlayOpensTheDeviceAgain) {
    int before = m_backend->play(m_sound, true, 1.0f);
    m_backend->end();
    EXPECT_FALSE(m_backend->isPlaying(before));
    int after = m_backend->play(m_sound, false, 1.0f);
    // Numbering goes on across end(), so an id kept from before cannot name a newer sound.
    EXPECT_GT(after, before);
    EXPECT_TRUE(m_backend->isPlaying(after));
}

TEST(SdlMixerInstallTest, NoAudioDeviceFallsBackToTheRecordingBackend) {
    std::vector<std::string> errors;
    log::setSink([&](log::Level level, const std::string& tag, const std::string& text) {
        if (level == log::Level::Error) errors.push_back(tag + ": " + text);
    });
    // The value is copied because setenv may invalidate the pointer from getenv. Empty stands for
    // unset, and the variable is then removed again at the end.
    std::string previous = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
    EXPECT_FALSE(SdlMixerAudioBackend::install());
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&AudioEngine::getBackend()), nullptr);
    EXPECT_EQ(errors.size(), 1u);  // one line says why, and that the game goes on silent
    // The game goes on: its calls are recorded instead of played.
    AudioEngine::stopAll();
    if (previous.empty()) unsetenv("SDL_AUDIODRIVER"); else setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    AudioEngine::setBackend(nullptr);
    // The sink refers to the local errors vector and must not outlive it.
    log::setSink(nullptr);
}

TEST(SdlMixerInstallTest, WorkingDeviceBecomesTheEnginesBackend) {
    useDummyDrivers();
    ASSERT_TRUE(SdlMixerAudioBackend::install());
    EXPECT_NE(dynamic_cast<SdlMixerAudioBackend*>(&AudioEngine::getBackend()), nullptr);
    AudioEngine::end();
    AudioEngine::setBackend(nullptr);
}

}  // namespace
}  // namespace engine
