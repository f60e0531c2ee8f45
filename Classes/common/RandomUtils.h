#pragma once
// The game's random numbers: the C library's 48-bit generator, seeded from the engine's wall clock so
// that a headless run with a manual clock replays the same draws.

/// Seeds the generator with the wall clock's seconds + microseconds. Every call reseeds.
void randomInit();

/// A whole number in min..max, both included (for min >= 0 each value is equally likely). The draw is
/// made in single precision and truncated toward zero, so with a negative min the value 0 is drawn
/// about twice as often as its neighbours.
int getRandomNum(int min, int max);
