#pragma once
// MainInterface: the play layer. One long-lived layer runs a whole play-through, stage after stage, from
// the prop panel to the results, until the player goes back to the title. It owns every object of the
// play-through: the falling objects (children of the layer, retained by activeSprites), the background,
// the "mainUI" layout with its timelines, and the recognizer.
//
// The definition is split by concern, in the order of the sections below: set-up (MainInterface.cpp),
// UI (MainInterfaceUI.cpp), spawning (MainInterfaceSpawn.cpp), the frame update
// (MainInterfaceUpdate.cpp), the airship (MainInterfaceAirship.cpp), the UI animation steps
// (MainInterfaceSteps.cpp), score and results (MainInterfaceResults.cpp), touch
// (MainInterfaceTouch.cpp), what a recognized symbol hits (MainInterfaceSymbols.cpp), spells
// (MainInterfaceSpells.cpp), props (MainInterfaceProps.cpp), menus and keys (MainInterfaceMenus.cpp),
// pause and resume (MainInterfacePause.cpp) and the remote-control state (MainInterfaceState.cpp). The
// arithmetic lives apart from nodes in PlayRules, SpellRules, PropRules, MenuRules and ResultCounter;
// the finger's strokes are taken by the stroke capture below it (stroke/StrokeCapture.h).
//
// Everything runs on the main thread. The frame update and the timers are scheduled by the UI
// animation steps, not by init.

#include <functional>
#include <string>

#include <engine/base/Ref.h>
#include <engine/scene/Scene.h>
#include <engine/ui/Widget.h>

#include "app/ItemData.h"
#include "app/LeaveQuestionListener.h"
#include "app/PlayPhase.h"
#include "app/StageData.h"
#include "app/StateSource.h"
#include "gameplay/PlayState.h"
#include "gesture/GestureSymbolType.h"
#include "objects/AirShip.h"
#include "objects/GameSprite.h"
#include "objects/NoneBalloonSprite.h"
#include "objects/PlayFieldHost.h"

/// The process-wide one-touch gate of the play field: a stroke may begin only while it is open, and
/// beginning one closes it. Shared by every play layer of the process.
extern bool ableToTouch;

class MainInterface : public engine::Layer, public StateSource, public PlayFieldHost, public LeaveQuestionListener {
public:
    /// The steps of the play layer's UI animation: each plays a frame range of the "mainUI" timeline.
    enum AnimationStep : int {
        STEP_READY = 0,
        STEP_START = 1,
        STEP_STAGE_CLEAR = 2,
        STEP_NEXT_STAGE = 3,
        STEP_COUNTDOWN = 4,
        STEP_PLAY = 5,
        STEP_DEFEAT = 6,
        STEP_RESULT = 7,
        STEP_SETTINGS_OPEN = 8,
        STEP_SETTINGS_CLOSE = 9,
        STEP_REVIVED = 10,
        STEP_PROP_SETTINGS_OPEN = 11,   ///< the settings open over the prop panel
        STEP_PROP_SETTINGS_CLOSE = 12,  ///< and close again, the prop panel staying
    };
    /// How an orc leaves its balloons.
    enum DropType : int {
        DROP_POPPED = 0,           ///< its last balloon burst: it starts to fall, then falls
        DROP_BURST_ON_ENTRY = 1,   ///< its balloons burst as it entered: it falls at once
        DROP_STRUCK = 2,           ///< the shield or lightning struck it: it shakes, then falls
    };

    // --- set-up (MainInterface.cpp) ---------------------------------------------------------------
    /// A scene holding a new play layer, which registers itself as the controller's current layer.
    static engine::Scene* createScene();
    static MainInterface* create();
    bool init() override;
    /// Starts the next stage: its record, schedules, refresh interval and background.
    void initStageData();
    /// Resets the play-through to its start (the restart path; initStageData follows).
    void clearStageData();
    /// Reads the lists of the stage's record (odds and symbol sets) into stage.lists; initStageData does
    /// it once a stage, and whoever edits the record during a stage calls it again.
    void readStageLists();

    // --- UI (MainInterfaceUI.cpp) ------------------------------------------------------------------
    void initStageUI();

    // --- spawning (MainInterfaceSpawn.cpp) ---------------------------------------------------------
    /// The next orc of the stage and the extras scheduled for its spawn number.
    void createGameSprite(bool blackHoleMode);
    /// Hangs a carrier's balloons and gives it its drop speed.
    void createBalloon(GameSprite* sprite);
    /// Draws a symbol from the flyer's set and paints it on `boneName`.
    void createSpriteSymbol(NoneBalloonSprite* sprite, const std::string& boneName);
    /// After one balloon of several burst: renumber and re-hang the others, set the new drop speed.
    void arrangeBalloon(GameSprite* sprite, const std::string& poppedBalloonName);
    void createAirship();
    void createBomb();

    // --- frame update (MainInterfaceUpdate.cpp) ----------------------------------------------------
    /// The frame step of live play; scheduled by the UI animation steps.
    void update(float dt) override;
    /// Orders the falling objects by height, higher ones first in the child order.
    void sortGameSprite();
    void orcDrop(GameSprite* sprite, DropType type);
    void bombExplode(NoneBalloonSprite* bomb);
    void bgScroll(float dt);
    void princessMove();
    /// The start and revive countdowns, once a second.
    void timer(float dt);
    void inComingScrolls(float dt);

    // --- airship (MainInterfaceAirship.cpp) --------------------------------------------------------
    void stepAirshipArriving();
    void stepBombRain(float dt);
    void stepAirshipBattle(float dt);
    void stepAirshipLeaving();
    /// The airship has flown away: count it, start the next stage and its transition.
    void onAirshipGone();

    // --- UI animation steps (MainInterfaceSteps.cpp) -----------------------------------------------
    void playAnimation(AnimationStep step);
    void switchAnimation(AnimationStep step);
    /// The end of a step's frames.
    void onFrameFinishedCallF();

    // --- score, defeat and revive (MainInterfaceResults.cpp) ---------------------------------------
    void pupLoseLayer();
    void onReliveCallF(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void relive();
    void onSkipToResult(engine::Ref* sender);
    void scoreAddSE(float dt);
    /// Leaves for the title at once; a run under way is abandoned without banking.
    void onReturnCover(engine::Ref* sender);
    /// Reckons the run's coins and score from its kills (once per run).
    void computeResults();
    /// Writes the run's coins and best score to the controller (once per run).
    void bankResults();
    /// The results panel is closed: bank if still counting, then back to the prop panel.
    void closeResults();

    // --- touch (MainInterfaceTouch.cpp) ------------------------------------------------------------
    /// A finger comes down: accepted only through the open gate, which it closes; shows the sparkles and,
    /// while strokes are taken, starts a trail and an empty stroke.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// The finger moves: the sparkles and the trail follow it and the stroke gains a point every 2 units.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// The finger lifts: the gate opens, the sparkles go, and a stroke of two points or more is
    /// recognized; a good one fades in colour and its symbol is applied, a weak one fades in red.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// The system took the finger: the gate opens and the stroke, its sparkles and its trail are
    /// dropped; half a stroke is never recognized.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // --- what a symbol hits (MainInterfaceSymbols.cpp) -------------------------------------------------
    /// The end of a recognized stroke: in the battle it marks the airship's next window; in the wave and
    /// the bomb rain it bursts every balloon showing `symbol`, hits the flyers and bombs showing it,
    /// casts the pending spell and shows the combo. Other phases ignore it.
    void applySymbol(GestureRecognizer::GestureSymbolType symbol);

    // --- spells (MainInterfaceSpells.cpp) ----------------------------------------------------------
    /// Bursts one balloon: off its carrier at once, or (rope mode) swinging out by `offsetX` first.
    void balloonCrack(Balloon* balloon, bool ropeMode, float offsetX);
    /// Casts one of the seven spells (Spiral to Beta); any other symbol does nothing.
    void conjure(GestureRecognizer::GestureSymbolType spell);

    // --- props (MainInterfaceProps.cpp) ------------------------------------------------------------
    /// Takes one of each prop the player owns for this run (saved at once) and places it, hidden until
    /// play begins: the fire spirit on the princess, the shield low on the field, the black hole.
    void initProp();
    /// The fire spirit spits a fireball at a random target's balloon, or at a bomb.
    void fireSpiteMagic();
    /// The fireball's steering, each frame, at a balloon or at a bomb.
    void adjustFireBallNormal(float dt);
    void adjustFireBallBomb(float dt);
    /// The black hole starts to pull `orc` in: its balloons burst and it spirals into the hole.
    void suckInToBlackHole(GameSprite* orc);
    /// Turns every orc being pulled in toward the hole, each frame while it is open.
    void adjustAnggle(float dt);
    /// The prop counts (and their check marks) as the controller holds them; with dt also the coins.
    void updateProp();
    void updateProp(float dt);

    // --- menus and keys (MainInterfaceMenus.cpp) ---------------------------------------------------
    void startGameCallF(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void magicHouseCallF(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onPressBuyBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void configCallF(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onCloseCallF(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    /// The settings panel's return button: from the prop panel it leaves for the title; during a run it
    /// asks first with the tips dialog, whose confirm abandons the run and whose close keeps playing.
    void onReturnCallF(engine::Ref* sender);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    /// What the magic house shows inside its sliding container: the shop, whose back button ends in
    /// finishClosingMagicHouse.
    engine::Layer* createShopLayer();
    /// The back key in the shop: the container slides out in 0.8 s, then finishClosingMagicHouse.
    void closeMagicHouse();
    /// The shop has slid out (by the back key or the shop's own back button): the coins and the prop
    /// panel are shown again, step 0 plays, and the container with the shop goes. Nothing when no
    /// magic house is open.
    void finishClosingMagicHouse();
    /// The settings over the prop panel (both sliders and the return button); nothing is paused, since
    /// nothing moves there.
    void openPropSettings();
    void closePropSettings();
    /// Shows the settings button enabled where it acts now and disabled elsewhere (menurules).
    void refreshSettingsButton();

    // --- pause and resume (MainInterfacePause.cpp) -------------------------------------------------
    /// Play stops under the settings panel: the frame step, the layer's timers, and every object,
    /// action and animation of the field, the props and the princess included.
    void pausePlay();
    /// Everything pause stopped goes on where it stood, and the phase before the pause comes back.
    void resumePlay();
    /// The question whether to leave the game is shown over the layer. Over live play (the countdowns
    /// included) the field holds as under the settings panel, without the panel: the phase is
    /// PHASE_PAUSED, strokes are not taken, and the frame step, the layer's timers, every node of the
    /// field and the layout's timeline stand still. Over the defeat panel and the results the layer's
    /// timers wait (the revive countdown, the counting). Elsewhere nothing moves that the player could
    /// lose, and nothing is held.
    void onLeaveQuestionOpened() override;
    /// The question went without leaving: what it held goes on exactly where it stood.
    void onLeaveQuestionClosed() override;

    // --- remote-control state (MainInterfaceState.cpp) ---------------------------------------------
    void describeState(nlohmann::json& state) const override;

    // --- the data model ----------------------------------------------------------------------------
    virtual engine::Label* getGestureTypeLabel() const { return ui.gestureTypeLabel; }
    virtual void setGestureTypeLabel(engine::Label* v) { ui.gestureTypeLabel = v; }
    virtual engine::Label* getRecognizeResultLabel() const { return ui.recognizeResultLabel; }
    virtual void setRecognizeResultLabel(engine::Label* v) { ui.recognizeResultLabel = v; }

    /// Half pace while the time spell runs.
    float timeScale() const override;
    /// The bottom edge of the in-play bar ("maingame/topbar"), as the layout draws it; the top of the
    /// field when the layout has no bar.
    float ceiling() const override;
    std::string getDescription() const override { return "MainInterface"; }

    int playPhase = PHASE_SPAWNING;       ///< a PlayPhase value
    int phaseBeforePause = PHASE_SPAWNING;
    AnimationStep animationStep = STEP_READY;
    std::function<void()> frameFinishedCallback;

    /// Every object the frame step moves, in spawn order (retained).
    engine::RefVector<GameSprite> activeSprites;
    /// The orcs of normal play and the falling bombs: what the fire spirit may aim at (retained).
    engine::RefVector<GameSprite> targetableOrcs;
    /// Orcs spawned while the black hole is open, to be sucked in (retained).
    engine::RefVector<GameSprite> blackHoleSprites;
    /// A copy of the controller's item list (the props' prices), taken at UI set-up and at every reset.
    engine::RefVector<ItemData> items;

    StageState stage;
    Scenery scenery;
    AirshipBattle battle;
    SpellEffects effects;
    Props props;
    ResultState results;
    StrokeInput touch{ableToTouch};
    PlayUi ui;
    Menus menus;

protected:
    template <class T, class Init>
    friend T* engine::makeAutoreleased(Init&& init);
    MainInterface() = default;
    ~MainInterface() override;

private:
    // set-up
    void buildBackground();
    void removeBackground();
    // UI
    void initPropRows();
    void initPanels();
    void initCounters();
    void initBanner();
    // spawning
    void spawnHelicopter(float orcScale, bool blackHoleMode);
    void spawnMagicBall(bool blackHoleMode);
    void spawnMagicBottle(bool blackHoleMode);
    // frame update
    void stepSpawning(float dt);
    void stepBlackHole(float dt);
    void runObjectPass(float dt);
    void touchShield(GameSprite* object);
    void breakShield();
    /// Burst-on-entry: once the first ball is wholly on screen the orc loses every balloon.
    void burstOnEntry(GameSprite* object);
    void removeActiveSprite(size_t index);
    /// Forgets every observer of an object that leaves the field.
    void forgetObject(GameSprite* object);
    void flyCoinBurst(const engine::Vec2& from);
    /// Counts a finished object of `kind` and adds its score.
    void countKill(SpriteType kind);
    /// The stage's quota is reached: the next stage, or the airship.
    void finishStageQuota();
    void stepBackgroundProgress();
    void stepFireSpirit(float dt);
    void endSlowSpell();
    void removeEffectNodes(engine::Node* (&nodes)[2]);
    // steps
    void beginStartCountdown();
    void beginPlay();
    void stepStartCountdown(float dt);
    void stepReviveCountdown(float dt);
    void removeStrokeTrail();
    /// The settings panel's return button, added to its board when the panel has opened.
    void addReturnButton();
    void removeReturnButton();
    // touch
    /// The sparkles' settings and the trail's picture, read once so that no touch waits for a file.
    void loadStrokeResources();
    void removeTouchParticles();
    // what a symbol hits
    void drawAirshipWindow(GestureRecognizer::GestureSymbolType symbol);
    /// Bursts the carrier's balloons that show `symbol`; one left without balloons falls, a bottle breaks.
    void hitCarrier(GameSprite* carrier, GestureRecognizer::GestureSymbolType symbol);
    bool carrierAboveScreen(GameSprite* carrier) const;
    void breakMagicBottle(GameSprite* bottle);
    void showPendingSpellIcon();
    bool flyerOnScreen(const NoneBalloonSprite* flyer) const;
    void hitMagicBall(NoneBalloonSprite* ball, GestureRecognizer::GestureSymbolType symbol);
    void hitHelicopter(NoneBalloonSprite* helicopter, GestureRecognizer::GestureSymbolType symbol);
    void showCombo(int hits);
    // spells
    /// Bursts every balloon of `carrier` at once and empties its list.
    void burstAllBalloons(GameSprite* carrier);
    void castSlowTime();
    void castStarBlast();
    void castThunder();
    void castHearts();
    void castFrogs();
    void castDoubleCoins();
    void castAutoBurst();
    /// A timed spell's animation at `at` over a dark overlay, made when the spell is not running yet
    /// (the pair goes into `nodes`); true when made now.
    bool showTimedSpell(engine::Node* (&nodes)[2], const char* animation, const engine::Vec2& at);
    // props
    void endFireball();
    void closeBlackHole();
    void showCheckMarks();
    // pause
    void setFieldPaused(bool paused);
    // results
    void setShownScore(int score);
    void showResultRows();
    // shared
    void playSound(const char* name) const;
    StageData* stageRecord() const { return stage.stageData; }
    int quota() const;
    int buff(int index) const;
};
