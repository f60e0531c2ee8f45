/*
 * Holds the front-end screens' rules as pure functions: each result depends only on the arguments
 * and the constants.
 */
#include "screens/FrontEndRules.h"

namespace frontend {

namespace {
constexpr float SKY_STEP = 2.0f;
constexpr float SKY_A_START = 360.0f;
constexpr float SKY_B_START = -360.0f;
constexpr float SKY_SPAN = 720.0f;
constexpr float SPOT_LEAD = 15.0f;
}  // namespace

SkyPositions scrollSky(SkyPositions sky) {
    sky.a += SKY_STEP;
    sky.b += SKY_STEP;
    // After 360 frames a reaches 1080 and returns to 360, while b reaches 360 and returns to -360.
    if (sky.a >= SKY_A_START + SKY_SPAN) sky.a = SKY_A_START;
    if (sky.b >= SKY_B_START + SKY_SPAN) sky.b = SKY_B_START;
    return sky;
}

float lightSpotX(float barX, float barWidth, float percentage) {
    // A bar at 360, 400 wide and half full, gives 360 - 200 - 15 + 200 = 345.
    return barX - barWidth / 2.0f - SPOT_LEAD + percentage * barWidth / 100.0f;
}

bool loadingBarDone(float percentage, float elapsedAfterFull) {
    return percentage >= 100.0f && elapsedAfterFull >= LOADING_HOLD_AFTER_FULL;
}

GameStatus statusAfterSkip(bool firstPlay) { return firstPlay ? STATUS_GUIDE : STATUS_PLAYING; }

}  // namespace frontend
