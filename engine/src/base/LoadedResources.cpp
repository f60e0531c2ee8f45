/*
 * Empties the armature, sprite frame and texture caches, then drains the pool so that objects
 * waiting there are released too, and purges FileUtils last.
 */
#include "engine/base/LoadedResources.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

void releaseLoadedResources() {
    ArmatureDataManager::getInstance().clear();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    AutoreleasePool::getInstance().drain();
    FileUtils::getInstance().purge();
}

}  // namespace engine
