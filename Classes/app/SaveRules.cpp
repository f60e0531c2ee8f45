#include "app/SaveRules.h"

#include <algorithm>
#include <charconv>

namespace saverules {

namespace {

/// What older builds stored as a first launch's coins (the amount in memory differed).
constexpr int OLD_FIRST_LAUNCH_STORED_MONEY = 500;

bool readsAs(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

/// Whether `value` is one a first launch writes under `key`; "day" and "isObtain" hold nothing of the
/// player's, so any value of theirs will do.
bool isFirstLaunchValue(const std::string& key, long long value, int written) {
    if (key == "day" || key == "isObtain") return true;
    if (key == "Money") return value == OLD_FIRST_LAUNCH_STORED_MONEY || value == FIRST_LAUNCH_MONEY;
    return value == written;
}

}  // namespace

std::vector<std::pair<std::string, int>> firstLaunchValues(int day) {
    return {{"isExist", 1},  {"day", day},   {"isObtain", 0}, {"Money", FIRST_LAUNCH_MONEY},
            {"Highest", 0},  {"fire", 0},    {"shield", 0},   {"blackHole", 0},
            {"Buff0", 0},    {"Buff1", 0},   {"Buff2", 0},    {"Buff3", 0},
            {"GestureLibrarySize", 1}};
}

bool isCutShortFirstLaunch(const std::vector<std::pair<std::string, std::string>>& stored) {
    const std::vector<std::pair<std::string, int>> whole = firstLaunchValues(0);
    size_t firstLaunchKeys = 0;
    for (const auto& [key, text] : stored) {
        if (key == "isRepeat") continue;  // the play layer's, not progress
        // Named again for the lambda: clang before 16 cannot capture a structured binding.
        const auto written = std::find_if(whole.begin(), whole.end(), [&name = key](const auto& entry) { return entry.first == name; });
        long long value = 0;
        if (written == whole.end() || !readsAs(text, value) || !isFirstLaunchValue(key, value, written->second)) return false;
        ++firstLaunchKeys;
    }
    return firstLaunchKeys < whole.size();
}

}  // namespace saverules
