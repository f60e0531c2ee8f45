#pragma once
// AirShip: the boss at the end of an airship stage. In the battle it opens four windows, each showing a
// symbol the player must draw, in window order.

#include <vector>

#include "objects/GameSprite.h"

class AirShip : public GameSprite {
public:
    static AirShip* create();

    std::string getDescription() const override { return "AirShip"; }

    /// The four window symbols (GestureSymbolType values) of the battle, in window order.
    std::vector<int> symbols;

protected:
    template <class T, class Init>
    friend T* engine::makeAutoreleased(Init&& init);
    AirShip() = default;
    ~AirShip() override = default;
};
