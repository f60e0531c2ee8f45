#pragma once
// `--demo DIR`: what a newcomer without a display sees of the game. The autoplay player plays a minute
// of game time from the play screen on a scratch save, headless; a picture every ten seconds and one
// of the last frame go into DIR, and the run's main figures are printed with the pictures' names.

#include <string>

#include "HostOptions.h"

/// Frames a demo plays without --frames: a minute of game time.
constexpr int DEMO_FRAMES = 60 * 60;
/// A picture every this many frames: ten seconds of game time.
constexpr int DEMO_PICTURE_EVERY = 60 * 10;

/// Fills in what --demo stands for (headless, autoplay, start in play, the pictures into
/// `options.demoDir`). False, with `error`, when the command line also says what the demo decides.
bool applyDemoOptions(HostOptions& options, std::string& error);

/// Prints the demo's figures and the pictures it wrote, after a run of `frames` frames.
void printDemoFigures(const HostOptions& options, int frames);
