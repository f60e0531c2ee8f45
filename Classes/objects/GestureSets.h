#pragma once
// The stage tables list the symbols an object may show as comma-separated decimals ("0,1,2"); an object
// keeps the ones it has not used yet as a list of those texts and draws from it without replacement, so
// the symbols of one orc differ as far as its set allows.

#include <string>
#include <vector>

#include "gesture/GestureSymbolType.h"

/// The entries of a comma-separated list, with empty entries dropped ("" gives an empty list).
std::vector<std::string> splitGestureSet(const std::string& text);

/// Draws one entry at random (the game's shared random numbers) and removes it from the set. False,
/// leaving `symbol` alone, when the set is empty.
bool drawSymbolFrom(std::vector<std::string>& set, GestureRecognizer::GestureSymbolType& symbol);
