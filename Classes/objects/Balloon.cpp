/*
 * Finds a balloon's ball and slot from node names instead of stored fields.
 */
#include "objects/Balloon.h"

#include <cctype>

#include <engine/scene/Sprite.h>

Balloon* Balloon::create() { return engine::makeAutoreleased<Balloon>(); }

bool Balloon::init() { return Node::init(); }

engine::Sprite* Balloon::findBall() const { return getChildByName<engine::Sprite>("ball"); }

int Balloon::slotDigit() const {
    const std::string& name = getName();
    // Only the last character counts, so "Balloon12" gives 2; the cast keeps isdigit defined for
    // negative chars.
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return 0;
    return name.back() - '0';
}
