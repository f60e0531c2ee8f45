#pragma once
// The parsed timeline of a layout file (see docs/formats.md): key frames of node properties, by node
// path. Shared read-only by the ActionTimeline objects made from it.

#include <array>
#include <string>
#include <vector>

#include "engine/armature/KeyframeTrack.h"

namespace engine::ui {

enum class TimelineProperty { X, Y, SCALE_X, SCALE_Y, ROTATION, OPACITY, COUNT };

struct TimelineTrack {
    std::string nodePath;  ///< resolved with Helper::seekNodeByPath under the node the timeline runs on
    std::array<KeyframeTrack, static_cast<size_t>(TimelineProperty::COUNT)> properties;
    StepTrack visible;  ///< 0 hidden, 1 shown
};

struct TimelineData {
    int duration = 0;  ///< the last frame
    std::vector<TimelineTrack> tracks;
};

}  // namespace engine::ui
