#pragma once
// RunSummary: the launch's run statistics (Classes/app/RunStatistics) as the JSON that `--summary FILE`
// writes when a run ends, headless, remote, in a window or replayed. Keys sorted, whole numbers only,
// no wall-clock field: the same run gives the same file, byte for byte. docs/autoplay.md lists the keys.

#include <string>

#include <nlohmann/json_fwd.hpp>

struct RunStatistics;

/// The summary of `statistics` after `frames` frames.
nlohmann::json describeRunSummary(const RunStatistics& statistics, unsigned frames);

/// Writes the summary of the controller's statistics after `frames` frames to `path` (two spaces of
/// indent and a line end), replacing the file whole. False, with the reason in `error`, when it cannot.
bool writeRunSummary(const std::string& path, unsigned frames, std::string& error);
