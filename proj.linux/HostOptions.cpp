#include "HostOptions.h"

#include <cstdlib>
#include <cstring>

namespace {
bool parseCount(const char* text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 100000000) return false;
    out = static_cast<int>(value);
    return true;
}
}  // namespace

const char* hostUsage() {
    return "usage: brakkmarch [--headless] [--frames N] [--save-dir DIR] [--assets DIR]\n"
           "       brakkmarch --check-data DIR\n"
           "  --headless        run without a window, as fast as possible, with a fixed 1/60 s step\n"
           "  --frames N        headless: how many frames to run (default 600)\n"
           "  --save-dir DIR    keep the saved game and the settings in DIR\n"
           "  --assets DIR      read the packaged assets from DIR\n"
           "  --check-data DIR  load stage1/2/3.ybd from DIR, print them as JSON, exit\n";
}

std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (!std::strcmp(arg, "--headless")) {
            options.headless = true;
        } else if (!std::strcmp(arg, "--frames")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            if (!parseCount(v, options.frames)) {
                error = std::string("--frames takes a whole number, not '") + v + "'";
                return std::nullopt;
            }
        } else if (!std::strcmp(arg, "--save-dir")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.saveDir = v;
        } else if (!std::strcmp(arg, "--assets")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.assetsDir = v;
        } else if (!std::strcmp(arg, "--check-data")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.checkDataDir = v;
        } else if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            options.showHelp = true;
        } else {
            error = std::string("unknown argument '") + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}
