/*
 * Turns one object of the field into a JSON record, reading it without changing it. The position
 * goes through the parent into world space, and speeds are multiplied by the field's pace, so a
 * drop speed of 4 at pace 0.5 is reported as 2.
 */
#include "objects/ObjectDescription.h"

#include <nlohmann/json.hpp>

#include "objects/GameSprite.h"
#include "objects/NoneBalloonSprite.h"

nlohmann::json describeObject(const GameSprite* object) {
    const engine::Vec2 world =
        object->getParent() ? object->getParent()->convertToWorldSpace(object->getPosition()) : object->getPosition();
    nlohmann::json balloons = nlohmann::json::array();
    for (const Balloon* balloon : object->balloons) balloons.push_back(int(balloon->getSymbolType()));
    // Stays null for objects that hang from balloons, whose symbols are in the list above; the
    // cast succeeds for flyers only, and repainting can be true only for them.
    nlohmann::json symbol = nullptr;
    bool repainting = false;
    if (const auto* flyer = dynamic_cast<const NoneBalloonSprite*>(object)) {
        symbol = int(flyer->getSymbolType());
        repainting = flyer->isRepainting();
    }
    return {
        {"id", object->getSerialNumber()},
        {"kind", int(object->getSpriteType())},
        {"x", world.x},
        {"y", world.y},
        // As the object moves now: the time spell slows what is seen.
        {"dropSpeed", object->getDropSpeed() * object->fieldPace()},
        {"flySpeed", object->getFlySpeed() * object->fieldPace()},
        {"balloons", balloons},
        {"symbol", symbol},
        {"repainting", repainting},
        {"landed", object->landed},
        {"dropping", object->dropping},
    };
}
