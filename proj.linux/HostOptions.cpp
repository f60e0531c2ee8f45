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
           "                  [--screenshot FILE.png] [--screenshot-every K DIR] [--window-size WxH]\n"
           "       brakkmarch --check-data DIR\n"
           "       brakkmarch --gallery DIR [--assets DIR]\n"
           "  --headless        run without a window, as fast as possible, with a fixed 1/60 s step\n"
           "  --frames N        headless: how many frames to run (default 600); window: stop after N\n"
           "  --screenshot FILE.png       write the last frame as a picture\n"
           "  --screenshot-every K DIR    headless: write every K-th frame into DIR\n"
           "  --window-size WxH the window's size (default: fit the display at 9:16)\n"
           "  --save-dir DIR    keep the saved game and the settings in DIR\n"
           "  --assets DIR      read the packaged assets from DIR\n"
           "  --check-data DIR  load stage1/2/3.ybd from DIR, print them as JSON, exit\n"
           "  --gallery DIR     write contact sheets of every picture and animation into DIR, exit\n";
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
            options.framesGiven = true;
        } else if (!std::strcmp(arg, "--screenshot")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.screenshotPath = v;
        } else if (!std::strcmp(arg, "--screenshot-every")) {
            const char* k = value(arg);
            if (!k) return std::nullopt;
            if (!parseCount(k, options.screenshotEvery) || options.screenshotEvery == 0) {
                error = std::string("--screenshot-every takes a frame count of 1 or more, not '") + k + "'";
                return std::nullopt;
            }
            const char* dir = value(arg);
            if (!dir) return std::nullopt;
            options.screenshotDir = dir;
        } else if (!std::strcmp(arg, "--window-size")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            std::string size = v;
            size_t x = size.find('x');
            if (x == std::string::npos || !parseCount(size.substr(0, x).c_str(), options.windowWidth) ||
                !parseCount(size.substr(x + 1).c_str(), options.windowHeight) || options.windowWidth < 90 ||
                options.windowHeight < 160 || options.windowWidth > 16384 || options.windowHeight > 16384) {
                error = std::string("--window-size takes WIDTHxHEIGHT (at least 90x160), not '") + v + "'";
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
        } else if (!std::strcmp(arg, "--gallery")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.galleryDir = v;
        } else if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            options.showHelp = true;
        } else {
            error = std::string("unknown argument '") + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}
