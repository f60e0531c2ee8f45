#include "SdlMixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

SdlMixLimiter::SdlMixLimiter(int sampleRate)
    : m_release(1.0f - std::exp(-1.0f / (RELEASE_SECONDS * float(std::max(sampleRate, 1000))))) {}

void SdlMixLimiter::process(float* samples, size_t frames, int channels) {
    if (channels <= 0) return;
    for (size_t frame = 0; frame < frames; ++frame) {
        float* first = samples + frame * size_t(channels);
        float loudest = 0.0f;
        for (int c = 0; c < channels; ++c) {
            const float v = first[c];
            // A damaged decode could hand over a NaN or an infinity; it leaves as silence.
            if (!std::isfinite(v)) first[c] = 0.0f;
            loudest = std::max(loudest, std::fabs(first[c]) * HEADROOM);
        }
        // Down at once, so that not one sample passes the ceiling; back up slowly, so that the turn
        // down is not heard as a crackle.
        m_gain += (1.0f - m_gain) * m_release;
        if (loudest * m_gain > CEILING) m_gain = CEILING / loudest;
        const float scale = HEADROOM * m_gain;
        for (int c = 0; c < channels; ++c) first[c] = std::clamp(first[c] * scale, -CEILING, CEILING);
    }
}

}  // namespace engine
