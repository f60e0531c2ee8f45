#include "screens/Cover.h"

Cover* Cover::create() { return engine::makeAutoreleased<Cover>(); }

bool Cover::init() { return Layer::init(); }
