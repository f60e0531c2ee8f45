/*
 * Goes through the fixed animation name table and queues a file registration for each name the
 * armature manager lacks, so a repeated call adds nothing already registered.
 */
#include "gameplay/PlayAnimations.h"

#include <string>

#include <engine/armature/ArmatureDataManager.h>

#include "app/ResourcePaths.h"

void registerMissingAnimations() {
    engine::ArmatureDataManager& data = engine::ArmatureDataManager::getInstance();
    if (data.getPendingLoadCount() > 0) return;
    for (int i = 0; i < ANIMATION_COUNT; ++i) {
        const std::string name = ANIMATION_NAMES[size_t(i)];
        if (data.hasArmatureData(name)) continue;
        if (i < ANIMATION_GROUP_B_START) {
            // Names below the group B start pass only their animation file; later ones also pass a
            // picture and plist whose names end in 0.
            data.addArmatureFileInfo(getFilePath(name, SUFFIX_ANIMATION));
        } else {
            data.addArmatureFileInfo(getFilePath(name + "0", SUFFIX_PNG), getFilePath(name + "0", SUFFIX_PLIST),
                                     getFilePath(name, SUFFIX_ANIMATION));
        }
    }
}
