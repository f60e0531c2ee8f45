#pragma once
// SdlMixLimiter: the last step of the sound mix, so that the mix never clips.
//
// The mixer adds its channels in 32-bit float, where a sum past full scale is kept rather than cut
// off. This step then scales the whole mix by HEADROOM (every sound alike, so the music and the
// effects keep their loudness relative to each other) and, where several loud sounds meet and even
// that sum would pass CEILING, turns the whole mix down at once, just enough, easing back over
// RELEASE_SECONDS. What leaves it never reaches full scale, so the conversion to the sound card's
// 16-bit samples never has anything to cut.

#include <cstddef>

namespace engine {

class SdlMixLimiter {
public:
    /// Everything is played this much quieter than its file (-4.4 dB): the music (its peaks at 0.85
    /// of full scale) and one loud effect meet below the ceiling almost always.
    static constexpr float HEADROOM = 0.6f;
    /// The loudest sample that leaves the mix (-0.2 dB of full scale).
    static constexpr float CEILING = 0.976f;
    static constexpr float RELEASE_SECONDS = 0.15f;

    explicit SdlMixLimiter(int sampleRate = 44100);

    /// Processes `frames` frames of `channels` interleaved float samples in place. Every channel of a
    /// frame gets the same gain, so a sound keeps its place between the speakers.
    void process(float* samples, size_t frames, int channels);
    /// The gain the limiter applies on top of HEADROOM now (1: not limiting).
    float gain() const { return m_gain; }

private:
    float m_gain = 1.0f;
    float m_release;  ///< how much of the way back to 1 the gain goes per frame
};

}  // namespace engine
