#pragma once
// The game's free utility functions in one include: random numbers, text splitting and trimming, time,
// small arithmetic, numbers drawn from digit strips and a few platform services.

#include "common/MathUtils.h"
#include "common/NumberSprites.h"
#include "common/PlatformUtils.h"
#include "common/RandomUtils.h"
#include "common/StringUtils.h"
#include "common/TextLayout.h"
#include "common/TimeUtils.h"
