#include "screens/GuideInterface.h"

GuideInterface* GuideInterface::create() { return engine::makeAutoreleased<GuideInterface>(); }

bool GuideInterface::init() { return Layer::init(); }
