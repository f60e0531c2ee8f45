/*
 * Puts play into a known state for tests of the player's hand and feeds it touches. A test calls
 * runOn first, since the other non-static helpers work through the play pointer that it leaves
 * ready. Sprites then come from the game's own spawning and are adjusted afterwards, and strokes
 * go through the engine's dispatcher.
 */
#include "HandFixture.h"

#include <engine/armature/Armature.h>
#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>

#include "remote/StrokeMaker.h"

using namespace engine;

const Rect HandFixture::HAND_BOX(210, 420, 300, 300);

MainInterface* HandFixture::runOn(std::initializer_list<StageData*> stages) {
    if (stages.size() == 0) {
        useStages({plainStage(50)});
    } else {
        useStages(stages);
    }
    if (!startRun()) return nullptr;
    play->stage.spawnTimer = -1000.0f;
    return play;
}

GameSprite* HandFixture::orcAt(Vec2 at) {
    GameSprite* orc = spawnOrc();
    if (!orc) return nullptr;
    orc->setPosition(at);
    orc->setDropSpeed(-0.01f);
    return orc;
}

// Edits the running stage's own data, so the symbols and balloon count stay changed after the
// call; only the interval is raised again, to 99, once the orc is out.
GameSprite* HandFixture::fatOrcAt(Vec2 at, int count, const char* symbols) {
    StageData* data = play->stage.stageData;
    data->setFatOrcInterval(1);
    data->setFatOrcGestureSet(symbols);
    data->balloonCounts = {count};
    data->balloonCountOdds = {100};
    play->readStageLists();
    GameSprite* orc = orcAt(at);
    data->setFatOrcInterval(99);
    return orc;
}

// With 4 spawned so far the schedule becomes "5", the orc about to be made; the extra is taken as
// the last active sprite.
GameSprite* HandFixture::spawnWithExtra(std::vector<std::string> StageState::*schedule) {
    (play->stage.*schedule) = {std::to_string(play->stage.spawnedCount + 1)};
    play->createGameSprite(false);
    return play->activeSprites.at(play->activeSprites.size() - 1);
}

void HandFixture::drawStroke(const GestureRecognizer::Path& points) {
    if (points.empty()) return;
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.dispatchTouchBegan(0, points.front());
    // The last of several points is sent twice, as a move and as the lift.
    for (size_t i = 1; i < points.size(); ++i) events.dispatchTouchMoved(0, points[i]);
    events.dispatchTouchEnded(0, points.back());
    step();
}

GestureRecognizer::Path HandFixture::strokeOf(GestureRecognizer::GestureSymbolType symbol) {
    return strokemaker::makeStroke(symbol, HAND_BOX);
}

nlohmann::json HandFixture::state() const {
    nlohmann::json s = nlohmann::json::object();
    play->describeState(s);
    return s;
}
