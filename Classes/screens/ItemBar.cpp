/*
 * Creates autoreleased row holders whose set-up is just the base node's.
 */
#include "screens/ItemBar.h"

ItemBar* ItemBar::create() { return engine::makeAutoreleased<ItemBar>(); }

bool ItemBar::init() { return Node::init(); }
