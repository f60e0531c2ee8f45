#pragma once
// GameSprite: everything that moves through the play field: the orcs and the magic bottle hanging from
// their balloons, the balloon-less flyers (NoneBalloonSprite), the airship (AirShip) and an orc turned
// into a frog.
//
// Ownership: the body animation (`armature`) and the balloons are children of the sprite, which retains
// them; `armature` only observes that child, and `balloons` retains the balloons still attached. The
// stage record the spawner hands over is retained too. The play layer (or the tutorial) creates the
// sprite, hangs the animation and balloons on it and calls update(dt) once per frame; a GameSprite is
// never scheduled on its own.
//
// Outcome flags: the frame step sets exactly one of deathFinished (it died on the ground),
// reachedGround (it landed still hanging from a balloon, or it is a bomb) and offScreen (a flyer left
// the screen); the play layer acts on them. All flags and lists are public and the play layer reads and
// writes them directly.

#include <optional>
#include <string>
#include <vector>

#include <engine/base/Ref.h>
#include <engine/scene/Node.h>

#include "gesture/GestureSymbolType.h"
#include "objects/Balloon.h"
#include "objects/SpriteType.h"

class StageData;

namespace engine {
class Armature;
}

class GameSprite : public engine::Node {
public:
    static GameSprite* create();
    bool init() override;

    /// One frame of the object's own movement and landing. Speeds are pixels per frame and do not
    /// depend on dt; only the warlock's cast timer counts dt (seconds). Every speed is used at the pace
    /// of the field's time (PlayFieldHost), so it moves slower while the time spell runs.
    void update(float dt) override;
    /// The pace of time in the field the object is in: 1 outside a PlayFieldHost.
    float fieldPace() const;

    /// Repaints `balloon` with `symbol`: its child "ball" is replaced by the symbol's picture at the
    /// same place. A symbol without a picture keeps the old picture (and logs).
    void changeBalloonSymbol(Balloon* balloon, GestureRecognizer::GestureSymbolType symbol);

    /// The stage record whose tuning the object follows, handed over by whoever spawns it: a warlock
    /// casts at its interval and refills its repaints from its set. None outside a stage (the tutorial):
    /// a warlock without one does not cast.
    void setStageRecord(StageData* record);
    StageData* getStageRecord() const { return stageRecord.get(); }

    /// The width of the body on screen: the animation's content width times armatureScale.
    float bodyWidth() const;
    /// A number that no other GameSprite of this process has, given at construction.
    unsigned getSerialNumber() const { return serialNumber; }

    virtual float getDropSpeed() const { return dropSpeed; }
    virtual void setDropSpeed(float v) { dropSpeed = v; }
    virtual float getFlySpeed() const { return flySpeed; }
    virtual void setFlySpeed(float v) { flySpeed = v; }
    virtual engine::Armature* getArmature() const { return armature; }
    virtual void setArmature(engine::Armature* v) { armature = v; }
    virtual float getArmatureScale() const { return armatureScale; }
    virtual void setArmatureScale(float v) { armatureScale = v; }
    virtual SpriteType getSpriteType() const { return spriteType; }
    virtual void setSpriteType(SpriteType v) { spriteType = v; }
    virtual SpriteType getPreSpriteType() const { return preSpriteType; }
    virtual void setPreSpriteType(SpriteType v) { preSpriteType = v; }
    virtual int getGoldSymbolChangeCount() const { return goldSymbolChangeCount; }
    virtual void setGoldSymbolChangeCount(int v) { goldSymbolChangeCount = v; }

    std::string getDescription() const override { return "GameSprite"; }

    engine::RefVector<Balloon> balloons;  ///< still attached, in creation order
    /// Symbols (decimal texts) still available for new balloons and for a warlock's repaints.
    std::vector<std::string> gestureSet;
    bool landed = false;
    bool reachedGround = false;
    bool deathFinished = false;
    bool offScreen = false;
    float symbolChangeTimer = 0.0f;
    bool burstOnEntry = false;  ///< the play layer's: burst its balloons once they are on screen
    bool dropping = false;      ///< the play layer made it fall
    bool killCounted = false;   ///< the play layer has tallied its death
    bool suckedIn = false;      ///< the black hole is pulling it in
    bool symbolChangeStopped = false;
    bool rising = true;         ///< a frog's hover direction

protected:
    template <class T, class Init>
    friend T* engine::makeAutoreleased(Init&& init);
    GameSprite();
    ~GameSprite() override;

private:
    void stepWarlockTimer(float dt, float pace);
    /// The casting movement's end: a new symbol on the first balloon, with a puff of smoke.
    void repaintAfterCast(const std::string& warlockGestureSet);
    /// The top of the highest ball as drawn, in the parent's coordinates; none without a ball.
    std::optional<float> highestBalloonTop() const;
    /// A frog rises `step` a frame until its highest balloon would pass the field's ceiling, then bobs
    /// just below it, sinking at half that.
    void hoverAsFrog(float step);
    void land();

    float dropSpeed = 0.0f;  ///< as in unslowed time; the field's pace scales it where it is used
    float flySpeed = 0.0f;
    engine::Armature* armature = nullptr;
    float armatureScale = 1.0f;
    SpriteType spriteType = ThinOrc;
    SpriteType preSpriteType = ThinOrc;
    int goldSymbolChangeCount = 0;
    unsigned serialNumber = 0;
    engine::RefPtr<StageData> stageRecord;  ///< retained: the controller's list may change under it
};
