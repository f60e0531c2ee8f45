#pragma once
// The play layer's state, grouped by concern. Every node pointer here observes a node that a parent
// owns (the layer, its UI tree, the princess, the airship); whoever removes such a node clears the
// pointer in the same step. The vectors of engine objects retain what they hold.

#include <memory>
#include <string>
#include <vector>

#include <engine/base/Ref.h>
#include <engine/math/Vec2.h>
#include <engine/scene/Label.h>
#include <engine/scene/ParticleSystem.h>
#include <engine/ui/Button.h>

#include "gameplay/ResultCounter.h"
#include "gesture/GeometricRecognizer.h"
#include "stroke/FingerTrail.h"
#include "stroke/StrokeCapture.h"

class AirShip;
class Balloon;
class GameSprite;
class StageData;

namespace engine {
class Armature;
class Label;
class Layer;
class LayerColor;
class MotionStreak;
class Node;
class ProgressTimer;
class Sprite;
namespace ui {
class ActionTimeline;
class Button;
class Widget;
}  // namespace ui
}  // namespace engine

/// The lists of a stage record, read once when the stage begins: every spawn copies the set it draws from.
struct StageLists {
    std::vector<int> refreshOdds;
    std::vector<std::string> thinOrcSymbols;  ///< also the magic bottle's and the bombs'
    std::vector<std::string> warlockSymbols;
    std::vector<std::string> fatOrcSymbols;
    std::vector<std::string> goldSymbols;     ///< the helicopter's
    std::vector<std::string> airshipSymbols;
};

/// Which stage runs and how far its wave, its schedules and its bomb rain have got.
struct StageState {
    StageData* stageData = nullptr;  ///< the controller's record of this stage (observed)
    /// The record the warlocks of this stage cast by, handed to each orc (observed): the one of the stage
    /// index the controller is told, which stays at the eighth from the eleventh stage on.
    StageData* warlockRecord = nullptr;
    int stageCounter = 0;            ///< stages started in this play-through
    int spawnedCount = 0;            ///< orcs spawned in this stage: the spawn sequence number
    int removedCount = 0;            ///< orcs finished in this stage; the quota ends the stage
    /// Time since the last spawn; the bomb timer in the bomb rain and the clock of the battle.
    float spawnTimer = 2.0f;
    float refreshIntervalBase = 0.0f;
    float refreshIntervalRandom = 0.0f;
    /// Spawn numbers (decimal texts) at which the extras appear; an entry goes when it is used.
    std::vector<std::string> magicBallSchedule;
    std::vector<std::string> helicopterSchedule;
    std::vector<std::string> magicBottleSchedule;
    StageLists lists;
    int bombBatchIndex = 0;
    int bombsInBatch = 0;
    /// One-second accumulator of the countdowns; the tick accumulator of the results counting.
    float countdownTimer = 0.0f;
};

/// The background of the period, its clouds, and the princess walking on the ground.
struct Scenery {
    engine::Sprite* baseSprite = nullptr;
    engine::Sprite* sceneSprite = nullptr;
    engine::Sprite* nextBaseSprite = nullptr;   ///< fades in as the stage goes on (none at night)
    engine::Sprite* nextSceneSprite = nullptr;
    engine::Sprite* dayClouds[2] = {};
    engine::Sprite* duskClouds[2] = {};
    engine::Vec2 cloudPosition;  ///< where the first dusk cloud stood at the last scroll step
    engine::Armature* princess = nullptr;
    float princessTimer = 0.0f;
    float princessMoveInterval = 6.0f;
};

/// The airship of the stage and its battle bar; all null outside the airship phases.
struct AirshipBattle {
    AirShip* airship = nullptr;
    int airshipSymbolCount = 0;  ///< windows drawn so far, 0 to 4
    engine::Armature* airshipTargetRing = nullptr;
    engine::Sprite* airshipBarBack = nullptr;
    engine::Sprite* airshipBarCap = nullptr;
    engine::Sprite* airshipBarMarker = nullptr;
    engine::Sprite* airshipBarTrack = nullptr;  ///< hidden; gives the bar's length
    engine::ProgressTimer* airshipProgress = nullptr;
};

/// The spells running and the spell earned from a magic bottle.
struct SpellEffects {
    bool slowActive = false;
    float slowTimeLeft = 10.0f;
    engine::Node* slowEffectNodes[2] = {};  ///< the clock and its dark overlay
    bool doubleCoinActive = false;
    float doubleCoinTimeLeft = 0.0f;
    engine::Node* doubleCoinEffectNodes[2] = {};
    int autoBurstCount = 0;  ///< orcs still to come that lose their balloons as they enter
    engine::Node* autoBurstEffectNode = nullptr;
    bool autoBurstEnded = false;
    int pendingSpell = 0;  ///< the spell a broken bottle gave (0: none)
    engine::Armature* spellIcon = nullptr;
    Balloon* fireTargetBalloon = nullptr;  ///< the balloon the fireball flies at (observed)
};

/// The props of the run: fire spirit, shield, black hole.
struct Props {
    engine::Armature* fireSpirit = nullptr;  ///< a child of the princess
    engine::Node* fireBall = nullptr;
    engine::Armature* shield = nullptr;      ///< the intact shield; null once it broke
    engine::Node* shieldHitAnimation = nullptr;  ///< the shield while its break plays
    engine::Armature* blackHole = nullptr;
    float fireSpitTimer = 0.0f;
    GameSprite* fireTarget = nullptr;  ///< the orc or bomb the fireball flies at (observed)
};

/// The kills of the run and the results panel's counting.
struct ResultState {
    int killsByKind[5] = {};        ///< thin orcs, fat orcs, warlocks, bombs, airships
    int doubleKillsByKind[5] = {};  ///< the same, made while the coin spell ran
    int runCoins = 0;
    int runScore = 0;
    int resultRow = 0;
    bool resultsCounting = false;
    int shownScore = 0;  ///< the number scoreLabel shows
    ResultCounter counter;
    bool resultsComputed = false;  ///< the run's totals are reckoned (once per run)
    bool resultsBanked = false;    ///< and written to the controller (once per run)
};

/// The player's finger: the stroke being drawn and its recognition. `capture` keeps the gate it is
/// made with (the process-wide ableToTouch) and fills strokePoints; `looks` holds the trail's picture
/// and the sparkles' settings, read once when the layer is made.
struct StrokeInput {
    explicit StrokeInput(bool& gate) : capture(gate, strokePoints) {}

    std::unique_ptr<GestureRecognizer::GeometricRecognizer> recognizer;
    GestureRecognizer::Path strokePoints;
    StrokeCapture capture;
    FingerTrail looks;
    engine::MotionStreak* strokeTrail = nullptr;           ///< the trail of the stroke being drawn or the last one
    engine::ParticleSystemQuad* touchParticles = nullptr;  ///< the sparkles under the finger during a touch
    bool strokeInputEnabled = false;
    int strokeHitCount = 0;
};

/// What the "mainUI" layout and the layer's own labels show.
struct PlayUi {
    engine::Node* root = nullptr;
    engine::ui::ActionTimeline* playUITimeline = nullptr;  ///< the steps' frame ranges
    engine::ui::ActionTimeline* princessTimeline = nullptr;  ///< "gongzhuku", looping
    engine::ui::ActionTimeline* bannerTimeline = nullptr;    ///< "wenzizhuan"
    engine::Node* propPanel = nullptr;
    engine::ui::Button* startButton = nullptr;
    engine::ui::Button* magicHouseButton = nullptr;
    engine::ui::Button* settingsButton = nullptr;
    engine::ui::Button* reliveButton = nullptr;
    engine::Node* reviveCountdownHolder = nullptr;
    engine::RefVector<engine::ui::Button> buyButtons;   ///< fire, shield, black hole
    engine::RefVector<engine::ui::Button> propButtons;  ///< the same three, the second list
    engine::Label* propCountLabels[3] = {};
    engine::Node* checkMarks[3] = {};
    engine::Label* moneyLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* reviveCountdownLabel = nullptr;
    engine::Label* startCountdownLabel = nullptr;
    engine::RefVector<engine::Label> statLabels;  ///< results rows: 0-4 kills, 5 score, 6 coins
    engine::Node* bannerStrips[2] = {};
    engine::Sprite* bannerTiao[2] = {};
    engine::Label* gestureTypeLabel = nullptr;      ///< diagnostic slots; play shows neither
    engine::Label* recognizeResultLabel = nullptr;
};

/// The in-game menus: the in-play bar, the settings panel with its shade, the shop.
struct Menus {
    engine::ui::Widget* mainGamePanel = nullptr;
    engine::ui::Widget* settingsPanel = nullptr;
    engine::LayerColor* pauseShade = nullptr;
    engine::Layer* shop = nullptr;            ///< the shop's content while the magic house is open
    engine::Node* shopContainer = nullptr;    ///< carries the shop and slides; swallows every touch
    bool stepEnded = false;  ///< the UI animation step now in animationStep has played its frames
    /// What the open leave question holds, and what comes back when it goes.
    struct QuestionHold {
        bool field = false;   ///< live play stands still: the phase, strokes, the field and the layout
        bool timers = false;  ///< the layer's timers wait (they were running when it opened)
        int phaseBeforePause = 0;         ///< MainInterface::phaseBeforePause when it opened
        bool strokeInputEnabled = false;  ///< whether strokes were taken when it opened
    } questionHold;
};
