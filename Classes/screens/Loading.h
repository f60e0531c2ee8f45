#pragma once
#include <engine/scene/Scene.h>

/// The loading screen, shown over the title while the animations load.
class Loading : public engine::Layer {
public:
    static Loading* create();
    bool init() override;
    std::string getDescription() const override { return "Loading"; }
};
