/*
 * Keeps the two language buttons in step with the language GameTexts reports. Wiring gives each
 * button a click listener and sets the first look; a press changes the language and then sets both
 * buttons again. No choice is remembered here, since every refresh reads it from GameTexts.
 */
#include "text/LanguageSwitch.h"

#include <engine/scene/Node.h>
#include <engine/ui/Button.h>

#include "text/GameLanguage.h"
#include "text/GameTexts.h"

namespace text {

namespace {

struct SwitchButton {
    const char* name;
    Language language;
};
constexpr SwitchButton BUTTONS[] = {{"yuyan_en", Language::ENGLISH}, {"yuyan_zh", Language::CHINESE}};

}  // namespace

void showChosenLanguage(engine::Node* board) {
    if (!board) return;
    const Language now = GameTexts::getInstance().getLanguage();
    for (const SwitchButton& entry : BUTTONS) {
        auto* button = dynamic_cast<engine::ui::Button*>(board->getChildByName(entry.name));
        if (!button) continue;
        // With English current, "yuyan_en" gets false and "yuyan_zh" true for all three states.
        const bool offered = entry.language != now;
        button->setEnabled(offered);
        button->setBright(offered);
        button->setTouchEnabled(offered);
    }
}

void wireLanguageSwitch(engine::Node* board, std::function<void()> onPress) {
    if (!board) return;
    for (const SwitchButton& entry : BUTTONS) {
        auto* button = dynamic_cast<engine::ui::Button*>(board->getChildByName(entry.name));
        if (!button) continue;
        const Language language = entry.language;
        // The board outlives its buttons' listeners; it is only observed here.
        button->addClickEventListener([board, language, onPress](engine::Ref*) {
            if (onPress) onPress();
            // The language must change before the refresh, which reads it back from GameTexts.
            choosePlayerLanguage(language);
            showChosenLanguage(board);
        });
    }
    showChosenLanguage(board);
}

}  // namespace text
