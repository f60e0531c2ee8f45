/*
 * Applies the launch options to process-wide settings: the controller's table folder and the
 * forced language. prepareGameLaunch has to run before the game reads either, finishGameLaunch
 * once the controller exists, and resetGameLaunch clears both settings between launches.
 */
#include "remote/GameLaunch.h"

#include <filesystem>

#include "app/DataCheck.h"
#include "app/GameController.h"
#include "text/GameLanguage.h"

bool prepareGameLaunch(const GameLaunchOptions& options, std::string& error) {
    // Both settings are cleared first, so that an earlier launch in the same process cannot leak
    // into one that leaves these options empty.
    GameController::dataDirectory.clear();
    text::setForcedLanguage(std::nullopt);
    if (!options.lang.empty()) {
        const std::optional<text::Language> language = text::parseLanguageCode(options.lang);
        if (!language) {
            error = "--lang takes en or zh, not '" + options.lang + "'";
            return false;
        }
        text::setForcedLanguage(language);
    }
    if (options.dataDir.empty()) return true;
    if (!checkDataFolder(options.dataDir, error)) return false;
    // Absolute, so that the folder checked is the folder read whatever the working directory does.
    std::error_code failed;
    GameController::dataDirectory = std::filesystem::absolute(options.dataDir, failed).string();
    return true;
}

void finishGameLaunch(const GameLaunchOptions& options) {
    if (!options.startInPlay) return;
    // Without a controller the request is dropped silently.
    if (GameController* game = GameController::controller) game->switchGameStatus(STATUS_PLAYING);
}

void resetGameLaunch() {
    GameController::dataDirectory.clear();
    text::resetLanguage();
}
