/*
 * Builds airships through the engine's autorelease helper, since the constructor is protected.
 */
#include "objects/AirShip.h"

AirShip* AirShip::create() { return engine::makeAutoreleased<AirShip>(); }
