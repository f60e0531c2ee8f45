// The airship at the end of an airship stage: it flies in, drops batches of bombs, opens four windows
// for a limited time, and flies away; then the next stage begins.

#include <memory>
#include <string>

#include <engine/action/Actions.h>
#include <engine/armature/Armature.h>
#include <engine/armature/ArmatureAnimation.h>
#include <engine/armature/Bone.h>
#include <engine/platform/Log.h>
#include <engine/scene/ProgressTimer.h>
#include <engine/scene/Sprite.h>
#include <engine/ui/Button.h>

#include "app/GameController.h"
#include "app/ResourcePaths.h"
#include "gameplay/MainInterface.h"
#include "gameplay/PlayLooks.h"
#include "gameplay/PlayRules.h"
#include "gesture/SymbolPictures.h"
#include "objects/GestureSets.h"
#include "objects/PlayField.h"

using namespace engine;

namespace {

const char* const TAG = "PLAY";
constexpr int WINDOWS = 4;
constexpr float BAR_RAISE = 62.0f;     ///< the battle bar hangs this far above the airship's centre
constexpr float BAR_CAP_LEFT = -97.0f;
constexpr float BAR_MARKER_LEFT = -90.0f;
constexpr float LEAVING_TIME = 5.0f;
// These are positions in the airship's armature, passed to playWithIndex, so they hold only as
// long as the movements keep their order in the animation data.
constexpr int MOVEMENT_LEAVE = 2;
constexpr int MOVEMENT_OPEN_WINDOWS = 3;
constexpr int MOVEMENT_WINDOWS_OPEN = 5;

// Gives back null when the picture cannot be loaded, which is why the bar's pieces are moved and
// shown through helpers that accept null. The layer owns the piece; the battle state keeps only a
// plain pointer that has to be cleared when the piece is removed.
Sprite* addBarPiece(Layer* layer, const char* picture) {
    Sprite* piece = Sprite::create(getFilePath(picture, SUFFIX_PNG));
    if (piece) layer->addChild(piece, playlooks::EFFECT_Z);
    return piece;
}

void placeIfThere(Node* node, const Vec2& at) {
    if (node) node->setPosition(at);
}

void showIfThere(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

void MainInterface::stepAirshipArriving() {
    targetableOrcs.clear();
    // Once battle.airship is set the rest is skipped, so the player's spells are ended only ahead
    // of the airship's creation and not on later steps.
    if (battle.airship) return;
    // What the player earned for the wave does not carry into the battle: a pending spell becomes the
    // star, the timed spells end.
    if (effects.spellIcon) {
        effects.pendingSpell = GestureRecognizer::Star;
        effects.spellIcon->getAnimation()->playWithIndex(1);
    }
    if (effects.autoBurstCount != 0) {
        effects.autoBurstCount = 0;
        if (effects.autoBurstEffectNode) effects.autoBurstEffectNode->removeFromParent();
        effects.autoBurstEffectNode = nullptr;
    }
    if (effects.slowEffectNodes[0] && effects.slowEffectNodes[1]) endSlowSpell();
    if (effects.doubleCoinEffectNodes[0] && effects.doubleCoinEffectNodes[1]) {
        removeEffectNodes(effects.doubleCoinEffectNodes);
        effects.doubleCoinActive = false;
    }
    createAirship();
}

// Two counters drive the rain: bombsInBatch fills up to the batch size, then bombBatchIndex moves
// on once the field is empty. When the index reaches the number of batches, the last part opens
// the windows and hands over to stepAirshipBattle.
void MainInterface::stepBombRain(float dt) {
    StageData* data = stage.stageData;
    if (!data || !battle.airship) return;
    if (stage.bombBatchIndex < data->getBombBatchNumber()) {
        if (stage.bombsInBatch < data->getBombNumberPerBatch()) {
            // The step that reaches the interval only adds time; the bomb falls on the following
            // one. With an interval of 1.0 and steps of 0.5, two calls bring the timer from 0 to
            // 1.0 and the third drops the bomb.
            if (stage.spawnTimer < data->getBombInterval()) {
                stage.spawnTimer += dt;
            } else {
                // This branch leaves spawnTimer and bombsInBatch as they are; unless both change
                // along with the new bomb, one would fall on every step and the batch would never
                // fill.
                createBomb();
            }
        } else if (activeSprites.empty()) {
            // The next batch waits until the player has dealt with this one.
            ++stage.bombBatchIndex;
            stage.bombsInBatch = 0;
        }
        return;
    }
    // Matters for a stage with no batches, which skips the block above: sprites still on the field
    // hold back the battle.
    if (!activeSprites.empty()) return;

    // Changed before the windows are set up, so the symbols are drawn and added once per battle.
    playPhase = PHASE_AIRSHIP_BATTLE;
    // The battle clock starts from zero, also on a stage without bombs, where the wave's spawn timer
    // would otherwise cut the battle short.
    stage.spawnTimer = 0.0f;
    AirShip* ship = battle.airship;
    Armature* body = ship->getArmature();
    if (body) body->getAnimation()->playWithIndex(MOVEMENT_OPEN_WINDOWS);
    for (int window = 1; window <= WINDOWS; ++window) {
        GestureRecognizer::GestureSymbolType symbol = GestureRecognizer::HorizontalLine;
        if (!drawSymbolFrom(ship->gestureSet, symbol)) log::error(TAG, "the airship's gesture set ran out; window %d shows 0", window);
        // Added even when the bone or the picture is missing, so the four entries stay in window
        // order whatever could be shown.
        ship->symbols.push_back(int(symbol));
        Bone* bone = body ? body->getBone(playrules::airshipWindowBone(window)) : nullptr;
        const char* icon = GestureRecognizer::symbolIcon(symbol);
        Sprite* picture = icon ? Sprite::create(getFilePath(icon, SUFFIX_PNG)) : nullptr;
        if (bone && picture) {
            // Adding the picture in slot 1 does not show it; the bone has to be switched to that
            // slot as well.
            bone->addDisplay(picture, 1);
            bone->changeDisplayWithIndex(1, true);
        }
    }
    if (body) {
        // The call-back goes by the movement's name while the play calls go by index. If the
        // movement were renamed in the animation data, the open pose would never start and the
        // windows would keep their scale.
        body->getAnimation()->setMovementEventCallFunc([](Armature* armature, MovementEventType type, const std::string& name) {
            if (!playfield::movementEnded(type) || name != "开窗") return;
            armature->getAnimation()->playWithIndex(MOVEMENT_WINDOWS_OPEN);
            for (int window = 1; window <= WINDOWS; ++window) {
                if (Bone* bone = armature->getBone(playrules::airshipWindowBone(window))) bone->setScale(0.8f);
            }
        });
    }
}

void MainInterface::stepAirshipBattle(float dt) {
    StageData* data = stage.stageData;
    AirShip* ship = battle.airship;
    if (!data || !ship) return;
    if (!battle.airshipBarBack) {
        battle.airshipBarBack = addBarPiece(this, "FT-jindutiao");
        // Stays hidden: it is there for its width, which sets how far the marker travels. The
        // visible fill is the progress timer made from the same picture.
        battle.airshipBarTrack = addBarPiece(this, "FT-jindutiao11");
        if (battle.airshipBarTrack) battle.airshipBarTrack->setVisible(false);
        if (Sprite* fill = Sprite::create(getFilePath("FT-jindutiao11", SUFFIX_PNG))) {
            battle.airshipProgress = ProgressTimer::create(fill);
            battle.airshipProgress->setType(ProgressTimer::Type::BAR);
            // Midpoint and change rate together make the bar grow from its left edge, in width
            // only.
            battle.airshipProgress->setMidpoint(Vec2(0, 0));
            battle.airshipProgress->setBarChangeRate(Vec2(1, 0));
            addChild(battle.airshipProgress, playlooks::EFFECT_Z);
        }
        battle.airshipBarCap = addBarPiece(this, "FT-jindutiao22");
        battle.airshipBarMarker = addBarPiece(this, "FT-jindutiao33");
        placeIfThere(battle.airshipBarBack, ship->getPosition() + Vec2(0, BAR_RAISE));
    }

    const float duration = static_cast<float>(data->getAirshipAttackableDuration());
    // Also guards the division below: the timer starts at zero, so a duration of zero never gets
    // in here and the battle ends on its first step.
    if (stage.spawnTimer < duration) {
        stage.spawnTimer += dt;
        showIfThere(battle.airshipBarBack, true);
        showIfThere(battle.airshipBarCap, true);
        showIfThere(battle.airshipBarMarker, true);
        const float share = stage.spawnTimer / duration;
        const Vec2 at = ship->getPosition();
        if (battle.airshipProgress) {
            battle.airshipProgress->setPercentage(share * 100.0f);
            battle.airshipProgress->setPosition(at + Vec2(0, BAR_RAISE));
        }
        placeIfThere(battle.airshipBarBack, at + Vec2(0, BAR_RAISE));
        placeIfThere(battle.airshipBarCap, at + Vec2(BAR_CAP_LEFT, BAR_RAISE));
        const float trackWidth = battle.airshipBarTrack ? battle.airshipBarTrack->getContentSize().width : 0.0f;
        // The marker starts at the left end and moves by the elapsed share of the track. With a
        // track 180 wide and half the time gone, it stands at -90 + 90, the airship's centre.
        placeIfThere(battle.airshipBarMarker, Vec2(at.x + BAR_MARKER_LEFT + share * trackWidth, at.y + BAR_RAISE));
        if (!battle.airshipTargetRing) {
            battle.airshipTargetRing = Armature::create("hongquanzhuan");
            battle.airshipTargetRing->getAnimation()->playWithIndex(0);
            ship->addChild(battle.airshipTargetRing, playlooks::ON_OBJECT_Z);
        }
        // The ring marks the next window to draw; after the fourth it stays where it was.
        if (battle.airshipSymbolCount <= 3 && ship->getArmature()) {
            // The count starts at 0 and the windows at 1: with no symbols drawn the ring goes to
            // window 1, with three to window 4. The ring is the ship's child, so the bone's world
            // position has to be turned into the ship's coordinates.
            if (Bone* bone = ship->getArmature()->getBone(playrules::airshipWindowBone(battle.airshipSymbolCount + 1)))
                battle.airshipTargetRing->setPosition(ship->convertToNodeSpace(bone->getWorldPosition()));
        }
        return;
    }

    // Time is up: the battle always lasts its full time, however many windows were drawn.
    for (int w = 0; w < battle.airshipSymbolCount; ++w) ship->removeChildByName("trueSymbol" + std::to_string(w));
    if (battle.airshipTargetRing) battle.airshipTargetRing->removeFromParent();
    battle.airshipTargetRing = nullptr;
    // Reset only after the loop above, which needs it to rebuild the names: a count of 2 removes
    // trueSymbol0 and trueSymbol1.
    battle.airshipSymbolCount = 0;
    playPhase = PHASE_AIRSHIP_LEAVING;
    Armature* body = ship->getArmature();
    // Without an armature no movement can end, so the call-back below would never run and the
    // stage would stay in the leaving phase.
    if (!body) {
        onAirshipGone();
        return;
    }
    // Shared, so that the flag can be changed from inside the lambda and stays the same one if the
    // call-back is copied.
    auto flown = std::make_shared<bool>(false);
    // Takes the place of the call-back that opened the windows, and is set before the movement
    // starts. The end of that movement starts the flight, and the end of the flight calls
    // onAirshipGone.
    body->getAnimation()->setMovementEventCallFunc([this, ship, flown](Armature*, MovementEventType type, const std::string&) {
        if (!playfield::movementEnded(type) || *flown) return;
        *flown = true;  // it flies off once, whatever it plays afterwards
        ship->runAction(Sequence::create(
            Spawn::create(RotateTo::create(LEAVING_TIME, -45.0f), MoveTo::create(LEAVING_TIME, Vec2(-330, 360))),
            CallFunc::create([this] { onAirshipGone(); })));
    });
    body->getAnimation()->playWithIndex(MOVEMENT_LEAVE);
}

// Can be repeated without harm while the airship flies off: the icon's pointer is cleared after
// removal and the bar is hidden only while it still shows. The bar's pieces themselves are removed
// in onAirshipGone.
void MainInterface::stepAirshipLeaving() {
    if (effects.spellIcon) effects.spellIcon->removeFromParent();
    effects.spellIcon = nullptr;
    if (battle.airshipBarBack && battle.airshipBarBack->isVisible()) {
        showIfThere(battle.airshipBarBack, false);
        showIfThere(battle.airshipBarCap, false);
        showIfThere(battle.airshipBarMarker, false);
        if (battle.airshipProgress) battle.airshipProgress->setPercentage(0.0f);
    }
    targetableOrcs.clear();
    props.fireSpitTimer = 0.0f;
    props.fireTarget = nullptr;
    effects.fireTargetBalloon = nullptr;
}

void MainInterface::onAirshipGone() {
    countKill(Airship);
    ++GameController::getInstance()->runStatistics.stagesCleared;
    playPhase = PHASE_SPAWNING;
    initStageData();
    // The pointers must go back to null as well, since stepAirshipBattle builds a new bar only
    // when airshipBarBack is null.
    for (Sprite** piece : {&battle.airshipBarBack, &battle.airshipBarTrack, &battle.airshipBarCap, &battle.airshipBarMarker}) {
        if (*piece) (*piece)->removeFromParent();
        *piece = nullptr;
    }
    if (battle.airshipProgress) battle.airshipProgress->removeFromParent();
    battle.airshipProgress = nullptr;
    // The airship goes last: this may run inside its own action, which keeps it alive until it returns.
    AirShip* ship = battle.airship;
    // Cleared so that stepAirshipArriving can create the next stage's airship. The ring is the
    // ship's child and goes with it, so only its pointer needs clearing.
    battle.airship = nullptr;
    battle.airshipTargetRing = nullptr;
    if (ship) ship->removeFromParent();

    // The phase is already PHASE_SPAWNING, so the frame step is stopped here to keep the new wave
    // from starting behind the stage-clear animation.
    unscheduleUpdate();
    animationStep = STEP_STAGE_CLEAR;
    playAnimation(STEP_STAGE_CLEAR);
    if (ui.settingsButton) ui.settingsButton->setTouchEnabled(false);  // until play resumes
}
