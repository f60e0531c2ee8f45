/*
 * Makes zero-filled stage records through the engine's autoreleasing factory, a friend because the
 * constructor is protected.
 */
#include "app/StageData.h"

StageData* StageData::create() { return engine::makeAutoreleased<StageData>(); }
