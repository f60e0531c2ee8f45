#pragma once
// The first launch's saved game, apart from the store: the keys it writes and how to tell a whole save
// from one that a first launch, killed while it wrote, left behind.

#include <string>
#include <utility>
#include <vector>

namespace saverules {

/// The coins a first launch gives, in memory and in the store alike.
constexpr int FIRST_LAUNCH_MONEY = 200000;

/// Every key a first launch writes, with its value, "isExist" first: written together in one
/// transaction, so that a store holds all of them or none.
std::vector<std::pair<std::string, int>> firstLaunchValues(int day);

/// Whether a store that says it exists ("isExist") is in fact a first launch cut short: some key of
/// the first launch is missing, and what is there is only what a first launch writes (older builds
/// wrote its keys one at a time and stored 500 coins). Such a store holds no progress, so the launch is
/// a first launch again. A store with anything else in it (coins, props, a bought gesture) is the
/// player's, damaged or not, and is read as it is.
bool isCutShortFirstLaunch(const std::vector<std::pair<std::string, std::string>>& stored);

}  // namespace saverules
