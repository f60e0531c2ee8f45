#pragma once
// Armature: a skeletal animation on screen. A node whose bones (see Bone) are posed by its
// ArmatureAnimation once per frame and whose displays it draws in bone z order, between its children
// of negative and of non-negative z.
//
// Space: the node's content size is the animation's bounds; bone space is shifted so that the bounds'
// lower left corner is the node's (0, 0). The default anchor point is (0.5, 0.5).
//
// The armature advances its animation in update(dt), which it schedules itself when it enters the
// running scene (cleanup stops it, as for every node).

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

class ArmatureAnimation;
class Bone;

class Armature : public Node {
public:
    /// An armature of the animation registered under `name` with ArmatureDataManager (a pending
    /// asynchronous load of it is finished first). An unknown name logs an error and gives an empty
    /// armature (no bones, no movements), so a missing animation never brings the game down.
    static Armature* create(const std::string& name);
    static Armature* createWithData(std::shared_ptr<const ArmatureData> data);
    bool initWithData(std::shared_ptr<const ArmatureData> data);

    ArmatureAnimation* getAnimation() const { return m_animation.get(); }
    const ArmatureData& getArmatureData() const { return *m_data; }
    const std::string& getArmatureName() const { return m_data->name; }

    /// The bone of that name, or null.
    Bone* getBone(const std::string& name) const;
    /// Live bones in file order (parents before children).
    const std::vector<Bone*>& getBones() const { return m_bones; }
    /// Takes the bone (and, when recursive, its child bones) out of the armature: it is no longer drawn
    /// or animated. Without recursion its child bones move to its parent.
    void removeBone(Bone* bone, bool recursive = true);

    /// Where bone space's origin lies in the node's own space.
    Vec2 getBoneSpaceOrigin() const { return m_boneOrigin; }
    /// Brings every bone's transform up to date with the current poses (drawing and the bone position
    /// queries call it).
    void updateBoneTransforms() const;

    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "Armature"; }

protected:
    Armature();
    ~Armature() override;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);

private:
    void buildBones();
    Rect computeSetupBounds() const;
    void sortDrawOrder();

    std::shared_ptr<const ArmatureData> m_data;
    std::unique_ptr<ArmatureAnimation> m_animation;
    std::vector<Bone*> m_bones;      ///< retained, file order
    std::vector<Bone*> m_drawOrder;  ///< the same bones by z, then file order
    Vec2 m_boneOrigin;
};

}  // namespace engine
