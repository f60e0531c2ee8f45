#include "screens/CGInterface.h"

CGInterface* CGInterface::create() { return engine::makeAutoreleased<CGInterface>(); }

bool CGInterface::init() { return Layer::init(); }
