#include "screens/Loading.h"

Loading* Loading::create() { return engine::makeAutoreleased<Loading>(); }

bool Loading::init() { return Layer::init(); }
