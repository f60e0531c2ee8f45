/*
 * Keeps one bone's pose, displays and place in the bone tree, and works out its transform and
 * opacity within the armature. updateTransform builds on the parent's finished result, so parents
 * must be updated before their children; the getters for derived values have the armature refresh
 * the bones first. Displays are retained until replaced or until the bone is destroyed, while the
 * armature and the related bones are plain pointers.
 */
#include "engine/armature/Bone.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/scene/Node.h"

namespace engine {

Bone* Bone::create(Armature* armature, const BoneData& data, int dataIndex) {
    return makeAutoreleased<Bone>([&](Bone* bone) {
        bone->m_armature = armature;
        bone->m_name = data.name;
        bone->m_dataIndex = dataIndex;
        bone->m_pose = data.setup;
        return true;
    });
}

Bone::~Bone() {
    for (Node* display : m_displays) {
        if (display) display->release();
    }
}

void Bone::addDisplay(Node* display, int index) {
    // Retained before the old display is released, so putting the same node into its slot again
    // does not destroy it.
    if (display) display->retain();
    if (index >= 0 && index < static_cast<int>(m_displays.size())) {
        Node* old = m_displays[static_cast<size_t>(index)];
        m_displays[static_cast<size_t>(index)] = display;
        if (old) old->release();
    } else {
        // An index outside the list appends: with two displays, index 5 puts the new one at 2. A
        // null display takes a slot as well.
        m_displays.push_back(display);
    }
}

// The index is not checked against the list, so a display can be chosen before it is added; until
// then getDisplay returns null.
void Bone::changeDisplayWithIndex(int index, bool /*force*/) { m_displayIndex = index < 0 ? -1 : index; }

Node* Bone::getDisplay(int index) const {
    if (index < 0 || index >= static_cast<int>(m_displays.size())) return nullptr;
    return m_displays[static_cast<size_t>(index)];
}

Node* Bone::getDisplayRenderNode() const { return getDisplay(m_displayIndex); }

void Bone::setScale(float scaleX, float scaleY) {
    // Kept apart from the pose, which the animation overwrites, and multiplied in by
    // updateTransform.
    m_userScaleX = scaleX;
    m_userScaleY = scaleY;
}

void Bone::setPose(const BonePose& pose) { m_pose = pose; }

void Bone::updateTransform() {
    constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;
    float radians = m_pose.rotation * DEGREES_TO_RADIANS;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    float scaleX = m_pose.scaleX * m_userScaleX;
    float scaleY = m_pose.scaleY * m_userScaleY;
    // Clockwise rotation with y up, as for nodes: the x axis turns toward -y.
    AffineTransform local{cosine * scaleX, -sine * scaleX, sine * scaleY, cosine * scaleY, m_pose.x, m_pose.y};
    float opacity = std::clamp(m_pose.opacity, 0.0f, 255.0f);
    if (m_parent) {
        // The bone's own transform applies first and the parent's after it, so scale set on a
        // parent carries down to its children.
        m_toArmatureBoneSpace = m_parent->m_toArmatureBoneSpace * local;
        // Opacity runs from 0 to 255: 100 under a parent of 51 gives 20.
        m_combinedOpacity = m_parent->m_combinedOpacity * opacity / 255.0f;
    } else {
        m_toArmatureBoneSpace = local;
        m_combinedOpacity = opacity;
    }
}

AffineTransform Bone::getNodeToArmatureTransform() const {
    if (m_armature) m_armature->updateBoneTransforms();
    Vec2 origin = m_armature ? m_armature->getBoneSpaceOrigin() : Vec2();
    AffineTransform shift{1, 0, 0, 1, origin.x, origin.y};
    // The shift comes last and moves the result from bone space, with its own origin, into the
    // armature's node space.
    return shift * m_toArmatureBoneSpace;
}

Vec2 Bone::getPositionInArmature() const { return getNodeToArmatureTransform().apply(Vec2()); }

Vec2 Bone::getWorldPosition() const {
    if (!m_armature) return Vec2();
    return m_armature->convertToWorldSpace(getPositionInArmature());
}

float Bone::getCombinedOpacity() const {
    if (m_armature) m_armature->updateBoneTransforms();
    return m_combinedOpacity;
}

void Bone::attachTo(Bone* parent) {
    if (m_parent) {
        // Leaving the old parent first keeps a bone in one child list at most. A null parent makes
        // it a root.
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
}

void Bone::detachFromArmature() {
    attachTo(nullptr);
    // The children become roots and keep no pointer to this bone, which may be destroyed before
    // them.
    for (Bone* child : m_children) child->m_parent = nullptr;
    m_children.clear();
    m_armature = nullptr;
}

}  // namespace engine
