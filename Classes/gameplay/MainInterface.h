#pragma once
#include <engine/scene/Scene.h>

/// The play layer: one long-lived layer that runs a whole play-through, stage after stage.
class MainInterface : public engine::Layer {
public:
    /// A scene holding a new play layer.
    static engine::Scene* createScene();
    static MainInterface* create();
    bool init() override;
    std::string getDescription() const override { return "MainInterface"; }
};
