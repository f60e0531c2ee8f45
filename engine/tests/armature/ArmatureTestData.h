#pragma once
// A small skeleton for the armature tests: a root with an arm and a hand, and three movements.
//   0 "walk": 30 frames once, root x 0 -> 30
//   1 "spin": 20 frames looping, root rotation 0 -> 90, the arm shows display 0 then 1 from frame 10
//   2 "jump": 10 frames once with a 10-frame blend, root x held at 100

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureDataReader.h"

namespace engine::testing {

inline const char* const TEST_SKELETON = R"({
  "format": "brakkmarch.skeleton", "version": 1, "name": "testman",
  "bounds": [-50, -20, 100, 200],
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 10, "z": 2, "displays": [ {}, {} ] },
    { "name": "hand", "parent": "arm", "x": 5, "z": 1, "displays": [ {}, {} ] }
  ],
  "movements": [
    { "name": "walk", "duration": 30,
      "tracks": [ { "bone": "root", "keys": [ { "frame": 0, "x": 0 }, { "frame": 30, "x": 30 } ] } ] },
    { "name": "spin", "duration": 20, "loop": true,
      "tracks": [
        { "bone": "root", "keys": [ { "frame": 0, "rotation": 0 }, { "frame": 20, "rotation": 90 } ] },
        { "bone": "arm", "keys": [ { "frame": 0, "display": 0 }, { "frame": 10, "display": 1 } ] } ] },
    { "name": "jump", "duration": 10, "blend": 10,
      "tracks": [ { "bone": "root", "keys": [ { "frame": 0, "x": 100 } ] } ] }
  ]
})";

/// Registers the test skeleton as "testman".
inline void registerTestSkeleton() {
    std::string error;
    std::shared_ptr<ArmatureData> data = ArmatureDataReader::parse(TEST_SKELETON, error);
    ASSERT_TRUE(data) << error;
    ArmatureDataManager::getInstance().addArmatureData(data);
}

}  // namespace engine::testing
