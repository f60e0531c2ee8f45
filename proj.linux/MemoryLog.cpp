#include "MemoryLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/// The value in kB of a "VmRSS:"-style line of /proc/self/status; -1 when it cannot be read.
long statusKilobytes(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    long value = -1;
    char line[256];
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0) {
            value = std::strtol(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return value;
}

/// Starts the next peak from the resident size now ("5" to clear_refs resets VmHWM).
void resetPeak() {
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

}  // namespace

void MemoryLog::afterFrames(int frames) {
    if (m_every <= 0 || frames <= 0 || frames % m_every != 0) return;
    const long rss = statusKilobytes("VmRSS:");
    const long peak = statusKilobytes("VmHWM:");
    std::fprintf(stderr, "MEMORY frame=%d rss_kb=%ld peak_kb=%ld\n", frames, rss, peak);
    std::fflush(stderr);
    resetPeak();
}
