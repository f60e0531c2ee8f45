#pragma once
// The rules of good tuning, on top of what the game itself refuses (TableRules): enough stages, every
// stage with something to catch, drawable symbols only, the shop's items in the shop's order, and
// odds that the spawn code can actually draw.

#include <string>
#include <vector>

#include "TuningTables.h"

/// Percent of draws r = 0..99 that pick each entry under the spawn code's rule: entry i is picked by the
/// first i with r < odds[i] + odds[i - 1] (odds[0] alone for i = 0). The last element is the share that
/// matches no entry (the spawn code then falls back to its default).
std::vector<int> effectiveOdds(const std::vector<int>& odds);

/// False with `error` naming the file, the record and the field of the first broken rule.
bool checkTuning(const TuningTables& tables, std::string& error);

/// One line per stage for designers: quota, spawn gap, effective kind odds and balloon counts.
std::string describeTuning(const TuningTables& tables);
