/*
 * Evaluates skeleton data: it mixes poses, computes a bone's pose at a frame, and finds bones and
 * movements by name, giving -1 when there is none. A pose starts from the bone's setup values, and
 * only properties that have keys replace them.
 */
#include "engine/armature/ArmatureData.h"

namespace engine {

BonePose BonePose::lerp(const BonePose& a, const BonePose& b, float t) {
    // Rotation is mixed as a plain number, without seeking the shorter way round: halfway from 350
    // to 10 is 180.
    auto mix = [t](float from, float to) { return from + (to - from) * t; };
    return {mix(a.x, b.x),           mix(a.y, b.y),           mix(a.rotation, b.rotation),
            mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY), mix(a.opacity, b.opacity)};
}

bool BoneTrack::empty() const {
    for (const KeyframeTrack& track : properties) {
        if (!track.empty()) return false;
    }
    return display.empty();
}

BonePose MovementData::poseAt(size_t boneIndex, const BonePose& setup, float frame) const {
    BonePose pose = setup;
    if (boneIndex >= tracks.size()) return pose;
    const auto& props = tracks[boneIndex].properties;
    // These pointers are matched to the property tracks by position, so both must keep the same
    // order and number.
    float* fields[] = {&pose.x, &pose.y, &pose.rotation, &pose.scaleX, &pose.scaleY, &pose.opacity};
    for (size_t i = 0; i < props.size(); ++i) {
        if (!props[i].empty()) *fields[i] = props[i].valueAt(frame);
    }
    return pose;
}

int ArmatureData::findBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
}

int ArmatureData::findMovement(const std::string& movementName) const {
    for (size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movementName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
