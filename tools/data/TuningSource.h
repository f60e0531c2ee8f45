#pragma once
// Reads the JSON tuning files. Every field is required and unknown fields are refused, so a typo in a
// name cannot silently fall back to zero. Errors name the file, the record and the field.

#include <string>

#include "TuningTables.h"

/// Reads stage1.json, stage2.json and stage3.json from dir. False with `error` set on the first problem.
bool readTuningTables(const std::string& dir, TuningTables& tables, std::string& error);
