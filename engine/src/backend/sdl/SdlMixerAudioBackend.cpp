/*
 * Plays sound files through SDL_mixer and hands out an id for each sound started. Two tables tie
 * ids to mixer channels: one gives the channel of an id, the other the id that last started on a
 * channel. Later calls with an id go through channelOf(), which checks both, so an id whose sound
 * is over has no effect on the sound that took its channel. Decoded files stay cached until the
 * device closes, and the mixed output passes through a limiter on the mixer's thread.
 */
#include "engine/backend/sdl/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "SdlMixLimiter.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* TAG = "AUDIO";

// Maps 0..1 to the mixer's 0..128, rounded: 0.5 gives 64, and 0.003 gives 0, which is silent.
// Values above 1 count as 1.
int mixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return int(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::create() {
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    if (!backend->openDevice()) return nullptr;
    return backend;
}

bool SdlMixerAudioBackend::install() {
    std::unique_ptr<SdlMixerAudioBackend> backend = create();
    if (!backend) {
        // Without a device a recording backend stands in. One that is already there is kept, along
        // with whatever it holds.
        if (!dynamic_cast<RecordingAudioBackend*>(&AudioEngine::getBackend())) {
            AudioEngine::setBackend(std::make_unique<RecordingAudioBackend>());
        }
        return false;
    }
    AudioEngine::setBackend(std::move(backend));
    return true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() { closeDevice(); }

bool SdlMixerAudioBackend::openDevice() {
    if (m_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::error(TAG, "SDL audio cannot start (%s); the game runs silent", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // WAV needs no decoder; a missing one shows up per file
    // Mixed in float, where sounds that add up past full scale are kept whole for the limiter; SDL
    // converts to whatever the sound card takes after it.
    if (Mix_OpenAudio(MIX_RATE, AUDIO_F32SYS, 2, 1024) != 0) {
        log::error(TAG, "cannot open the audio device (%s); the game runs silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_limiter = std::make_unique<SdlMixLimiter>(MIX_RATE);
    Mix_SetPostMix(&SdlMixerAudioBackend::limitMix, m_limiter.get());
    Mix_AllocateChannels(INITIAL_CHANNELS);
    // -1 marks a channel on which no sound has been started yet. The vector's size must stay equal
    // to the number of mixer channels, because play() searches by it.
    m_idOnChannel.assign(INITIAL_CHANNELS, -1);
    m_channelOfId.clear();
    m_open = true;
    return true;
}

void SdlMixerAudioBackend::closeDevice() {
    if (!m_open) return;
    // The order matters: channels stop before their chunks are freed, and chunks are freed while
    // the mixer is still open. m_nextId is left alone, so ids from before a reopening match no new
    // sound.
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [path, chunk] : m_chunks) Mix_FreeChunk(chunk);
    m_chunks.clear();
    m_channelOfId.clear();
    m_idOnChannel.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_limiter.reset();  // the audio thread is gone: nothing calls it any more
    m_open = false;
}

void SdlMixerAudioBackend::limitMix(void* limiter, unsigned char* stream, int bytes) {
    // The mixer's thread: the limiter is this callback's alone while the device is open.
    if (!limiter || bytes <= 0) return;
    // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames. The cast relies on
    // openDevice() asking for AUDIO_F32SYS and two channels.
    static_cast<SdlMixLimiter*>(limiter)->process(reinterpret_cast<float*>(stream), size_t(bytes) / (2 * sizeof(float)), 2);
}

// Loads each file once and remembers failures too, so a missing sound played over and over is
// logged once and not looked for again. That memory outlasts closeDevice(): a file that turns up
// later stays skipped by this backend.
Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& fullPath) {
    auto found = m_chunks.find(fullPath);
    if (found != m_chunks.end()) return found->second;
    if (m_unplayable.count(fullPath)) return nullptr;
    std::error_code ignored;
    Mix_Chunk* chunk = nullptr;
    if (fullPath.empty() || !std::filesystem::is_regular_file(fullPath, ignored)) {
        log::error(TAG, "sound \"%s\" not found; skipped", fullPath.c_str());
    } else if (!(chunk = Mix_LoadWAV(fullPath.c_str()))) {
        log::error(TAG, "sound \"%s\" cannot be decoded (%s); skipped", fullPath.c_str(), Mix_GetError());
    }
    if (!chunk) {
        m_unplayable.insert(fullPath);
        return nullptr;
    }
    m_chunks.emplace(fullPath, chunk);
    return chunk;
}

int SdlMixerAudioBackend::play(const std::string& fullPath, bool loop, float volume) {
    if (!m_open) {
        // Reopens the device after end(). A failed attempt is remembered until the next end(), so
        // that not every sound tries the device again.
        if (m_reopenFailed || !openDevice()) {
            m_reopenFailed = true;
            return -1;
        }
    }
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return -1;
    int channel = -1;
    // Find a free channel first so the volume is right from the first sample.
    for (int tries = 0; tries < 2 && channel < 0; ++tries) {
        for (int c = 0; c < int(m_idOnChannel.size()); ++c) {
            if (!Mix_Playing(c) && !Mix_Paused(c)) {
                channel = c;
                break;
            }
        }
        // All channels are busy: double their number, and the second try finds the first new one.
        // With 16 in use there are then 32, and channel 16 is taken.
        if (channel < 0) {
            int more = int(m_idOnChannel.size()) * 2;
            Mix_AllocateChannels(more);
            m_idOnChannel.resize(size_t(more), -1);
        }
    }
    if (channel < 0) return -1;
    Mix_Volume(channel, mixerVolume(volume));
    // The last argument counts repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log::error(TAG, "cannot play \"%s\": %s", fullPath.c_str(), Mix_GetError());
        return -1;
    }
    int id = m_nextId++;
    // The id of a finished sound stays in the tables until its channel is used again; dropping it
    // here keeps m_channelOfId no larger than the number of channels.
    int previous = m_idOnChannel[size_t(channel)];
    if (previous >= 0) m_channelOfId.erase(previous);
    m_idOnChannel[size_t(channel)] = id;
    m_channelOfId[id] = channel;
    return id;
}

// Gives the channel only while the sound with this id still holds it, playing or paused, and
// otherwise -1. The callers take -1 as nothing to do.
int SdlMixerAudioBackend::channelOf(int id) const {
    auto found = m_channelOfId.find(id);
    if (found == m_channelOfId.end()) return -1;
    int channel = found->second;
    if (channel >= int(m_idOnChannel.size()) || m_idOnChannel[size_t(channel)] != id) return -1;
    return (Mix_Playing(channel) || Mix_Paused(channel)) ? channel : -1;
}

void SdlMixerAudioBackend::stop(int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudioBackend::stopAll() {
    if (m_open) Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::setVolume(int id, float volume) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void SdlMixerAudioBackend::pauseAll() {
    if (m_open) Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAll() {
    if (m_open) Mix_Resume(-1);
}

void SdlMixerAudioBackend::end() {
    closeDevice();
    m_reopenFailed = false;
}

bool SdlMixerAudioBackend::isPlaying(int id) const {
    int channel = channelOf(id);
    // Mix_Playing() also counts a paused channel as playing, hence the second test.
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

int SdlMixerAudioBackend::getMixerVolume(int id) const {
    int channel = channelOf(id);
    // A volume of -1 asks for the current value without changing it.
    return channel >= 0 ? Mix_Volume(channel, -1) : -1;
}

}  // namespace engine
