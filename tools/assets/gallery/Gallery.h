#pragma once
// The asset pack's gallery: contact sheets that show every picture of the pack with its name, key
// frames of every movement of every animation, the layouts at the frames of their timelines, and the
// play field put together the way the game puts it together.

#include <string>

/// Writes the sheets as PNG files into `dir` (made when missing), reading the pack through the game's
/// search paths under FileUtils' default resource root (installed here when no search path is set
/// yet). Returns 0 when every sheet was written, 1 otherwise.
int runGallery(const std::string& dir);
