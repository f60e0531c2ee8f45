#pragma once
// Time and date from the engine's wall clock (engine::clock), so headless runs see the time they set.

#include <string>

/// Day of the year in local time, 0 for 1 January.
int getDay();
/// Local time as "%d-%d-%d %d:%d:%d": year, month 1-12, day, hour, minute, second, without leading zeros.
std::string getDate();
/// seconds * 1000 + microseconds / 1000 of the wall clock, wrapped to 32 bits.
int getMilliseconds();
/// The wall clock's whole seconds.
int getSeconds();
