/*
 * Paints a symbol onto one bone of a flyer's animation and works out where that picture stands in
 * the world. changeSymbol remembers the bone's name, and symbolWorldBox looks the same bone up
 * again on each call, so the box follows the current pose. The armature has to be set before
 * painting, otherwise the symbol is recorded but no picture appears.
 */
#include "objects/NoneBalloonSprite.h"

#include <algorithm>
#include <cfloat>

#include <engine/armature/Armature.h>
#include <engine/armature/Bone.h>
#include <engine/platform/Log.h>
#include <engine/scene/Sprite.h>

#include "app/ResourcePaths.h"
#include "gesture/SymbolPictures.h"

using namespace engine;

namespace {
const char* const TAG = "OBJECTS";
constexpr int SYMBOL_DISPLAY = 1;
}  // namespace

NoneBalloonSprite* NoneBalloonSprite::create() { return makeAutoreleased<NoneBalloonSprite>(); }

void NoneBalloonSprite::changeSymbol(const std::string& boneName, GestureRecognizer::GestureSymbolType symbol) {
    // The symbol, the bone name and a helicopter's count change before the picture is looked up,
    // so they stand even when the bone or icon is missing.
    setSymbolType(symbol);
    symbolBone = boneName;
    if (getSpriteType() == Helicopter) setGoldSymbolChangeCount(getGoldSymbolChangeCount() + 1);

    Bone* bone = getArmature() ? getArmature()->getBone(boneName) : nullptr;
    const char* icon = GestureRecognizer::symbolIcon(symbol);
    Sprite* skin = icon ? Sprite::create(getFilePath(icon, SUFFIX_PNG)) : nullptr;
    if (!bone || !skin) {
        log::error(TAG, "cannot show symbol %d on bone \"%s\"", int(symbol), boneName.c_str());
        return;
    }
    bone->addDisplay(skin, SYMBOL_DISPLAY);
    bone->changeDisplayWithIndex(SYMBOL_DISPLAY, true);
}

Rect NoneBalloonSprite::symbolWorldBox() const {
    Armature* body = getArmature();
    Bone* bone = body && !symbolBone.empty() ? body->getBone(symbolBone) : nullptr;
    // While the bone shows a display other than the symbol's, its picture is not the symbol, and
    // the position fallback below applies.
    const Node* picture = bone && bone->getDisplayIndex() == SYMBOL_DISPLAY ? bone->getDisplayRenderNode() : nullptr;
    if (!picture) {
        const Vec2 at = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
        return Rect(at.x, at.y, 0.0f, 0.0f);
    }
    // The picture's box on its bone, through the bone's pose into the armature, then into the world.
    const Rect box = picture->getBoundingBox();
    const AffineTransform toArmature = bone->getNodeToArmatureTransform();
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    // All four corners are needed because the pose may rotate the box: a 100 x 100 box turned by
    // 45 degrees spans about 141 each way, while two opposite corners alone could give a width of
    // 0.
    for (const Vec2& corner : {Vec2(box.getMinX(), box.getMinY()), Vec2(box.getMaxX(), box.getMinY()),
                               Vec2(box.getMinX(), box.getMaxY()), Vec2(box.getMaxX(), box.getMaxY())}) {
        const Vec2 world = body->convertToWorldSpace(toArmature.apply(corner));
        minX = std::min(minX, world.x);
        minY = std::min(minY, world.y);
        maxX = std::max(maxX, world.x);
        maxY = std::max(maxY, world.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}
