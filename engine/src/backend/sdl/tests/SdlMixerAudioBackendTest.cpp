#include "engine/backend/sdl/SdlMixerAudioBackend.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "../SdlMixLimiter.h"
#include "SdlTestSupport.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using namespace sdltest;

/// A mono 16-bit WAV of a square tone at `rate` samples a second: `amplitude` of full scale, changing
/// sign every `halfPeriod` samples (a quiet tone by default).
void writeWav(const std::string& path, int samples, double amplitude = 2000.0 / 32767.0, int halfPeriod = 25,
              uint32_t rate = 22050) {
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    uint32_t dataBytes = uint32_t(samples) * 2;
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);       // PCM
    put16(out, 1);       // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    const int level = int(std::lround(amplitude * 32767.0));
    for (int i = 0; i < samples; ++i) put16(out, uint16_t((i % (2 * halfPeriod)) < halfPeriod ? level : -level));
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

/// What the mixer sent to the sound card while `sounds` played together: the samples of SDL's disk
/// driver, which writes them to a file instead of a card, as fractions of full scale.
std::vector<float> mixedOutput(const TempDir& dir, const std::vector<std::pair<std::string, float>>& sounds) {
    const std::string out = dir.file("mixed.raw");
    const char* previous = getenv("SDL_AUDIODRIVER");
    const std::string driver = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as it can, not in real time
    std::vector<float> samples;
    SDL_AudioFormat format = 0;
    {
        std::unique_ptr<SdlMixerAudioBackend> backend = SdlMixerAudioBackend::create();
        EXPECT_NE(backend, nullptr) << "SDL's disk audio driver opens without a sound card";
        if (backend) {
            int rate = 0, channels = 0;
            Mix_QuerySpec(&rate, &format, &channels);
            for (const auto& [path, volume] : sounds) EXPECT_GE(backend->play(path, true, volume), 0) << path;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }
    if (driver.empty()) unsetenv("SDL_AUDIODRIVER"); else setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    std::ifstream in(out, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The card's own format: float behind the limiter, or the 16-bit samples a mix without one clips to.
    if (format == AUDIO_F32SYS) {
        samples.resize(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    } else if (format == AUDIO_S16SYS) {
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            int16_t v = 0;
            std::memcpy(&v, &bytes[i], 2);
            samples.push_back(v >= 0 ? float(v) / 32767.0f : float(v) / 32768.0f);
        }
    } else {
        ADD_FAILURE() << "the mix went out in an unexpected format " << format;
    }
    return samples;
}

float loudest(const std::vector<float>& samples) {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST_F(SdlMixerAudioBackendTest, TheMusicAndEightLoudEffectsTogetherNeverReachFullScaleAndOneSoundKeepsItsLevel) {
    // The music at 0.85 of full scale and eight effects at 0.9, all square waves, whose peaks meet in
    // every sample: the worst a busy field can do, about eight times what a sound card takes. At the
    // mixer's own rate, so that no resampling rings over the edges of the squares.
    const std::string music = m_dir.file("music.wav");
    writeWav(music, 44100 * 4, 0.85, 40, 44100);
    std::vector<std::pair<std::string, float>> busy{{music, 1.0f}};
    for (int k = 0; k < 8; ++k) {
        const std::string effect = m_dir.file("effect" + std::to_string(k) + ".wav");
        writeWav(effect, 44100 * 4, 0.9, 40, 44100);
        busy.emplace_back(effect, 1.0f);
    }
    m_backend.reset();  // the test opens a device of its own
    const std::vector<float> mixed = mixedOutput(m_dir, busy);
    ASSERT_GT(mixed.size(), 44100u) << "at least half a second was mixed";
    size_t atFullScale = 0;
    for (float v : mixed) atFullScale += std::fabs(v) >= 0.999f;
    EXPECT_EQ(atFullScale, 0u) << "of " << mixed.size() << " samples";
    EXPECT_LE(loudest(mixed), SdlMixLimiter::CEILING + 1e-4f);
    EXPECT_GT(loudest(mixed), 0.9f) << "turned down only as far as needed";

    // One sound alone is played at its own level less the headroom every sound has: the music and the
    // effects stay as loud as each other as their files say.
    const std::vector<float> alone = mixedOutput(m_dir, {{music, 0.5f}});
    EXPECT_NEAR(loudest(alone), 0.85f * 0.5f * SdlMixLimiter::HEADROOM, 0.01f);
}

TEST(SdlMixLimiterTest, ItHoldsEverySampleUnderTheCeilingAndGivesBackTheGainSlowly) {
    SdlMixLimiter limiter(1000);
    std::vector<float> quiet(200, 0.5f);
    limiter.process(quiet.data(), 100, 2);
    EXPECT_FLOAT_EQ(quiet.back(), 0.5f * SdlMixLimiter::HEADROOM) << "below the ceiling nothing but the headroom";

    std::vector<float> burst(2 * 10, 0.0f);  // ten frames, loud on the right only
    for (size_t i = 1; i < burst.size(); i += 2) burst[i] = 6.0f;
    burst[4] = std::nanf("");
    limiter.process(burst.data(), 10, 2);
    for (size_t i = 0; i < burst.size(); ++i) EXPECT_LE(std::fabs(burst[i]), SdlMixLimiter::CEILING) << i;
    EXPECT_FLOAT_EQ(burst[1], SdlMixLimiter::CEILING) << "down at once, exactly to the ceiling";
    EXPECT_EQ(burst[4], 0.0f) << "a sample that is no number leaves as silence";

    std::vector<float> after(2 * 150, 0.5f);  // 0.15 s later the gain has come most of the way back
    limiter.process(after.data(), 150, 2);
    EXPECT_LT(after[0], 0.5f * SdlMixLimiter::HEADROOM * 0.5f);
    EXPECT_GT(after.back(), 0.5f * SdlMixLimiter::HEADROOM * 0.6f);
    EXPECT_LT(after.back(), 0.5f * SdlMixLimiter::HEADROOM);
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
