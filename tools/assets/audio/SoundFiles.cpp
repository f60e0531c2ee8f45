/*
 * Turns a finished buffer into a sound file. The WAV writer emits a header and 16-bit samples byte
 * by byte; the MP3 writer stores such a WAV beside the target, has the external encoder convert
 * it, and deletes it. Failures of either step reach the caller as exceptions.
 */
#include "audio/SoundFiles.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace audio {

namespace {

// Low byte first, as WAV requires, whatever the byte order of the host.
void put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
    out.write(bytes, 2);
}
void put32(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.write(bytes, 4);
}

/// Runs a program with its arguments (no shell, so paths need no quoting) and waits for it.
int run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // These pointers refer to the caller's strings, which must stay alive until the program has
    // been started.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The first argument must be a path to the program, since posix_spawn does not search PATH.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // Death by a signal counts as failure, like a failed start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void writeWav(const Buffer& buffer, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t dataBytes = uint32_t(buffer.samples().size() * 2);
    out.write("RIFF", 4);
    // Counts everything after the first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, SAMPLE_RATE);
    put32(out, SAMPLE_RATE * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : buffer.samples()) {
        // Clamping comes first because a louder sample would wrap around in 16 bits.
        const long v = std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0);
        put16(out, uint16_t(int16_t(v)));
    }
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeMp3(const Buffer& buffer, const std::filesystem::path& path, int kbps) {
    std::filesystem::path wav = path;
    // Appends, so a.mp3 uses a.mp3.tmp.wav.
    wav += ".tmp.wav";
    writeWav(buffer, wav);
    const int status = run({BRAKKMARCH_LAME, "--quiet", "-m", "m", "-b", std::to_string(kbps), wav.string(),
                            path.string()});
    // Removed before the status check, so a failed encoding leaves no temporary file.
    std::filesystem::remove(wav);
    if (status != 0) throw std::runtime_error("lame could not encode " + path.string());
}

}  // namespace audio
