#pragma once
// Bone: one joint of an Armature. It carries a list of displays (pictures; any node will do) of which
// at most one is shown, and a pose that the armature's animation sets every frame.
//
// Ownership: the armature retains its bones; a bone retains its displays. The parent and armature
// pointers only observe. A bone is not a node of the scene tree: the armature draws the displays.

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Vec2.h"

namespace engine {

class Armature;
class Node;

class Bone : public Ref {
public:
    const std::string& getName() const { return m_name; }
    Armature* getArmature() const { return m_armature; }
    Bone* getParentBone() const { return m_parent; }
    const std::vector<Bone*>& getChildBones() const { return m_children; }

    // --- displays ------------------------------------------------------------------------------------
    /// Puts `display` (retained; typically a Sprite centred on the bone) at slot `index`: replaces what
    /// is there, or appends when index is the count or beyond. The shown display does not change unless
    /// it is the replaced slot.
    void addDisplay(Node* display, int index);
    /// Shows display `index`; -1 or a slot without a display shows nothing. `force` is accepted for
    /// familiarity and changes nothing (a switch always takes effect at once).
    void changeDisplayWithIndex(int index, bool force = false);
    int getDisplayIndex() const { return m_displayIndex; }
    size_t getDisplayCount() const { return m_displays.size(); }
    /// The node shown now, or null.
    Node* getDisplayRenderNode() const;
    Node* getDisplay(int index) const;

    // --- adjustments by code, applied on top of the animated pose -------------------------------------
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    float getScaleX() const { return m_userScaleX; }
    float getScaleY() const { return m_userScaleY; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // --- where the bone is --------------------------------------------------------------------------
    /// The animated pose (relative to the parent bone) as of the last update.
    const BonePose& getPose() const { return m_pose; }
    void setPose(const BonePose& pose);
    /// The bone's origin in the armature node's own space (the space of the armature's children).
    Vec2 getPositionInArmature() const;
    /// The bone's origin in world (design) space.
    Vec2 getWorldPosition() const;
    /// Bone space to the armature node's space.
    AffineTransform getNodeToArmatureTransform() const;
    /// Opacity 0-255 after multiplying down the bone hierarchy.
    float getCombinedOpacity() const;

    /// Internal: made by Armature from its data.
    static Bone* create(Armature* armature, const BoneData& data, int dataIndex);
    int getDataIndex() const { return m_dataIndex; }

protected:
    Bone() = default;
    ~Bone() override;

private:
    friend class Armature;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);

    void attachTo(Bone* parent);
    void detachFromArmature();
    /// Recomputes this bone's transform from its parent's (the armature calls it in hierarchy order).
    void updateTransform();

    Armature* m_armature = nullptr;
    Bone* m_parent = nullptr;
    std::vector<Bone*> m_children;
    std::string m_name;
    int m_dataIndex = -1;
    BonePose m_pose;
    float m_userScaleX = 1.0f;
    float m_userScaleY = 1.0f;
    bool m_visible = true;
    std::vector<Node*> m_displays;  ///< retained; null for an empty slot
    int m_displayIndex = -1;
    AffineTransform m_toArmatureBoneSpace;  ///< bone space to the space of bones without parent
    float m_combinedOpacity = 255.0f;
};

}  // namespace engine
