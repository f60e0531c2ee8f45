#pragma once
#include <engine/scene/Scene.h>

/// The intro cut-scene.
class CGInterface : public engine::Layer {
public:
    static CGInterface* create();
    bool init() override;
    std::string getDescription() const override { return "CGInterface"; }
};
