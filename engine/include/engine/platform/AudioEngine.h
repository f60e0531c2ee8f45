#pragma once
// AudioEngine: plays effects and music by file. Volumes are 0..1; anything above 1 is capped at 1.
// A file that is missing or cannot be decoded is logged once and skipped (play returns INVALID_ID);
// the game never stops for sound.
//
// The work is done by a backend: RecordingAudioBackend (headless runs and tests) remembers what was
// asked of it; the SDL backend plays for real.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Returns an id >= 0, or -1 when the file cannot be played.
    virtual int play(const std::string& fullPath, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void stopAll() = 0;
    virtual void setVolume(int id, float volume) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void end() = 0;
};

class AudioEngine {
public:
    static constexpr int INVALID_ID = -1;

    /// `file` is resolved through the search paths.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void setVolume(int id, float volume);
    static void pauseAll();
    static void resumeAll();
    /// Stops everything and releases the backend's resources.
    static void end();

    /// Installs the backend (the engine owns it). Without one, a RecordingAudioBackend is used.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& getBackend();
};

/// Remembers every request; ids count up from 0.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string what;  ///< "play", "stop", "stopAll", "setVolume", "pauseAll", "resumeAll", "end"
        std::string path;  ///< play only
        int id = -1;
        bool loop = false;
        float volume = 0.0f;
    };
    int play(const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void stopAll() override;
    void setVolume(int id, float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void end() override;

    const std::vector<Call>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    void record(const char* what);  ///< a call without arguments

    std::vector<Call> m_calls;
    int m_nextId = 0;
};

}  // namespace engine
