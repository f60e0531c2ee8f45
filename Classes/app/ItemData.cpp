/*
 * Makes blank shop records through the engine's autoreleasing factory, a friend because the
 * constructor is protected.
 */
#include "app/ItemData.h"

ItemData* ItemData::create() { return engine::makeAutoreleased<ItemData>(); }
