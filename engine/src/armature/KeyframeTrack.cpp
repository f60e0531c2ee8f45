/*
 * Finds values by frame with a binary search over keys sorted by frame. valueAt blends between the
 * keys on either side, while activeKeyAt gives the index of the last key at or before the frame.
 */
#include "engine/armature/KeyframeTrack.h"

#include <algorithm>

namespace engine {

// Needs at least one key, because front() and back() are read at once.
float KeyframeTrack::valueAt(float frame) const {
    if (frame <= static_cast<float>(m_keys.front().frame)) return m_keys.front().value;
    if (frame >= static_cast<float>(m_keys.back().frame)) return m_keys.back().value;
    // First key strictly after the frame; the one before it starts the segment.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), frame,
                                 [](float f, const Key& key) { return f < static_cast<float>(key.frame); });
    // The early returns leave a frame strictly between the first and last key, so next is neither
    // begin() nor end().
    const Key& from = *(next - 1);
    const Key& to = *next;
    if (!from.tween) return from.value;
    // With keys 10 (value 2) and 20 (value 4), frame 15 gives t = 0.5 and the result 3.
    float t = (frame - static_cast<float>(from.frame)) / static_cast<float>(to.frame - from.frame);
    return from.value + (to.value - from.value) * t;
}

// Gives -1 when the frame lies before the first key or there are no keys.
int StepTrack::activeKeyAt(float frame) const {
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), frame,
                                 [](float f, const Key& key) { return f < static_cast<float>(key.frame); });
    return static_cast<int>(next - m_keys.begin()) - 1;
}

}  // namespace engine
