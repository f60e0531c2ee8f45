#pragma once
#include <engine/scene/Scene.h>

/// The tutorial.
class GuideInterface : public engine::Layer {
public:
    static GuideInterface* create();
    bool init() override;
    std::string getDescription() const override { return "GuideInterface"; }
};
