#pragma once
// GameLanguage: the language the game speaks, chosen at launch and changed from the settings panel.
//
// At launch (GameController::init, after the settings are read) the language is chosen as
// LanguageChoice says: a language forced for the run (`--lang`, a test), else the player's saved
// choice, else the system's locale that the host fed in (setSystemLocale), else English.
//
// Applying a language changes everything that shows words at once: the catalogue (GameTexts), the
// folder of pictures with words ("lang/zh" under the resource root stands in for the English
// pictures; TextureCache::switchLocalizedFolder swaps the textures already shown), the texts of
// layouts loaded later (LayoutReader's lookup), and every keyed text of the running scene.

#include <functional>
#include <optional>

#include "text/LanguageChoice.h"

namespace text {

/// A language for this run only, over the saved choice and the system's (nothing: choose as usual).
void setForcedLanguage(std::optional<Language> language);

/// Chooses the language at launch and applies it. Reads the saved choice from the settings database,
/// which must be open (GameController::loadSettings).
void startLanguage();

/// The player's choice in the settings panel: applied at once and saved with the settings.
void choosePlayerLanguage(Language language);

/// Applies a language without saving it (startLanguage and choosePlayerLanguage use it).
void applyLanguage(Language language);

/// Hears the player's saved choice: at launch (nothing when there is none) and at every choice in the
/// settings panel. A host whose own start-up cannot read the settings database keeps a note of it
/// there (the browser page's loading screen); the database stays the truth. Empty: nobody hears.
using PlayerLanguageListener = std::function<void(std::optional<Language> saved)>;
void setPlayerLanguageListener(PlayerLanguageListener listener);

/// Forgets the forced language and the catalogue (tests that launch the game again in one process).
void resetLanguage();

}  // namespace text
