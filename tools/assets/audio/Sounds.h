#pragma once
// The sounds section: every sound effect and piece of music the game plays.

#include "art/Pack.h"

namespace audio {

void makeEffects(const art::Pack& pack);
void makeMusic(const art::Pack& pack);

/// Every sound of the game.
void makeAll(const art::Pack& pack);

}  // namespace audio
