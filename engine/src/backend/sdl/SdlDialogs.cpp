/*
 * Asks the player a yes/no question in a modal SDL message box attached to the game window when
 * there is one, and blocks until it is answered.
 */
#include "engine/backend/sdl/SdlDialogs.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlGLView.h"
#include "engine/base/Director.h"
#include "engine/platform/Log.h"

namespace engine {

bool askYesNo(const std::string& title, const std::string& question) {
    auto* view = dynamic_cast<SdlGLView*>(Director::getInstance()->getOpenGLView());
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = view ? view->getWindow() : nullptr;
    box.title = title.c_str();
    box.message = question.c_str();
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    // Only button id 1 counts as yes. Escape gives id 0, and a box that cannot be shown returns
    // false below.
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        log::error("WINDOW", "cannot ask \"%s\": %s", question.c_str(), SDL_GetError());
        return false;
    }
    return answer == 1;
}

}  // namespace engine
