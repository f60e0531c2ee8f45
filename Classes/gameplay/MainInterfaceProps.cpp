// The props of a run: the fire spirit, the shield and the black hole. Consuming and placing them, the
// fireball and the black hole's suction come with the props; the counts and the shield's contact (in
// the frame update) are here already.

#include <engine/scene/Label.h>

#include "app/GameController.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayUiLookup.h"

using playui::showNumber;

void MainInterface::initProp() {}

void MainInterface::fireSpiteMagic() {}

void MainInterface::adjustFireBallNormal(float) { unschedule("adjustFireBallNormal"); }

void MainInterface::adjustFireBallBomb(float) { unschedule("adjustFireBallBomb"); }

void MainInterface::suckInToBlackHole(GameSprite* orc) { orc->suckedIn = true; }

void MainInterface::adjustAnggle(float) {}

void MainInterface::updateProp() {
    const GameController* game = GameController::getInstance();
    showNumber(ui.propCountLabels[0], game->getFire());
    showNumber(ui.propCountLabels[1], game->getShield());
    showNumber(ui.propCountLabels[2], game->getBlackHole());
}

void MainInterface::updateProp(float) {
    updateProp();
    showNumber(ui.moneyLabel, GameController::getInstance()->getMoney());
}
