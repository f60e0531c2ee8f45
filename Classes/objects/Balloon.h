#pragma once
// Balloon: one balloon an orc (or the magic bottle) hangs from, carrying one gesture symbol. Its two
// pictures are child sprites named "rope" and "ball", made by whoever hangs the balloon; the carrier
// holds the balloon as a child and in its `balloons` list.
//
// rope and ball only observe those children. Everything that looks for the ball asks for the child
// named "ball" (a repaint replaces it); the fields are kept in step by the code that replaces them.

#include <engine/base/Ref.h>
#include <engine/scene/Node.h>

#include "gesture/GestureSymbolType.h"

namespace engine {
class Sprite;
}

class Balloon : public engine::Node {
public:
    static Balloon* create();
    bool init() override;

    virtual GestureRecognizer::GestureSymbolType getSymbolType() const { return symbolType; }
    virtual void setSymbolType(GestureRecognizer::GestureSymbolType v) { symbolType = v; }
    virtual engine::Sprite* getRope() const { return rope; }
    virtual void setRope(engine::Sprite* v) { rope = v; }
    virtual engine::Sprite* getBall() const { return ball; }
    virtual void setBall(engine::Sprite* v) { ball = v; }

    /// The child "ball", or null when it is gone (a rope-mode burst takes it away first).
    engine::Sprite* findBall() const;
    /// The digit of the balloon's slot on its carrier, the last character of "Balloon<i>"; 0 without one.
    int slotDigit() const;

    std::string getDescription() const override { return "Balloon"; }

protected:
    template <class T, class Init>
    friend T* engine::makeAutoreleased(Init&& init);
    Balloon() = default;
    ~Balloon() override = default;

private:
    GestureRecognizer::GestureSymbolType symbolType = GestureRecognizer::Unknown;
    engine::Sprite* rope = nullptr;
    engine::Sprite* ball = nullptr;
};
