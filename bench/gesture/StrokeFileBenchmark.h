#pragma once
// What brakkmarch-gesture spends on a large file of strokes: reading and parsing it
// against recognising what was read. The file (100 000 finger-drawn template strokes,
// about 125 MB) is written to the temporary folder the first time it is needed.

#include <map>
#include <string>

namespace GestureBench {

/// Registers "file/read" and "file/recognize".
void registerStrokeFileBenchmarks();

/// One line on the two medians (milliseconds for the whole file), if both ran.
void printStrokeFileSummary(const std::map<std::string, double>& mediansInMicroseconds);

}  // namespace GestureBench
