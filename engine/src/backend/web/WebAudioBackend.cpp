#include "engine/backend/web/WebAudioBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "../sdl/SdlMixLimiter.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* TAG = "AUDIO";

// clang-format off
EM_JS(int, bm_audio_available, (), { return Module.brakkmarchWeb.audio.available() ? 1 : 0; });
EM_JS(void, bm_audio_limit, (double headroom, double ceiling, double releaseSeconds), {
    Module.brakkmarchWeb.audio.limit(headroom, ceiling, releaseSeconds);
});
// Returns an id, -1 for a file that is not in the pack, -2 for one the browser could not decode.
EM_JS(int, bm_audio_play, (const char* path, int loop, double volume), {
    return Module.brakkmarchWeb.audio.play(UTF8ToString(path), loop != 0, volume);
});
EM_JS(void, bm_audio_stop, (int id), { Module.brakkmarchWeb.audio.stop(id); });
EM_JS(void, bm_audio_stop_all, (), { Module.brakkmarchWeb.audio.stopAll(); });
EM_JS(void, bm_audio_set_volume, (int id, double volume), { Module.brakkmarchWeb.audio.setVolume(id, volume); });
EM_JS(void, bm_audio_pause_all, (), { Module.brakkmarchWeb.audio.pauseAll(); });
EM_JS(void, bm_audio_resume_all, (), { Module.brakkmarchWeb.audio.resumeAll(); });
// clang-format on

double clamped(float volume) { return volume > 0.0f ? std::min(double(volume), 1.0) : 0.0; }  // NaN too

}  // namespace

bool WebAudioBackend::install() {
    if (!bm_audio_available()) {
        log::error(TAG, "the browser has no Web Audio; the game runs silent");
        return false;
    }
    // The desktop's mix: every sound alike this much quieter than its file, and the whole mix turned
    // down at once where loud sounds meet, so it never clips.
    bm_audio_limit(SdlMixLimiter::HEADROOM, SdlMixLimiter::CEILING, SdlMixLimiter::RELEASE_SECONDS);
    AudioEngine::setBackend(std::make_unique<WebAudioBackend>());
    return true;
}

int WebAudioBackend::play(const std::string& fullPath, bool loop, float volume) {
    const int id = bm_audio_play(fullPath.c_str(), loop ? 1 : 0, clamped(volume));
    if (id >= 0) return id;
    if (m_reported.insert(fullPath).second) {
        log::error(TAG, id == -1 ? "sound \"%s\" not found; skipped" : "sound \"%s\" cannot be decoded; skipped",
                   fullPath.c_str());
    }
    return AudioEngine::INVALID_ID;
}

void WebAudioBackend::stop(int id) { bm_audio_stop(id); }

void WebAudioBackend::stopAll() { bm_audio_stop_all(); }

void WebAudioBackend::setVolume(int id, float volume) { bm_audio_set_volume(id, clamped(volume)); }

void WebAudioBackend::pauseAll() { bm_audio_pause_all(); }

void WebAudioBackend::resumeAll() { bm_audio_resume_all(); }

void WebAudioBackend::end() { bm_audio_stop_all(); }

}  // namespace engine
