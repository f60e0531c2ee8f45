/*
 * Checks the file name given for a picture and turns the picture taker's result into the JSON
 * answer. takeScreenshot() does not check the name itself, so isScreenshotFileName() belongs
 * before it.
 */
#include "remote/ScreenshotCommand.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace {
// The message below spells this number out, so change both together.
constexpr size_t MAX_PATH_BYTES = 4096;
}

bool isScreenshotFileName(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "screenshot takes the name of the PNG file to write, for example screenshot title.png";
        return false;
    }
    if (path.size() > MAX_PATH_BYTES) {
        error = "a screenshot's file name has at most 4096 bytes";
        return false;
    }
    if (std::any_of(path.begin(), path.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); })) {
        error = "a screenshot's file name holds no control characters";
        return false;
    }
    // A path under four bytes is taken whole and fails the comparison. "a.PNG" gives ".png" and
    // passes, while a bare ".png" is refused by its length.
    std::string ending(path.substr(path.size() >= 4 ? path.size() - 4 : 0));
    std::transform(ending.begin(), ending.end(), ending.begin(), [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    if (ending != ".png" || path.size() == 4) {
        error = "a screenshot is a PNG file: its name ends in .png";
        return false;
    }
    return true;
}

nlohmann::json takeScreenshot(const PictureTaker& taker, const std::string& path) {
    // Calling an empty std::function would throw, so this test comes first.
    if (!taker) return {{"error", "this run draws no pictures"}};
    std::string error;
    if (!taker(path, error)) return {{"error", "no picture was written to '" + path + "': " + error}};
    return {{"ok", true}, {"file", path}};
}
