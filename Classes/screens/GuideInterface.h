#pragma once
// GuideInterface: the tutorial, a scene of its own between the intro and the first play. Two lessons,
// each one thin orc on one balloon: the lesson counter `step` is also the balloon's symbol, 0 (the
// horizontal line, "fen") and then 2 (the V, "lv"). A hand draws the symbol in red over and over; when
// the player draws it too, the balloon bursts, the orc falls and dies, and the next lesson begins.
// When the second orc has died the tutorial hands over to play. It has no buttons: every touch is a
// stroke.
//
// Ownership: every node below is a child of the layer (the balloon a child of the orc) and is only
// observed here; each pointer is cleared by the code that takes its node away. The recognizer is the
// layer's own.
//
// GuideInterface.cpp builds the screen and runs the lessons, the hand and the orc;
// GuideInterfaceTouch.cpp applies the stroke capture's verdict on the player's strokes (the capture,
// the rules and the looks are the play field's own, stroke/).

#include <memory>
#include <vector>

#include <engine/math/Vec2.h>
#include <engine/scene/Scene.h>

#include "app/StateSource.h"
#include "stroke/FingerTrail.h"
#include "stroke/StrokeCapture.h"

namespace engine {
class Event;
class MotionStreak;
class ParticleSystemQuad;
class Sprite;
class Touch;
}  // namespace engine

namespace GestureRecognizer {
class GeometricRecognizer;
}

class Balloon;
class GameSprite;

class GuideInterface : public engine::Layer, public StateSource {
public:
    static GuideInterface* create();
    GuideInterface();
    ~GuideInterface() override;
    bool init() override;
    /// Builds the scenery, the hand, the instruction and the touch listener, and starts the lessons.
    void onEnter() override;

    /// The frame step: hands over to play once both lessons are done, else starts the lesson whose orc
    /// is missing.
    void update(float dt) override;
    /// One frame of the clouds: 2 units right, wrapping together in a 720-unit loop.
    void bgScroll(float dt);
    /// One frame of the demonstration: the hand moves along its pass and the red trail is drawn at its
    /// fingertip; a pass over, the next starts from the rest. Scheduled while a demonstration runs.
    void timer(float dt);

    /// The lesson's orc, hanging from the balloon of `step`, coming down from the top at a random x.
    void createGameSprite(int step);
    void createBalloon(GameSprite* sprite, int step);
    /// The balloon pops: a burst where its ball was, and the balloon leaves its orc.
    void balloonCrack(Balloon* burst);
    /// The orc starts to fall, falls to the ground, dies, and is taken away; then the next lesson.
    void orcDrop(GameSprite* sprite);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    /// The system took the finger away: the stroke is dropped, nothing bursts.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    /// `guide`: {`step`, `objects`: the lesson's orc, described as the play layer describes its objects}.
    void describeState(nlohmann::json& state) const override;
    std::string getDescription() const override { return "GuideInterface"; }

    // What the screen shows now, for tests and tools.
    int getStep() const { return step; }
    bool getCanBurst() const { return canBurst; }
    GameSprite* getOrc() const { return orc; }
    Balloon* getBalloon() const { return balloon; }
    engine::Sprite* getHand() const { return hand; }
    engine::MotionStreak* getDemoTrail() const { return demoTrail; }
    engine::MotionStreak* getStrokeTrail() const { return strokeTrail; }
    engine::ParticleSystemQuad* getTouchParticles() const { return touchParticles; }
    const std::vector<engine::Vec2>& getStrokePoints() const { return strokePoints; }

    /// Where the hand's fingertip (the picture's top left corner) is now, in the layer.
    engine::Vec2 getFingertip() const;

    /// Tag of the sparkles on the hand's fingertip.
    static constexpr int HAND_PARTICLES_TAG = 128;

private:
    void addScenery();
    void addHand();
    void addTouchListener();
    /// The hand repeats the lesson's stroke for ever, starting the red trail with each pass.
    void startDemonstration();
    /// A pass begins: the hand at its rest, a new red trail at its fingertip.
    void demonstrationStart();
    /// A pass is over: the hand back at its rest, its trail gone.
    void demonstrationEnd();
    /// The player drew the symbol: the hand stops where it is and its trail goes.
    void stopDemonstration();
    void removeDemoTrail();
    /// The death movement has ended: the orc goes and the next lesson may start.
    void finishLesson(GameSprite* sprite);

    /// What a judged stroke does: bursts the balloon when it carries the lesson's symbol.
    void applyVerdict(const strokerules::StrokeVerdict& verdict);

    engine::MotionStreak* strokeTrail = nullptr;           ///< the white trail of the stroke being drawn
    engine::ParticleSystemQuad* touchParticles = nullptr;  ///< the sparkles under the finger
    std::vector<engine::Vec2> strokePoints;
    bool touchGate = true;  ///< the tutorial's own one-touch gate: every touch is taken, one at a time
    StrokeCapture capture{touchGate, strokePoints};
    FingerTrail looks;  ///< the trail's picture and the sparkles' settings, read once in the first onEnter
    std::unique_ptr<GestureRecognizer::GeometricRecognizer> recognizer;
    engine::Sprite* clouds[2] = {nullptr, nullptr};
    Balloon* balloon = nullptr;  ///< the lesson's balloon, a child of `orc`; null once it has burst
    GameSprite* orc = nullptr;   ///< null between lessons
    int step = 0;
    engine::Sprite* hand = nullptr;
    engine::MotionStreak* demoTrail = nullptr;  ///< the red trail the hand draws
    float demoSeconds = 0.0f;                   ///< into the hand's current pass
    bool canBurst = true;
    bool built = false;  ///< the screen is built by the first onEnter only
};
