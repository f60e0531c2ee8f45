/*
 * Paints a gesture symbol onto a bone of a flyer's animation; the symbol is stored before the bone
 * and the picture are looked up, so it changes even when nothing can be shown.
 */
#include "objects/NoneBalloonSprite.h"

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
    setSymbolType(symbol);
    // Counted ahead of the lookup below, so a helicopter's failed repaint counts too.
    if (getSpriteType() == Helicopter) setGoldSymbolChangeCount(getGoldSymbolChangeCount() + 1);

    Bone* bone = getArmature() ? getArmature()->getBone(boneName) : nullptr;
    const char* icon = GestureRecognizer::symbolIcon(symbol);
    Sprite* skin = icon ? Sprite::create(getFilePath(icon, SUFFIX_PNG)) : nullptr;
    if (!bone || !skin) {
        log::error(TAG, "cannot show symbol %d on bone \"%s\"", int(symbol), boneName.c_str());
        return;
    }
    // The display has to exist at this index before the bone can be switched to it.
    bone->addDisplay(skin, SYMBOL_DISPLAY);
    bone->changeDisplayWithIndex(SYMBOL_DISPLAY, true);
}
