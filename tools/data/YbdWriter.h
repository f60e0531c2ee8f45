#pragma once
// Writes the game's table files: little-endian 4-byte integers and texts with a 4-byte length.

#include <string>
#include <vector>

#include "app/TableRecords.h"

std::vector<unsigned char> encodeStages(const std::vector<StageRecord>& stages);
std::vector<unsigned char> encodeEnemies(const std::vector<EnemyRecord>& enemies);
std::vector<unsigned char> encodeItems(const std::vector<ItemRecord>& items);

/// Writes bytes to path through a temporary file renamed into place, so a failed build never leaves a
/// half-written table behind. False with `error` set.
bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);
