#pragma once
// Logs of strokes drawn by people: one stroke a line, "<label><TAB>x1,y1 x2,y2 ...", in
// screen pixels with y pointing down. The tool reports on them and the benchmark and the
// tests time and check the recognizer on them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gesture/GestureTemplate.h"

namespace GestureTool {

struct HumanStroke {
    std::string label;               // the text before the tab, e.g. "3 fast 7"
    GestureRecognizer::Path points;  // design coordinates: y turned to point up (1280 - y)
};

/// The strokes of one log, in file order. Lines without a tab, with a malformed point or
/// with no point at all are skipped. Nothing when the file cannot be read.
std::optional<std::vector<HumanStroke>> readHumanStrokeLog(const std::filesystem::path& file);

/// Where the shared logs of human strokes are looked for: the folder named by the
/// environment variable BRAKKMARCH_HUMAN_STROKES, else `fallback`.
std::filesystem::path humanStrokeFolder(const std::filesystem::path& fallback);

/// The ".txt" logs of a folder, sorted by name; empty when there is no such folder.
std::vector<std::filesystem::path> humanStrokeLogs(const std::filesystem::path& folder);

}  // namespace GestureTool
