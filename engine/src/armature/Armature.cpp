/*
 * Builds a skeleton of bones from shared data and draws their pictures as a single node. Init
 * creates the bones with their displays, links them to parents, sorts a separate draw list and
 * sizes the node around the setup pose. Each frame update() advances the animation, and draw()
 * then refreshes the bone transforms and visits the pictures in draw order. m_bones owns one
 * reference per bone, while the draw list only borrows the pointers, so a bone has to leave both
 * lists together.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <cfloat>
#include <set>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

const char* const TAG = "ARMATURE";

/// A missing picture is reported once per run, not once per orc.
void reportMissingPicture(const ArmatureData& data, const BoneData& bone, const DisplayData& display) {
    static std::set<std::string> reported;
    // The key leaves out the bone, so a picture used by several bones of the same armature data is
    // reported a single time.
    if (!reported.insert(data.name + "/" + display.name).second) return;
    log::error(TAG, "%s: bone \"%s\" cannot show \"%s\" (%s not found)", data.name.c_str(), bone.name.c_str(),
               display.name.c_str(), display.kind == DisplayData::Kind::FRAME ? "atlas frame" : "picture");
}

// Returns null both for a deliberately empty display and for a missing picture; just the latter is
// logged.
Node* makeDisplay(const ArmatureData& data, const BoneData& bone, const DisplayData& display) {
    Sprite* sprite = nullptr;
    switch (display.kind) {
        case DisplayData::Kind::EMPTY: return nullptr;
        case DisplayData::Kind::IMAGE: sprite = Sprite::create(display.name); break;
        case DisplayData::Kind::FRAME: sprite = Sprite::createWithSpriteFrameName(display.name); break;
    }
    if (!sprite) {
        reportMissingPicture(data, bone, display);
        return nullptr;
    }
    sprite->setAnchorPoint(display.anchor);
    sprite->setPosition(display.offset);
    sprite->setRotation(display.rotation);
    sprite->setScale(display.scaleX, display.scaleY);
    return sprite;
}

std::shared_ptr<const ArmatureData> emptyData(const std::string& name) {
    auto data = std::make_shared<ArmatureData>();
    data->name = name;
    // Claims to have bounds so that init takes the default rectangle instead of measuring bones
    // that do not exist.
    data->hasBounds = true;
    return data;
}

}  // namespace

Armature::Armature() : m_animation(std::make_unique<ArmatureAnimation>(this)) {}

Armature::~Armature() {
    for (Bone* bone : m_bones) {
        // Detached before the release, because another holder may keep the bone alive after this
        // armature is gone.
        bone->detachFromArmature();
        bone->release();
    }
}

// An unknown name still yields an armature, one without bones, so callers can place and animate it
// as usual.
Armature* Armature::create(const std::string& name) {
    std::shared_ptr<const ArmatureData> data = ArmatureDataManager::getInstance().getArmatureData(name);
    if (!data) {
        log::error(TAG, "no animation data registered as \"%s\"; showing nothing", name.c_str());
        data = emptyData(name);
    }
    return createWithData(std::move(data));
}

Armature* Armature::createWithData(std::shared_ptr<const ArmatureData> data) {
    return makeAutoreleased<Armature>([&](Armature* a) { return a->initWithData(std::move(data)); });
}

bool Armature::initWithData(std::shared_ptr<const ArmatureData> data) {
    if (!data || !Node::init()) return false;
    m_data = std::move(data);
    buildBones();
    // Measuring needs finished bones, so this has to follow buildBones().
    Rect bounds = m_data->hasBounds ? m_data->bounds : computeSetupBounds();
    // Moves the lower left corner of the bounds to the node's origin. Bounds starting at (-20, -5)
    // with size 40 x 60 give a shift of (20, 5), and the content then fills (0, 0) to (40, 60).
    m_boneOrigin = Vec2(-bounds.origin.x, -bounds.origin.y);
    setContentSize(bounds.size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Armature::buildBones() {
    for (size_t i = 0; i < m_data->bones.size(); ++i) {
        const BoneData& boneData = m_data->bones[i];
        Bone* bone = Bone::create(this, boneData, static_cast<int>(i));
        if (!bone) continue;
        bone->retain();
        for (const DisplayData& display : boneData.displays) {
            // Null displays are passed on as well, not filtered out, since displayIndex below
            // counts the entries of the data.
            bone->addDisplay(makeDisplay(*m_data, boneData, display), static_cast<int>(bone->getDisplayCount()));
        }
        bone->changeDisplayWithIndex(boneData.displayIndex);
        // Only a bone built earlier can be the parent, so parents stand before their children in
        // m_bones. An index that is negative or points further ahead leaves the bone without a
        // parent.
        if (boneData.parent >= 0 && static_cast<size_t>(boneData.parent) < m_bones.size()) {
            bone->attachTo(m_bones[static_cast<size_t>(boneData.parent)]);
        }
        m_bones.push_back(bone);
    }
    sortDrawOrder();
}

void Armature::sortDrawOrder() {
    m_drawOrder = m_bones;
    // Stable, so bones with equal z keep their order in m_bones. The z value is looked up by data
    // index because positions in m_bones shift once a bone is removed.
    std::stable_sort(m_drawOrder.begin(), m_drawOrder.end(), [this](const Bone* a, const Bone* b) {
        return m_data->bones[static_cast<size_t>(a->getDataIndex())].z < m_data->bones[static_cast<size_t>(b->getDataIndex())].z;
    });
}

Rect Armature::computeSetupBounds() const {
    updateBoneTransforms();
    // Starts inside out, so the first corner replaces all four values. If no bone shows anything,
    // minX stays above maxX and an empty rectangle is returned.
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (const Bone* bone : m_bones) {
        const Node* display = bone->getDisplayRenderNode();
        if (!display) continue;
        Rect box = display->getBoundingBox();
        // All four corners are needed: under a rotated bone any of them can become the outermost.
        const Vec2 corners[] = {{box.getMinX(), box.getMinY()}, {box.getMaxX(), box.getMinY()},
                                {box.getMinX(), box.getMaxY()}, {box.getMaxX(), box.getMaxY()}};
        for (const Vec2& corner : corners) {
            Vec2 p = bone->m_toArmatureBoneSpace.apply(corner);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    if (minX > maxX) return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Bone* Armature::getBone(const std::string& name) const {
    for (Bone* bone : m_bones) {
        if (bone->getName() == name) return bone;
    }
    return nullptr;
}

// Drops the bone together with everything below it, or by itself, in which case its children move
// up to its parent. A bone of another armature is ignored. The armature's reference is given up
// here, so the pointer stays valid afterwards only if the caller holds a reference.
void Armature::removeBone(Bone* bone, bool recursive) {
    if (!bone || bone->getArmature() != this) return;
    std::vector<Bone*> removed{bone};
    if (recursive) {
        // The list grows while walked: every removed bone's children follow it.
        for (size_t i = 0; i < removed.size(); ++i) {
            for (Bone* child : removed[i]->getChildBones()) removed.push_back(child);
        }
    } else {
        // A copy, because attaching a child elsewhere changes the list being walked.
        std::vector<Bone*> children = bone->getChildBones();
        for (Bone* child : children) child->attachTo(bone->getParentBone());
    }
    for (Bone* gone : removed) {
        m_bones.erase(std::remove(m_bones.begin(), m_bones.end(), gone), m_bones.end());
        m_drawOrder.erase(std::remove(m_drawOrder.begin(), m_drawOrder.end(), gone), m_drawOrder.end());
    }
    // Children first, so each detach leaves its parent's list consistent.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        (*it)->detachFromArmature();
        (*it)->release();
    }
}

void Armature::updateBoneTransforms() const {
    for (Bone* bone : m_bones) bone->updateTransform();
}

void Armature::update(float dt) { m_animation->update(dt); }

void Armature::onEnter() {
    Node::onEnter();
    // Asks for the per-frame update() that drives the animation.
    scheduleUpdate();
}

void Armature::draw(Renderer& renderer, const AffineTransform& transform) {
    updateBoneTransforms();
    // Applied from right to left: the shift into the content rectangle first, then the node's own
    // transform.
    AffineTransform base = transform * AffineTransform{1, 0, 0, 1, m_boneOrigin.x, m_boneOrigin.y};
    float armatureOpacity = getDisplayedOpacity();
    Color3B color = getDisplayedColor();
    for (Bone* bone : m_drawOrder) {
        if (!bone->isVisible()) continue;
        Node* display = bone->getDisplayRenderNode();
        if (!display) continue;
        // Both opacities run from 0 to 255, hence the division: 128 and 128 give 64.25, set as 64.
        // The limit keeps the cast below within a byte, and adding 0.5 there rounds to nearest.
        float opacity = std::clamp(bone->m_combinedOpacity * armatureOpacity / 255.0f, 0.0f, 255.0f);
        display->setOpacity(static_cast<uint8_t>(opacity + 0.5f));
        display->setColor(color);
        // The pictures are visited from here with the bone's transform, which is how they follow
        // the skeleton and the z order.
        display->visit(renderer, base * bone->m_toArmatureBoneSpace);
    }
}

}  // namespace engine
