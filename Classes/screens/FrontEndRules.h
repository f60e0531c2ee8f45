#pragma once
// The arithmetic of the screens before play, kept apart from their nodes so a test can check it
// without a scene: how the title's sky wraps, where the loading bar's light spot rides, when the
// loading overlay may hand over to the intro, and where skipping the intro leads.

#include "app/GameStatus.h"

namespace frontend {

/// The x of the title's two sky copies; both stay at y 640.
struct SkyPositions {
    float a = 360.0f;   ///< skyA: the copy that starts on screen
    float b = -360.0f;  ///< skyB: the copy that starts one screen to the left
};

/// One frame of the title's sky: both copies move 2 units right; a copy that has gone a whole screen
/// past its start goes back to it. The copies are 720 apart and wrap on the same frame, so the sky
/// never shows a seam.
SkyPositions scrollSky(SkyPositions sky);

/// The light spot's x for a bar at barX (its centre) of width barWidth filled to `percentage`: 15 units
/// left of the bar's filling edge, so it starts left of the empty bar and ends left of its right edge.
float lightSpotX(float barX, float barWidth, float percentage);

/// How long the full bar stays on screen before the intro may start, in seconds.
inline constexpr float LOADING_HOLD_AFTER_FULL = 0.1f;
/// How long the bar takes to fill, in seconds.
inline constexpr float LOADING_FILL_SECONDS = 3.0f;

/// Whether the loading overlay's time is up: its bar is full and has been shown full for the hold time.
bool loadingBarDone(float percentage, float elapsedAfterFull);

/// Where the intro's skip button leads: the tutorial on the first launch, play on every later one.
GameStatus statusAfterSkip(bool firstPlay);

}  // namespace frontend
