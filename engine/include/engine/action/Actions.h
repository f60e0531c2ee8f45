#pragma once
// Every action the game can run on a node, in one include.

#include "engine/action/Action.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/PathActions.h"
