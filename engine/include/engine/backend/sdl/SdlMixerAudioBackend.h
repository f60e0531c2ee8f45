#pragma once
// SdlMixerAudioBackend: plays the game's effects and music through SDL_mixer.
//
// Everything, music included, is loaded whole as a chunk (decoded once per file and kept), because the
// game runs several sounds at once and addresses each by its id; a looping sound loops for ever on its
// channel. Channels are added when all are busy, so no request is dropped for lack of one. Ids count
// up from 0 and are never reused; an id whose sound has finished is simply no longer playing.
// Volumes are clamped to 0..1. A file that is missing or cannot be decoded is logged once and every
// later play of it returns -1 quietly.
//
// The mix never clips: the channels are added in float and SdlMixLimiter (SdlMixLimiter.h) leaves
// every sound HEADROOM quieter than its file, all alike, and turns the whole mix down at once where
// several loud sounds meet, so no sample reaches full scale.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"

struct Mix_Chunk;

namespace engine {

class SdlMixLimiter;

class SdlMixerAudioBackend : public AudioBackend {
public:
    /// Opens the audio device; null (with a log line) when there is none (no sound card, as in CI).
    static std::unique_ptr<SdlMixerAudioBackend> create();
    /// Makes the mixer the engine's audio backend. When the device cannot be opened the engine keeps
    /// (or gets) a RecordingAudioBackend, the game plays on silently, and this returns false.
    static bool install();
    ~SdlMixerAudioBackend() override;

    int play(const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void stopAll() override;
    void setVolume(int id, float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    /// Stops everything, frees every decoded file and closes the device; a later play opens it again.
    void end() override;

    bool isPlaying(int id) const;
    /// The mixer's volume (0..128) of the channel playing `id`, or -1 when it is not playing.
    int getMixerVolume(int id) const;

    static constexpr int INITIAL_CHANNELS = 32;
    static constexpr int MIX_RATE = 44100;

private:
    SdlMixerAudioBackend() = default;
    bool openDevice();
    void closeDevice();
    Mix_Chunk* chunkFor(const std::string& fullPath);
    /// The channel now playing `id`, or -1.
    int channelOf(int id) const;

    /// Post-mix call-back of the mixer's thread: the limiter on the mixed float stereo samples.
    static void limitMix(void* limiter, unsigned char* stream, int bytes);

    std::unique_ptr<SdlMixLimiter> m_limiter;  ///< used by the mixer's thread while the device is open
    bool m_open = false;
    bool m_reopenFailed = false;
    int m_nextId = 0;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::set<std::string> m_unplayable;  ///< files already logged as missing or undecodable
    std::map<int, int> m_channelOfId;
    std::vector<int> m_idOnChannel;      ///< the id last started on each channel, -1 for none
};

}  // namespace engine
