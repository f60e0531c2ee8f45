/*
 * Splits comma-separated symbol lists into texts and draws from such a list by removing a random
 * entry, so an entry comes up twice only if the list holds it twice.
 */
#include "objects/GestureSets.h"

#include <cstdlib>

#include "common/RandomUtils.h"
#include "common/StringUtils.h"

std::vector<std::string> splitGestureSet(const std::string& text) {
    std::vector<std::string> entries;
    for (std::string& entry : split_string(text, ',')) {
        if (!trim(entry).empty()) entries.push_back(entry);
    }
    return entries;
}

bool drawSymbolFrom(std::vector<std::string>& set, GestureRecognizer::GestureSymbolType& symbol) {
    // Tested first, because size() - 1 would be -1 for an empty set.
    if (set.empty()) return false;
    const int k = getRandomNum(0, static_cast<int>(set.size()) - 1);
    symbol = static_cast<GestureRecognizer::GestureSymbolType>(std::atoi(set[size_t(k)].c_str()));
    set.erase(set.begin() + k);
    return true;
}
