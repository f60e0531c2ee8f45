#pragma once
// A node that counts what the engine does to it, for scheduler, life-cycle and drawing tests.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine::testing {

class CountingNode : public Node {
public:
    static CountingNode* create(const std::string& name = "", std::vector<std::string>* drawLog = nullptr) {
        CountingNode* node = makeAutoreleased<CountingNode>();
        node->setName(name);
        node->drawLog = drawLog;
        return node;
    }
    CountingNode() { ++s_alive; }
    ~CountingNode() override { --s_alive; }

    void update(float dt) override {
        ++updates;
        lastDt = dt;
        if (onUpdate) onUpdate(dt);
    }
    void onEnter() override {
        ++enters;
        Node::onEnter();
    }
    void onExit() override {
        ++exits;
        Node::onExit();
    }
    void cleanup() override {
        ++cleanups;
        Node::cleanup();
    }
    void draw(Renderer&, const AffineTransform& transform) override {
        lastDrawTransform = transform;
        if (drawLog) drawLog->push_back(getName());
    }

    /// How many CountingNodes exist right now, to prove that released trees are really gone.
    static int alive() { return s_alive; }

    int updates = 0;
    float lastDt = 0.0f;
    int enters = 0;
    int exits = 0;
    int cleanups = 0;
    AffineTransform lastDrawTransform;
    std::vector<std::string>* drawLog = nullptr;
    std::function<void(float)> onUpdate;

private:
    static inline int s_alive = 0;
};

}  // namespace engine::testing
