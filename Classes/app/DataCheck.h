#pragma once
// The data check for people who edit the tables: `brakkmarch --check-data DIR`.

#include <string>

/// Loads "stage1.ybd", "stage2.ybd" and "stage3.ybd" from the folder dir through the game's own loader
/// and prints the tables as JSON on stdout (returns 0), or the loader's error line on stderr (returns 1).
int runDataCheck(const std::string& dir);
