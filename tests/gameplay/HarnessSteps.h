#pragma once
// Stepping the game of a GameHarness until its state says something, for the scenario tests.

#include <nlohmann/json.hpp>

#include "support/GameHarness.h"

/// Steps a frame at a time until the state satisfies `done`, at most `limit` frames.
template <class Done>
bool stepUntil(GameHarness& game, Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done(game.state())) return true;
        game.command("step 1");
    }
    return done(game.state());
}
