#pragma once
// WebAudioBackend: the audio engine's backend in the browser, on Web Audio. Every sound file of the
// asset pack is decoded by the browser once, before the game starts; a play is a buffer source through
// its own gain (the volume the game asks for) into the mix, which is the desktop's: every sound the
// same headroom quieter than its file, then a limiter that turns the whole mix down at once where loud
// sounds meet (SdlMixLimiter's figures, a compressor of the browser's), so it never clips. Browsers start
// a page's sound only after the player touches it, so the audio context is resumed at the first touch
// or key; until then the music waits at its start and effects are skipped. Pause and resume suspend
// and resume the whole context (the page hidden: sound stops and comes back on return).
//
// The JavaScript half is the page glue's `audio` object (WebPage.js).

#include <memory>
#include <set>
#include <string>

#include "engine/platform/AudioEngine.h"

namespace engine {

class WebAudioBackend : public AudioBackend {
public:
    /// Installs the backend; false (the recording backend stays) when the browser has no Web Audio.
    static bool install();

    int play(const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void stopAll() override;
    void setVolume(int id, float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void end() override;

private:
    std::set<std::string> m_reported;  ///< files whose failure was logged; each is logged once
};

}  // namespace engine
