/*
 * Finds logs of human strokes and reads them into labelled point lists, using LineReader for the
 * lines and parseStroke for the points.
 */
#include "HumanStrokeLog.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "LineReader.h"
#include "StrokeText.h"

namespace GestureTool {

std::optional<std::vector<HumanStroke>> readHumanStrokeLog(const std::filesystem::path& file) {
    LineReader reader(file);
    if (!reader.opened()) return std::nullopt;
    std::vector<HumanStroke> strokes;
    std::string_view line;
    while (reader.next(line)) {
        // Only the first tab splits the line; later ones are blanks to parseStroke. "3 fast
        // 7<TAB>10,20 30,40" gives the points (10, 1260) and (30, 1240).
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        auto points = parseStroke(line.substr(tab + 1));
        if (!points || points->empty()) continue;
        for (engine::Vec2& p : *points) p.y = 1280.0f - p.y;  // screen rows to design y up
        // The label is copied because the line's view ends with the next read.
        strokes.push_back({std::string(line.substr(0, tab)), std::move(*points)});
    }
    // A log that breaks off midway gives nothing, not a shortened list.
    if (reader.failed()) return std::nullopt;
    return strokes;
}

std::filesystem::path humanStrokeFolder(const std::filesystem::path& fallback) {
    const char* named = std::getenv("BRAKKMARCH_HUMAN_STROKES");
    // A variable set to an empty text counts as unset.
    if (named != nullptr && *named != '\0') return named;
    return fallback;
}

std::vector<std::filesystem::path> humanStrokeLogs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> logs;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".txt") logs.push_back(it->path());
    // Directory order is unspecified, so sorting keeps runs comparable.
    std::sort(logs.begin(), logs.end());
    return logs;
}

}  // namespace GestureTool
