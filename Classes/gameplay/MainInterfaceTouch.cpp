// The player's finger on the play field. Stroke capture, the trail and the recognizer's verdict come with
// the player's hand; until then the field claims no touch, so the buttons of the UI work on their own.

#include "gameplay/MainInterface.h"

bool ableToTouch = false;

bool MainInterface::onTouchBegan(engine::Touch*, engine::Event*) { return false; }

void MainInterface::onTouchMoved(engine::Touch*, engine::Event*) {}

void MainInterface::onTouchEnded(engine::Touch*, engine::Event*) {}

void MainInterface::onTouchCancelled(engine::Touch*, engine::Event*) {}
