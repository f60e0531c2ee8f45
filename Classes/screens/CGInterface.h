#pragma once
// CGInterface: the intro cut-scene. Seven movements of the "shourenCG" animation play one after the
// other, each started when the one before reports its end; the first four play on instances stacked
// at the start, the last three on instances made when their turn comes. Watched to its end the intro
// leads to the tutorial. The skip button ("skip") leads to the tutorial on the first launch and
// straight to play on every later one.
//
// Ownership: the instances and the skip button are children of the layer. `pictures` only observes
// the instances: an entry is cleared when its instance is taken off the layer.

#include <array>

#include <engine/scene/Scene.h>
#include <engine/ui/Widget.h>

#include "app/StateSource.h"

namespace engine {
class Armature;
}

class CGInterface : public engine::Layer, public StateSource {
public:
    static constexpr int MOVEMENT_COUNT = 7;

    static CGInterface* create();
    bool init() override;
    /// Builds the cut-scene and its skip button and starts the first movement.
    void onEnter() override;

    /// The skip button's handler: on release, leave for the tutorial or for play (see statusAfterSkip).
    void skipButtonCallF(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    /// The movement playing now: -1 before the intro has entered, MOVEMENT_COUNT once it is over.
    int getCurrentMovement() const { return currentMovement; }

    void describeState(nlohmann::json& state) const override;
    std::string getDescription() const override { return "CGInterface"; }

private:
    engine::Armature* addPicture(int movement, int zOrder);
    void removePicture(int movement);
    void startMovement(int movement);
    void onMovementComplete(int movement);
    void addSkipButton();

    std::array<engine::Armature*, MOVEMENT_COUNT> pictures{};  ///< by movement; null when not on the layer
    int currentMovement = -1;
};
