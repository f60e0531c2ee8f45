/*
 * Turns the page's argument list into a WebOptions in one pass from left to right, then checks
 * which options may stand together. The first problem ends the parse: `error` gets the message and
 * no options come back, so main never starts a run from half-read arguments. Checks on a single
 * value sit in its branch; checks between options wait until the loop is over, so the order of the
 * arguments doesn't matter.
 */
#include "WebOptions.h"

#include <charconv>
#include <set>

std::optional<WebOptions> parseWebOptions(const std::vector<std::string>& arguments, std::string& error) {
    WebOptions options;
    std::set<std::string> seen;
    bool skillGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Only option names get here, because value() steps past what it reads; a value may
        // therefore equal an earlier one.
        if (!seen.insert(name).second) {
            error = name + " is given twice";
            return std::nullopt;
        }
        // Moves the loop's own `i` onto the value, and the loop's ++i then goes on to the next
        // name: with --seed 42 --autoplay, `i` goes 0, 1, 2.
        auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return false;
            }
            into = arguments[++i];
            return true;
        };
        std::string text;
        if (name == "--seed") {
            if (!value(text)) return std::nullopt;
            long seconds = -1;
            const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // from_chars stops at the first character that doesn't fit, so "42s" yields 42 without
            // an error; only the `end` test refuses it. Empty text and overflow come back in
            // `problem`.
            if (problem != std::errc() || end != text.data() + text.size() || seconds < 0 || seconds > MAX_SEED_SECONDS) {
                error = "--seed takes a whole number of seconds from 0 to " + std::to_string(MAX_SEED_SECONDS) +
                        ", not '" + text + "'";
                return std::nullopt;
            }
            options.launch.clockStart = {seconds, 0};
            // 0 is a valid seed, so the clock value can't show whether one was given; without this
            // flag main puts the real time in its place.
            options.seedGiven = true;
        } else if (name == "--start") {
            if (!value(text)) return std::nullopt;
            if (text != "play") {
                error = "--start takes play, not '" + text + "'";
                return std::nullopt;
            }
            options.launch.startInPlay = true;
        } else if (name == "--lang") {
            if (!value(text)) return std::nullopt;
            if (text != "en" && text != "zh") {
                error = "--lang takes en or zh, not '" + text + "'";
                return std::nullopt;
            }
            options.launch.lang = text;
        } else if (name == "--skill") {
            if (!value(text)) return std::nullopt;
            const std::optional<AutoplaySkill> skill = parseAutoplaySkill(text);
            if (!skill) {
                error = "--skill takes novice, good or perfect, not '" + text + "'";
                return std::nullopt;
            }
            options.skill = *skill;
            // GOOD is also the default, so options.skill alone can't tell "--skill good" from no
            // --skill.
            skillGiven = true;
        } else if (name == "--speed") {
            if (!value(text)) return std::nullopt;
            int speed = 0;
            const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), speed);
            // Starting at 1 keeps 0 free to mean "not given", which leaves main's own steps per
            // paint in force, such as a replay's 10.
            if (problem != std::errc() || end != text.data() + text.size() || speed < 1 || speed > 100) {
                error = "--speed takes a whole number of steps a frame from 1 to 100, not '" + text + "'";
                return std::nullopt;
            }
            options.speed = speed;
        } else if (name == "--autoplay") {
            options.autoplay = true;
        } else if (name == "--record") {
            options.record = true;
        } else if (name == "--replay") {
            options.replay = true;
        } else if (name == "--remote") {
            options.remote = true;
        } else {
            error = "'" + name + "' is not an option of the page";
            return std::nullopt;
        }
    }
    if (skillGiven && !options.autoplay) {
        error = "--skill sets the autoplay player's skill; it needs --autoplay";
        return std::nullopt;
    }
    // An empty lang means --lang was absent, since its branch stores only en or zh. --speed and
    // --remote remain allowed with a replay.
    if (options.replay && (options.record || options.autoplay || options.seedGiven || options.launch.startInPlay ||
                           !options.launch.lang.empty())) {
        error = "--replay plays the record's own start and input; it takes no --record, --autoplay, --seed, --start or --lang";
        return std::nullopt;
    }
    return options;
}
