#pragma once
// Key-frame tracks shared by skeletal animations and layout timelines. Frames are counted at 60 per
// second; a track maps a (possibly fractional) frame to a value.

#include <vector>

namespace engine {

/// One number over time. Between two keys the value moves linearly, unless the earlier key is a hold
/// key (tween false), which keeps its value until the next key. Before the first key the first value
/// applies, after the last key the last value.
class KeyframeTrack {
public:
    struct Key {
        int frame = 0;
        float value = 0.0f;
        bool tween = true;
    };

    /// Keys must be added in strictly increasing frame order (the readers check it).
    void addKey(int frame, float value, bool tween) { m_keys.push_back({frame, value, tween}); }
    bool empty() const { return m_keys.empty(); }
    const std::vector<Key>& getKeys() const { return m_keys; }
    /// Requires a non-empty track.
    float valueAt(float frame) const;

private:
    std::vector<Key> m_keys;
};

/// A whole-number state over time that never blends (a display index, a visibility flag): the latest
/// key at or before the frame holds.
class StepTrack {
public:
    struct Key {
        int frame = 0;
        int value = 0;
    };

    void addKey(int frame, int value) { m_keys.push_back({frame, value}); }
    bool empty() const { return m_keys.empty(); }
    const std::vector<Key>& getKeys() const { return m_keys; }
    /// Index of the latest key at or before `frame`, or -1 when the frame lies before the first key.
    int activeKeyAt(float frame) const;

private:
    std::vector<Key> m_keys;
};

}  // namespace engine
