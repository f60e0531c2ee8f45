#include <engine/armature/ArmatureDataManager.h>
#include <engine/platform/FileUtils.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"

void GameController::setResourcePath() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string ui = UI_LAYOUT_ROOT;
    // Appended, never put first: the engine's own default location keeps first place.
    const std::string fixedPaths[] = {
        "res", "res/data", "res/background", ui, "res/balloon",
        ui + "/daojuxuanze", ui + "/fengmian", ui + "/ingame", ui + "/mofawu_jinbi", ui + "/mofawu_mofa",
        ui + "/shezhi", ui + "/warning", ui + "/youxishibai", ui + "/zhanjitongji",
        "res/font", "res/pic", "res/armature/huoqiu", "res/music", "res/music/button", "res/music/initialskill",
        "res/music/skill", "res/music/startcutdown", "res/propdialog", "res/other",
    };
    for (const std::string& path : fixedPaths) files.addSearchPath(path);

    // The fireball is available before any screen is shown; its folder is among the paths just added.
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(getFilePath("huoqiu", SUFFIX_ANIMATION));

    for (const char* name : ANIMATION_NAMES) files.addSearchPath(std::string("res/armature/") + name);
}
