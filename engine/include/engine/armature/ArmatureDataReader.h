#pragma once
// Turns the text of a ".skel.json" file into ArmatureData. Pure: touches no engine state and writes no
// log, so the asynchronous loads run it on their worker thread.

#include <memory>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

class ArmatureDataReader {
public:
    /// The parsed data, or null with a one-line description of the first fault in `error`.
    static std::shared_ptr<ArmatureData> parse(const std::string& text, std::string& error);
};

}  // namespace engine
