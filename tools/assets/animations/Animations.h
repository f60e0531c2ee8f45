#pragma once
// The animations section: every skeletal animation of the game with its pictures.

#include "art/Pack.h"

namespace animations {

void makeAll(const art::Pack& pack);

}  // namespace animations
