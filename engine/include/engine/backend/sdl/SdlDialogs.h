#pragma once
// Small modal questions on the desktop, asked through SDL's message boxes.

#include <string>

namespace engine {

/// Asks a yes/no question over the game's window and waits for the answer. False when the player says
/// no, closes the box, or no box can be shown (no display).
bool askYesNo(const std::string& title, const std::string& question);

}  // namespace engine
