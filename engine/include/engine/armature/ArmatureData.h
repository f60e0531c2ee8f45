#pragma once
// The parsed content of a skeletal-animation file (see docs/formats.md): plain values, shared read-only
// by every Armature made from it. Built by ArmatureDataReader, kept by ArmatureDataManager.

#include <array>
#include <string>
#include <vector>

#include "engine/armature/KeyframeTrack.h"
#include "engine/math/Vec2.h"

namespace engine {

/// A bone's transform relative to its parent bone.
struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  ///< degrees, clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float opacity = 255.0f;

    /// The pose a fraction t of the way from `a` to `b` (every field linearly).
    static BonePose lerp(const BonePose& a, const BonePose& b, float t);
};

/// The animated properties of a bone, in the order the key-frame tracks keep them.
enum class BoneProperty { X, Y, ROTATION, SCALE_X, SCALE_Y, OPACITY, COUNT };

struct DisplayData {
    enum class Kind { EMPTY, IMAGE, FRAME };
    Kind kind = Kind::EMPTY;
    std::string name;  ///< picture file (IMAGE) or atlas frame name (FRAME)
    Vec2 offset;
    Vec2 anchor{0.5f, 0.5f};
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct BoneData {
    std::string name;
    int parent = -1;  ///< index of an earlier bone, or -1
    BonePose setup;
    int z = 0;
    std::vector<DisplayData> displays;
    int displayIndex = -1;  ///< shown in the setup pose; -1 shows nothing
};

/// Key frames of one bone within one movement.
struct BoneTrack {
    std::array<KeyframeTrack, static_cast<size_t>(BoneProperty::COUNT)> properties;
    StepTrack display;
    bool empty() const;
};

struct MovementData {
    std::string name;
    int duration = 0;  ///< frames; the last frame is `duration`
    bool loop = false;
    int blend = 0;  ///< default blend-in frames
    /// One entry per bone of the armature (same index); bones without keys have an empty track.
    std::vector<BoneTrack> tracks;

    /// The bone's pose at `frame`: the setup pose with every keyed property replaced by its track value.
    BonePose poseAt(size_t boneIndex, const BonePose& setup, float frame) const;
};

struct ArmatureData {
    std::string name;
    bool hasBounds = false;
    Rect bounds;  ///< in bone space; valid when hasBounds
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    int findBone(const std::string& boneName) const;
    int findMovement(const std::string& movementName) const;
};

}  // namespace engine
