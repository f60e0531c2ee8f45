/*
 * Turns the command line into a filled HostOptions, or into one error message and no options. The
 * loop reads the arguments from left to right, checking each value on its own and noting in the
 * "given" flags what the user really typed. Rules between options wait until the loop is done, so
 * the order of the arguments does not matter. The demo expansion comes first among them because it
 * sets fields the later checks read, and the replay rules come last. The usage text is written by
 * hand, so a new option has to be added both there and to the parser.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "HeadlessDemo.h"
#include "remote/ScreenshotCommand.h"
#include "text/LanguageChoice.h"

namespace {
// Accepts the text only when strtol consumes all of it: "12x" stops at the x, "" has no digits,
// and "0x10" stops after the 0 because the base is ten. On failure `out` keeps its old value.
bool parseWhole(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE from an
    // earlier call would refuse a good number.
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < min || value > max) return false;
    out = value;
    return true;
}

// The upper limit fits an int, so the cast below loses nothing. Zero passes, and callers that need
// at least 1 test for it themselves.
bool parseCount(const char* text, int& out) {
    long value = 0;
    if (!parseWhole(text, 0, 100000000, value)) return false;
    out = static_cast<int>(value);
    return true;
}
/// The field an option that names a file or a folder fills in; null for other options.
std::string* pathOption(HostOptions& options, const char* arg) {
    // The pointers lead into the caller's `options`, so the caller stores the value by writing
    // through the one returned. A row here is all the parsing a new path option needs.
    const std::pair<const char*, std::string*> fields[] = {
        {"--screenshot", &options.screenshotPath}, {"--save-dir", &options.saveDir},
        {"--assets", &options.assetsDir},          {"--check-data", &options.checkDataDir},
        {"--gallery", &options.galleryDir},        {"--data", &options.launch.dataDir},
        {"--demo", &options.demoDir},
        {"--record", &options.recordPath},         {"--replay", &options.replayPath},
        {"--final-state", &options.finalStatePath}, {"--summary", &options.summaryPath},
    };
    // Whole names are compared, so "--screenshot-every" does not match "--screenshot" and reaches
    // its own branch in the parser.
    for (const auto& [name, field] : fields)
        if (!std::strcmp(arg, name)) return field;
    return nullptr;
}

/// A replay takes its start and its input from the record: what would change either is refused.
bool replayOptionsFit(const HostOptions& options, std::string& error) {
    // The first conflict found is the one reported, so a command line with several shows them one
    // at a time. The caller has already made sure that a replay was asked for.
    if (options.remote) {
        error = "--replay plays the record's own input; --remote does not apply";
    } else if (options.seedGiven || options.startGiven) {
        error = "--replay starts as the record says; --seed and --start do not apply";
    } else if (options.framesGiven) {
        error = "--replay runs as long as the record; --frames does not apply";
    } else if (!options.recordPath.empty()) {
        error = "--replay and --record do not go together: the record is already written";
    } else if (!options.saveDir.empty()) {
        error = "--replay plays on a scratch copy of the saved game its record starts from; --save-dir does not apply";
    } else if (options.autoplay) {
        error = "--replay plays the record's own input, the autoplay player's included; --autoplay does not apply";
    } else {
        return true;
    }
    return false;
}

}  // namespace

const char* hostUsage() {
    return "usage: brakkmarch [--headless] [--frames N] [--save-dir DIR] [--assets DIR]\n"
           "                  [--screenshot FILE.png] [--screenshot-every K DIR] [--window-size WxH]\n"
           "                  [--seed N] [--start play] [--data DIR] [--lang en|zh] [--record FILE]\n"
           "                  [--final-state FILE]\n"
           "                  [--autoplay [--skill novice|good|perfect]] [--summary FILE] [--log-memory N]\n"
           "       brakkmarch --headless --remote [--seed N] [--start play] [--data DIR] [--lang en|zh]\n"
           "                  [--save-dir DIR]\n"
           "                  [--record FILE] [--final-state FILE]\n"
           "       brakkmarch [--headless] --replay FILE [--final-state FILE] [--data DIR] [--screenshot ...]\n"
           "       brakkmarch --demo DIR [--frames N] [--seed N] [--skill novice|good|perfect] [--summary FILE]\n"
           "       brakkmarch --check-data DIR\n"
           "       brakkmarch --gallery DIR [--assets DIR]\n"
           "  --headless        run without a window, as fast as possible, with a fixed 1/60 s step\n"
           "  --frames N        headless: how many frames to run (default 600); window: stop after N\n"
           "  --screenshot FILE.png       write the last frame as a picture\n"
           "  --screenshot-every K DIR    headless: write every K-th frame into DIR\n"
           "  --window-size WxH the window's size (default: fit the display at 9:16)\n"
           "  --remote          headless: read commands from stdin, answer each with one JSON line\n"
           "                    on stdout (docs/remote.md)\n"
           "  --seed N          start the game's clock at N seconds (default: headless 1767225600, a\n"
           "                    window the real time); the same seed and input replay exactly\n"
           "  --start play      go straight to the play screen, as if title, intro and tutorial were done\n"
           "  --data DIR        play with stage1/2/3.ybd from DIR (checked as --check-data does)\n"
           "  --lang en|zh      the game speaks English or Chinese in this run (default: the language chosen\n"
           "                    in the settings, else the system's from LC_ALL, LC_MESSAGES or LANG,\n"
           "                    else English)\n"
           "  --save-dir DIR    keep the saved game and the settings in DIR\n"
           "  --assets DIR      read the packaged assets from DIR\n"
           "  --record FILE     write the run's start and every touch and key to FILE (docs/replay.md)\n"
           "  --replay FILE     play a recorded run again, on a scratch copy of the save it started from;\n"
           "                    in a window the mouse and keys are ignored, closing the window stops it\n"
           "  --final-state FILE          at exit, write the remote-interface state there as JSON\n"
           "  --summary FILE    at exit, write the run's statistics there as JSON (docs/autoplay.md)\n"
           "  --autoplay        the built-in player plays from launch (docs/autoplay.md); headless without\n"
           "                    --frames it plays one play-through (an hour of game time at most); in a\n"
           "                    window it is an attract mode on a copy of the saved game, of which nothing\n"
           "                    is kept: any click or key hands the game back\n"
           "  --skill S         the autoplay player's skill: novice, good (the default) or perfect\n"
           "  --log-memory N    every N frames, write the frame and the memory in use to stderr\n"
           "  --demo DIR        headless: the autoplay player plays a minute of game time (--frames N:\n"
           "                    N frames) from the play screen on a scratch save; a picture every 10 s\n"
           "                    and of the last frame go into DIR; prints the run's figures\n"
           "  --check-data DIR  load stage1/2/3.ybd from DIR, print them as JSON, exit\n"
           "  --gallery DIR     write contact sheets of every picture and animation into DIR, exit\n"
           "  --version         print the game's version\n";
}

std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error) {
    HostOptions options;
    // Each option says one thing once: of `--seed 1 --seed 2` neither could be the one meant.
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const std::string option = std::strcmp(arg, "-h") == 0 ? "--help" : arg;
        // Only option names get here, since the loop skips values as they are taken. A folder name
        // may therefore repeat, and "-h" after "--help" counts as a repeat because it was mapped
        // to the long name above.
        if (option.rfind("--", 0) == 0 && !given.insert(option).second) {
            error = option + " is given twice; give each option once";
            return std::nullopt;
        }
        // Takes the next argument whatever it looks like and moves the loop's `i` past it. In
        // `--frames --headless` the second word becomes the value and is then refused as not a
        // number.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        // Path options are tried before the chain of names below, and all share one rule for their
        // value.
        if (std::string* into = pathOption(options, arg)) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            // An empty path field means "not given" in the checks after the loop, so an empty
            // value would pass for a missing option.
            if (!*v) {
                error = std::string(arg) + " takes a file or folder name";
                return std::nullopt;
            }
            *into = v;
        } else if (!std::strcmp(arg, "--headless")) {
            options.headless = true;
        } else if (!std::strcmp(arg, "--frames")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            if (!parseCount(v, options.frames)) {
                error = std::string("--frames takes a whole number, not '") + v + "'";
                return std::nullopt;
            }
            // The frame count has a default, so its value cannot show whether the user set it. The
            // demo, remote and replay rules need to know that.
            options.framesGiven = true;
        } else if (!std::strcmp(arg, "--screenshot-every")) {
            // This option takes two values, the count and then the folder, so `value` is called
            // twice and the order of the calls is the order on the command line.
            const char* k = value(arg);
            if (!k) return std::nullopt;
            // Zero is refused because a zero interval stands for no periodic pictures in the later
            // checks.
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
            // For "720x1280" the x is at 3, giving "720" and "1280". The test for a missing x must
            // come first, since the substrings depend on its position. A second x, as in
            // "720x1280x2", fails in parseCount as trailing text.
            if (x == std::string::npos || !parseCount(size.substr(0, x).c_str(), options.windowWidth) ||
                !parseCount(size.substr(x + 1).c_str(), options.windowHeight) || options.windowWidth < 90 ||
                options.windowHeight < 160 || options.windowWidth > 16384 || options.windowHeight > 16384) {
                error = std::string("--window-size takes WIDTHxHEIGHT (at least 90x160), not '") + v + "'";
                return std::nullopt;
            }
        } else if (!std::strcmp(arg, "--autoplay")) {
            options.autoplay = true;
        } else if (!std::strcmp(arg, "--skill")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            // An unknown name gives an empty optional, so the default skill is never silently used
            // in its place.
            const std::optional<AutoplaySkill> skill = parseAutoplaySkill(v);
            if (!skill) {
                error = std::string("--skill takes novice, good or perfect, not '") + v + "'";
                return std::nullopt;
            }
            options.skill = *skill;
            options.skillGiven = true;
        } else if (!std::strcmp(arg, "--log-memory")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            if (!parseCount(v, options.memoryLogEvery) || options.memoryLogEvery == 0) {
                error = std::string("--log-memory takes a frame count of 1 or more, not '") + v + "'";
                return std::nullopt;
            }
        } else if (!std::strcmp(arg, "--remote")) {
            options.remote = true;
        } else if (!std::strcmp(arg, "--seed")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            long seed = 0;
            // Seeds go through parseWhole directly because parseCount stops at 100000000, below
            // even the default headless seed of 1767225600.
            if (!parseWhole(v, 0, MAX_SEED_SECONDS, seed)) {
                error = std::string("--seed takes a whole number of seconds from 0 to ") +
                        std::to_string(MAX_SEED_SECONDS) + ", not '" + v + "'";
                return std::nullopt;
            }
            options.launch.clockStart = engine::clock::WallTime{seed, 0};
            options.seedGiven = true;
        } else if (!std::strcmp(arg, "--lang")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            // The parsed language is used only as a check; the code itself is stored as text.
            if (!text::parseLanguageCode(v)) {
                error = std::string("--lang takes en or zh, not '") + v + "'";
                return std::nullopt;
            }
            options.launch.lang = v;
        } else if (!std::strcmp(arg, "--start")) {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            if (std::strcmp(v, "play") != 0) {
                error = std::string("--start takes 'play', not '") + v + "'";
                return std::nullopt;
            }
            // Two fields are set because the demo also turns on startInPlay: startGiven records
            // that the user asked for it, which the demo and replay rules refuse.
            options.launch.startInPlay = true;
            options.startGiven = true;
        } else if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            // Help and version are only noted here. Parsing goes on, so a mistake elsewhere on the
            // command line still ends in an error.
            options.showHelp = true;
        } else if (!std::strcmp(arg, "--version")) {
            options.showVersion = true;
        } else {
            // Stray words land here as well as misspelt options: in `--frames 600 1200` the 1200
            // belongs to no option.
            error = std::string("unknown argument '") + arg + "'";
            return std::nullopt;
        }
    }
    // Must run before the checks below, which see the demo's headless and autoplay settings as if
    // they had been typed. It also refuses --replay itself, so the framesGiven it sets never
    // reaches the replay rules.
    if (!applyDemoOptions(options, error)) return std::nullopt;
    if (options.remote && !options.headless) {
        error = "--remote needs --headless";
        return std::nullopt;
    }
    if (options.remote && (options.framesGiven || !options.screenshotPath.empty() || options.screenshotEvery > 0)) {
        error = "--remote runs the frames its commands ask for; --frames and the screenshots do not apply";
        return std::nullopt;
    }
    // The skill has a default, so only skillGiven can tell a typed `--skill good` from no option
    // at all.
    if (options.skillGiven && !options.autoplay) {
        error = "--skill sets the autoplay player's skill; it needs --autoplay";
        return std::nullopt;
    }
    if (options.autoplay && options.remote) {
        error = "--remote hands the game to its client; --autoplay does not go with it";
        return std::nullopt;
    }
    if (!options.screenshotPath.empty()) {
        // The picture is PNG data whatever the name says; a ".jpg" holding PNG would fool its reader.
        std::string why;
        // With --demo this also tests the last.png path filled in above.
        if (!isScreenshotFileName(options.screenshotPath, why)) {
            error = "--screenshot: " + why + ", not '" + options.screenshotPath + "'";
            return std::nullopt;
        }
    }
    // Skipped without --replay, since these rules would otherwise refuse ordinary runs that use
    // --seed, --frames or --save-dir.
    if (!options.replayPath.empty() && !replayOptionsFit(options, error)) return std::nullopt;
    return options;
}
