#pragma once
// A bare layer that steps the GameSprites added to it once a frame, as the play layer does, and says
// how fast time runs there and where its ceiling is. It lets the objects be tested without the play
// layer's rules.

#include <engine/base/Director.h>
#include <engine/scene/Scene.h>

#include "objects/GameSprite.h"
#include "objects/PlayFieldHost.h"

class FieldHost : public engine::Layer, public PlayFieldHost {
public:
    static FieldHost* create() { return engine::makeAutoreleased<FieldHost>(); }
    /// A host added to the running scene, stepping its objects.
    static FieldHost* addToRunningScene() {
        FieldHost* host = create();
        engine::Director::getInstance()->getRunningScene()->addChild(host);
        host->scheduleUpdate();
        return host;
    }
    void update(float dt) override {
        const std::vector<engine::Node*> children = getChildren();
        for (engine::Node* child : children) {
            if (auto* sprite = dynamic_cast<GameSprite*>(child)) sprite->update(dt);
        }
    }
    float timeScale() const override { return slowed ? 0.5f : 1.0f; }
    float ceiling() const override { return top; }
    bool slowed = false;
    float top = 1280.0f;
};
