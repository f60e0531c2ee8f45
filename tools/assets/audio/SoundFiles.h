#pragma once
// Writing sounds: 16-bit PCM WAV files, and MP3 files encoded by the lame command-line encoder.

#include <filesystem>

#include "audio/Synth.h"

namespace audio {

/// Writes a mono 16-bit WAV. Throws std::runtime_error when it cannot.
void writeWav(const Buffer& buffer, const std::filesystem::path& path);
/// Encodes the buffer to MP3 at `kbps` through lame (a temporary WAV beside the output). Throws
/// std::runtime_error when lame cannot be run or fails.
void writeMp3(const Buffer& buffer, const std::filesystem::path& path, int kbps);

}  // namespace audio
