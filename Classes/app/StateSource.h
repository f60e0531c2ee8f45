#pragma once
// What a screen tells the remote-control interface about itself. The interface finds the frame, the
// status, the scene and the touchable buttons on its own; a screen with more to say (the play layer's
// objects and counters, the tutorial's lesson, the shop's prices) implements this and adds its fields.

#include <nlohmann/json_fwd.hpp>

class StateSource {
public:
    virtual ~StateSource() = default;
    /// Adds this screen's fields to `state`, a JSON object. Runs on the main thread between frames.
    virtual void describeState(nlohmann::json& state) const = 0;
};
