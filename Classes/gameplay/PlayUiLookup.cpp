/*
 * Wraps the layout lookups and digit labels so that a missing node or label turns into null, zero
 * or no action instead of a crash.
 */
#include "gameplay/PlayUiLookup.h"

#include <cstdlib>

#include <engine/platform/Log.h>
#include <engine/scene/Label.h>

#include "app/ResourcePaths.h"

namespace playui {

engine::Node* child(engine::Node* parent, const std::string& name) {
    // A null parent counts as a missing child, so lookups can be chained with each failure logged.
    engine::Node* found = parent ? parent->getChildByName(name) : nullptr;
    if (!found) {
        engine::log::error("PLAY", "missing node \"%s\" under \"%s\" in mainUI", name.c_str(),
                           parent ? parent->getName().c_str() : "(none)");
    }
    return found;
}

engine::Label* makeDigits(const char* image, int width, int height, const std::string& text) {
    // The strip's first cell stands for '0', and later cells follow in character code order.
    engine::Label* label = engine::Label::createWithCharMap(getFilePath(image, SUFFIX_PNG), width, height, '0');
    if (label) label->setString(text);
    return label;
}

int shownNumber(const engine::Label* label) { return label ? std::atoi(label->getString().c_str()) : 0; }

void showNumber(engine::Label* label, long number) {
    if (label) label->setString(std::to_string(number));
}

}  // namespace playui
