#include "PlayDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <engine/base/Director.h>
#include <engine/base/Ref.h>
#include <engine/event/InputQueue.h>
#include <engine/scene/MotionStreak.h>
#include <engine/scene/ParticleSystem.h>
#include <engine/scene/Scene.h>
#include <engine/ui/Widget.h>

#include "app/GameController.h"
#include "app/GameStatus.h"
#include "gameplay/MainInterface.h"
#include "gesture/GeometricRecognizer.h"
#include "remote/RemoteCommand.h"
#include "remote/RemoteSession.h"
#include "remote/SceneWalk.h"
#include "remote/StrokeMaker.h"
#include "stroke/StrokeCapture.h"
#include "support/GameHarness.h"

namespace touchfuzz {

namespace {

using Kind = engine::InputEvent::Kind;

constexpr long SEED = 1767225600;
/// Where the final stroke is drawn: a hand-sized box in the middle of the field, clear of the buttons.
const engine::Rect HAND_BOX(210, 420, 300, 300);
/// A finger at a brisk pace: the final stroke is short in frames, yet the recognizer reads it.
constexpr float STROKE_SPACING = 15.0f;
constexpr uint32_t STROKE_SEED = 7;
/// Frames between two looks at the game on the way back to play.
constexpr int LOOK_EVERY = 10;
/// The longest way back: a lost run's defeat panel and results, the prop panel, the start and the
/// countdown take about 400 frames; a stage cleared after the airship about as many.
constexpr int WAY_BACK_FRAMES = 3000;
/// The gate is shut in live play only for the last 31 frames of the play step after a stage clear,
/// until play begins; shut longer with every finger up, it is locked.
constexpr int LOCKED_AFTER_FRAMES = 120;

bool isLive(const MainInterface& layer) { return isLivePhase(layer.playPhase); }

/// The steps after which play runs: the gate opened at their start or stayed as it was.
bool isPlayStep(MainInterface::AnimationStep step) {
    return step == MainInterface::STEP_PLAY || step == MainInterface::STEP_REVIVED || step == MainInterface::STEP_SETTINGS_CLOSE;
}

engine::Node* openTips() {
    const GameController* game = GameController::controller;
    engine::Scene* scene = game ? game->getCurrentScene() : nullptr;
    return scene ? scene->getChildByName("tipsLayer") : nullptr;
}

/// The stroke's points as the remote-control interface reads them: down at the first, a move to each
/// later one.
GestureRecognizer::Path commandPoints(const std::string& command) {
    std::string error;
    const std::optional<RemoteCommand> parsed = parseRemoteCommand(command, error);
    return parsed ? parsed->points : GestureRecognizer::Path{};
}

/// What the play layer makes of a finger through `points`, with nothing in the way: the points it keeps
/// and its verdict.
strokerules::StrokeVerdict fieldVerdict(const GestureRecognizer::Path& points,
                                        const GestureRecognizer::GeometricRecognizer& recognizer, GestureRecognizer::Path& kept) {
    bool gate = true;
    StrokeCapture capture(gate, kept);
    if (points.empty() || !capture.begin(points.front(), true)) return {};
    for (size_t i = 1; i < points.size(); ++i) capture.move(points[i]);
    return capture.end(recognizer);
}

/// The button a finger coming down at `at` presses instead of the field: a widget shown there that
/// takes touches and keeps them from what lies behind it. Empty when the field gets the touch.
std::string buttonAt(engine::Vec2 at) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::string found;
    if (!scene) return found;
    visitInDrawingOrder(*scene, [&](const engine::Node& node) {
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node);
        if (widget && widget->isEnabled() && widget->isTouchEnabled() && widget->isSwallowTouches() && widget->isVisibleInTree() &&
            widget->hitTest(at))
            found = namePath(*widget);
    });
    return found;
}

}  // namespace

PlayDriver::PlayDriver() {
    // Only the strokes the recognizer takes as their own symbol: the final stroke of every input must
    // be taken, so one that is weak even on an empty field would be no test of anything.
    GestureRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    for (int s = 0; s < GestureRecognizer::kGestureSymbolCount; ++s) {
        const auto symbol = static_cast<GestureRecognizer::GestureSymbolType>(s);
        strokemaker::StrokeStyle style;
        style.spacing = STROKE_SPACING;
        style.seed = STROKE_SEED;
        const GestureRecognizer::Path path = strokemaker::makeStroke(symbol, HAND_BOX, style);
        if (path.size() < 2) continue;
        const std::string command = strokemaker::strokeCommand(path);
        const GestureRecognizer::Path points = commandPoints(command);
        GestureRecognizer::Path kept;
        const strokerules::StrokeVerdict verdict = fieldVerdict(points, recognizer, kept);
        if (!verdict.confident() || verdict.symbol != symbol) continue;
        m_strokes.push_back({symbol, command, points.front(), kept.size()});
    }
    if (m_strokes.empty()) finding("the recognizer takes none of the template strokes");
    launch();
}

PlayDriver::~PlayDriver() = default;

void PlayDriver::launch() {
    m_game.reset();  // one game at a time: the controller and the engine are process-wide
    m_nextStroke = 0;
    m_game = std::make_unique<GameHarness>(GameHarnessOptions().inPlay().withSeed(SEED));
    if (!m_game->launched()) finding("the game did not launch: " + m_game->launchError());
    bringBackLivePlay(false);
}

MainInterface* PlayDriver::play() const {
    const GameController* game = GameController::controller;
    return game ? dynamic_cast<MainInterface*>(game->getCurrentShowLayer()) : nullptr;
}

void PlayDriver::stepFrames(int frames) { m_game->session().execute("step " + std::to_string(frames)); }

void PlayDriver::push(const engine::InputEvent& event) { engine::Director::getInstance()->getInputQueue().push(event); }

void PlayDriver::run(const TouchScript& script) {
    const bool firstFingerDown = playScript(script);
    bringBackLivePlay(firstFingerDown);
    drawFinalStroke();
}

bool PlayDriver::playScript(const TouchScript& script) {
    // The fingers on the glass as the platform tells it: down at a began, up at an end or a cancel.
    std::vector<int> down;
    engine::Vec2 last(360, 640);
    for (const ScriptStep& step : script.steps) {
        if (step.isFrames) {
            stepFrames(step.frames);
            continue;
        }
        push(step.event);
        last = step.event.location;
        const auto at = std::find(down.begin(), down.end(), step.event.touchId);
        if (step.event.kind == Kind::TOUCH_BEGAN && at == down.end()) down.push_back(step.event.touchId);
        if ((step.event.kind == Kind::TOUCH_ENDED || step.event.kind == Kind::TOUCH_CANCELLED) && at != down.end()) down.erase(at);
    }
    stepFrames(1);

    bool firstFingerDown = false;
    for (int id : down) {
        if (script.finish == Finish::LOSE_FIRST_FINGER && id == 0) {
            firstFingerDown = true;  // its lift is lost: the next touch of finger 0 must make up for it
            continue;
        }
        push(engine::InputEvent::touch(script.finish == Finish::CANCEL ? Kind::TOUCH_CANCELLED : Kind::TOUCH_ENDED, id, last));
    }
    stepFrames(1);
    return firstFingerDown;
}

void PlayDriver::bringBackLivePlay(bool firstFingerDown) {
    int shutFrames = 0;
    for (int waited = 0; waited <= WAY_BACK_FRAMES; waited += LOOK_EVERY) {
        MainInterface* layer = play();
        if (layer && openTips()) {
            // A dialog (the revive question, a shortage notice) waits for its own buttons.
            m_game->session().execute("tap tipsLayer/close");
            firstFingerDown = false;  // that tap was finger 0 coming down again
            continue;
        }
        if (layer && isLive(*layer)) {
            // Finger 0's lost lift keeps the gate shut only when the field took that touch (its sparkles
            // are there for as long as it holds one); the final stroke's down then ends it first.
            const bool fieldHoldsLostFinger = firstFingerDown && layer->touch.touchParticles;
            if (layer->touch.strokeInputEnabled && (ableToTouch || fieldHoldsLostFinger)) return;
            if (layer->touch.strokeInputEnabled && !fieldHoldsLostFinger && isPlayStep(layer->animationStep)) {
                shutFrames += LOOK_EVERY;
                if (shutFrames > LOCKED_AFTER_FRAMES)
                    finding("the gate stays shut in live play for " + std::to_string(shutFrames) + " frames with every finger up");
            }
        } else {
            takeWayBack(layer);
        }
        stepFrames(LOOK_EVERY);
    }
    finding("the run is not back in live play after " + std::to_string(WAY_BACK_FRAMES) + " frames");
}

void PlayDriver::takeWayBack(MainInterface* layer) {
    using Touch = engine::ui::Widget::TouchEventType;
    if (!layer) {
        // The settings panel's return button led to the title: play again (a play scene already asked
        // for takes over at the end of the frame).
        GameController& game = m_game->controller();
        if (game.getGameStatus() != STATUS_PLAYING) game.switchGameStatus(STATUS_PLAYING);
        return;
    }
    switch (layer->playPhase) {
    case PHASE_PAUSED:
        // The settings panel's close button.
        if (layer->animationStep == MainInterface::STEP_SETTINGS_OPEN) layer->onCloseCallF(nullptr, Touch::ENDED);
        break;
    case PHASE_DEFEATED:
        // The defeat panel's skip, then the results' close button.
        if (layer->animationStep == MainInterface::STEP_DEFEAT) {
            layer->onSkipToResult(nullptr);
        } else if (layer->animationStep == MainInterface::STEP_RESULT) {
            layer->onCloseCallF(nullptr, Touch::ENDED);
        }
        break;
    case PHASE_OPENING:
        if (layer->animationStep == MainInterface::STEP_READY) layer->startGameCallF(nullptr, Touch::ENDED);
        break;
    case PHASE_SHOP:
        layer->finishClosingMagicHouse();  // as at the end of its slide out
        break;
    default:
        break;  // on its way somewhere by itself
    }
}

const FinalStroke& PlayDriver::strokeToDraw(const MainInterface& layer) {
    // The lowest balloon still hanging on screen, so that the stroke keeps the run alive.
    const GameSprite* lowest = nullptr;
    for (const GameSprite* object : layer.activeSprites) {
        if (object->balloons.empty() || object->dropping || object->getPositionY() >= 1280.0f) continue;
        if (!lowest || object->getPositionY() < lowest->getPositionY()) lowest = object;
    }
    if (lowest) {
        const GestureRecognizer::GestureSymbolType wanted = lowest->balloons.at(0)->getSymbolType();
        for (const FinalStroke& stroke : m_strokes) {
            if (stroke.symbol == wanted) return stroke;
        }
    }
    return m_strokes[m_nextStroke++ % m_strokes.size()];
}

void PlayDriver::drawFinalStroke() {
    MainInterface* layer = play();
    const FinalStroke& stroke = strokeToDraw(*layer);
    // A finger that comes down on a button shown over the field presses that button, as it should: the
    // settings panel's return button stays whole for the half second the panel takes to shrink away
    // after its close. A player waits for it to go; a button that stays over the field in live play
    // keeps every stroke that starts there from the field, and that is a lock.
    for (int covered = 0;; covered += LOOK_EVERY) {
        const std::string button = buttonAt(stroke.start);
        if (button.empty()) break;
        if (covered >= LOCKED_AFTER_FRAMES)
            finding("the button " + button + " stays over the field in live play for " + std::to_string(covered) + " frames");
        stepFrames(LOOK_EVERY);
        if (play() != layer || !isLive(*layer) || !layer->touch.strokeInputEnabled || !ableToTouch) return;  // the run moved on
    }
    const engine::RefPtr<engine::MotionStreak> earlier(layer->touch.strokeTrail);  // held, so no new trail takes its address
    const MainInterface::AnimationStep stepBefore = layer->animationStep;
    m_game->session().execute(stroke.command);

    // The run moved on under the finger (a defeat, a stage cleared): there is nothing to judge.
    if (play() != layer || !isLive(*layer) || !layer->touch.strokeInputEnabled || layer->animationStep != stepBefore) return;

    const engine::MotionStreak* trail = layer->touch.strokeTrail;
    if (!trail || trail == earlier.get())
        finding("the final stroke was not taken: its touch never started a trail (symbol " + std::to_string(stroke.symbol) + ")");
    if (layer->touch.strokePoints.size() != stroke.keptPoints)
        finding("the final stroke kept " + std::to_string(layer->touch.strokePoints.size()) + " points instead of " +
                std::to_string(stroke.keptPoints));
    const engine::Color3B colour = trail->getColor();
    if (colour.r != 255 || colour.b != 255 || colour.g < 128 || colour.g > 254)
        finding("the final stroke was not recognized as its symbol " + std::to_string(stroke.symbol) + ": its trail is (" +
                std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " + std::to_string(colour.b) + ")");
    if (!ableToTouch) finding("the gate is shut after the final stroke's lift");
    if (layer->touch.touchParticles) finding("the finger's sparkles stay after the final stroke's lift");
    int trails = 0, sparkles = 0;
    for (const engine::Node* child : layer->getChildren()) {
        if (dynamic_cast<const engine::MotionStreak*>(child)) ++trails;
        if (dynamic_cast<const engine::ParticleSystem*>(child)) ++sparkles;
    }
    if (trails != 1 || sparkles != 0)
        finding("after the final stroke the field holds " + std::to_string(trails) + " trails and " + std::to_string(sparkles) +
                " sparkle effects; the stroke leaves one trail and no sparkles");
}

std::string PlayDriver::describe() const {
    const MainInterface* layer = play();
    std::string text = "gate " + std::string(ableToTouch ? "open" : "shut");
    if (!layer) return text + ", no play layer";
    text += ", phase " + std::to_string(layer->playPhase) + ", step " + std::to_string(layer->animationStep);
    text += ", strokes " + std::string(layer->touch.strokeInputEnabled ? "taken" : "not taken");
    text += ", trail " + std::string(layer->touch.strokeTrail ? "yes" : "no");
    text += ", sparkles " + std::string(layer->touch.touchParticles ? "yes" : "no");
    text += ", tips " + std::string(openTips() ? "open" : "none");
    return text;
}

void PlayDriver::finding(const std::string& what) const {
    std::fprintf(stderr, "TOUCH-FUZZ: %s (%s)\n", what.c_str(), m_game ? describe().c_str() : "no game");
    if (m_beforeAbort) m_beforeAbort();
    std::abort();
}

}  // namespace touchfuzz
