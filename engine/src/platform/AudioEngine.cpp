/*
 * Plays sounds through a replaceable backend, after finding the file and limiting the volume. If
 * no backend was set, one that merely records the calls is created on first use, so the game also
 * runs without sound output. The backend and the list of reported files are shared by the whole
 * program.
 */
#include "engine/platform/AudioEngine.h"

#include <set>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    /// Files already reported as missing or unplayable: a sound played every frame logs once, not 60
    /// times a second.
    std::set<std::string> reported;
};

AudioState& state() {
    static AudioState audio;
    return audio;
}

/// Volumes reach the backend in [0, 1]; NaN counts as silence.
float cappedVolume(float volume) {
    // Written as a negation because comparisons with NaN are false: NaN and -0.2 both give 0,
    // while 1.5 gives 1 below.
    if (!(volume > 0.0f)) return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

void reportOnce(const std::string& file, const char* why) {
    // insert succeeds only the first time. The key is the file name alone, so a file reported as
    // missing is not reported again as unplayable.
    if (state().reported.insert(file).second) log::error("AUDIO", "%s \"%s\"", why, file.c_str());
}

}  // namespace

AudioBackend& AudioEngine::getBackend() {
    AudioState& audio = state();
    if (!audio.backend) audio.backend = std::make_unique<RecordingAudioBackend>();
    return *audio.backend;
}

// Destroys the previous backend without calling its end. A null backend makes the next getBackend
// create the recording one again.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    state().backend = std::move(backend);
    state().reported.clear();
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    if (fullPath.empty()) {
        reportOnce(file, "missing sound file");
        return INVALID_ID;
    }
    int id = getBackend().play(fullPath, loop, cappedVolume(volume));
    // Whatever negative id a backend returns, callers see INVALID_ID, which stop and setVolume
    // ignore.
    if (id < 0) {
        reportOnce(file, "cannot play sound file");
        return INVALID_ID;
    }
    return id;
}

void AudioEngine::stop(int id) {
    if (id != INVALID_ID) getBackend().stop(id);  // the id of a sound that never started
}

void AudioEngine::stopAll() { getBackend().stopAll(); }

void AudioEngine::setVolume(int id, float volume) {
    if (id != INVALID_ID) getBackend().setVolume(id, cappedVolume(volume));
}

void AudioEngine::pauseAll() { getBackend().pauseAll(); }

void AudioEngine::resumeAll() { getBackend().resumeAll(); }

void AudioEngine::end() {
    getBackend().end();
    // The backend stays in place, but bad files are logged afresh from here on.
    state().reported.clear();
}

// For calls without arguments; the other fields keep their defaults.
void RecordingAudioBackend::record(const char* what) {
    Call call;
    call.what = what;
    m_calls.push_back(call);
}

int RecordingAudioBackend::play(const std::string& fullPath, bool loop, float volume) {
    Call call;
    call.what = "play";
    call.path = fullPath;
    // Ids rise by one with each play and are not reused, so a later stop or setVolume in the list
    // can be matched to its sound.
    call.id = m_nextId++;
    call.loop = loop;
    call.volume = volume;
    m_calls.push_back(call);
    return call.id;
}

void RecordingAudioBackend::stop(int id) {
    Call call;
    call.what = "stop";
    call.id = id;
    m_calls.push_back(call);
}

void RecordingAudioBackend::setVolume(int id, float volume) {
    Call call;
    call.what = "setVolume";
    call.id = id;
    call.volume = volume;
    m_calls.push_back(call);
}

void RecordingAudioBackend::stopAll() { record("stopAll"); }

void RecordingAudioBackend::pauseAll() { record("pauseAll"); }

void RecordingAudioBackend::resumeAll() { record("resumeAll"); }

void RecordingAudioBackend::end() { record("end"); }

}  // namespace engine
