#pragma once
// Image files for the batch renderer in the browser: PNG and JPEG decoded by stb_image (Debian's
// libstb), into RGBA rows, top down. And the other way: RGBA rows into a PNG file (screenshots).

#include <string>
#include <vector>

namespace engine {

/// False, with a log line, when the file cannot be read or decoded.
bool decodeImageFile(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba);

/// Writes `rgba` (width x height, rows top down) as an opaque PNG. False, with a log line, on failure.
bool writePngFile(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace engine
