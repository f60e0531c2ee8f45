#pragma once
// The data check for people who edit the tables: `brakkmarch --check-data DIR`, and the same check
// for a run that plays with such tables (`--data DIR`).

#include <string>

/// Loads "stage1.ybd", "stage2.ybd" and "stage3.ybd" from the folder dir through the game's own loader
/// and prints the tables as JSON on stdout (returns 0), or the loader's error line on stderr (returns 1).
int runDataCheck(const std::string& dir);

/// The same load without printing, for `--data DIR`: true when the folder holds three good tables,
/// otherwise false with the loader's error line (or why the folder cannot be read) in `error`.
bool checkDataFolder(const std::string& dir, std::string& error);
