#pragma once
#include <engine/scene/Scene.h>

/// The title screen.
class Cover : public engine::Layer {
public:
    static Cover* create();
    bool init() override;
    std::string getDescription() const override { return "Cover"; }
};
