#pragma once
// Loading: the overlay the title puts over itself when the start button is released. While it is
// shown it takes every touch, so nothing on the title below reacts. It starts the background
// registration of every skeletal animation of the game, fills its bar over three seconds with a light
// spot riding on the bar's edge, and once the bar is full and every registration has finished it hands
// over to the intro.
//
// Ownership: the bar background, the bar and the light spot are children, found by their tags; the
// layer keeps no pointer to them.

#include <engine/scene/Scene.h>

#include "app/StateSource.h"

class Loading : public engine::Layer, public StateSource {
public:
    static Loading* create();
    bool init() override;

    /// Swallows touches, starts the registrations and builds the bar. The overlay enters once: the
    /// controller adds it to the title's scene and it goes with that scene.
    void onEnter() override;
    /// Moves the light spot with the bar and hands over to the intro when loading is done.
    void update(float dt) override;
    /// Every touch is taken while the overlay is shown.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Runs once, a second after the overlay opened; it has nothing to do.
    void preLoadLayer(float dt);

    /// The bar's fill, 0 to 100 (0 before the overlay has entered).
    float getPercentage() const;
    /// Seconds the bar has been full.
    float getElapsedAfterFull() const { return elapsedAfterFull; }

    void describeState(nlohmann::json& state) const override;
    std::string getDescription() const override { return "Loading"; }

    // Tags of the children.
    static constexpr int BAR_BACKGROUND_TAG = 5;
    static constexpr int BAR_TAG = 10;
    static constexpr int LIGHT_SPOT_TAG = 20;

private:
    void registerAnimations();
    void addBar();
    void handOver();

    float elapsedAfterFull = 0.0f;
};
