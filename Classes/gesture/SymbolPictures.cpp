/*
 * Turns a symbol into a picture name by using its numeric value as an index into one of two fixed
 * tables, so the order of the entries must follow the enum's values.
 */
#include "gesture/SymbolPictures.h"

namespace GestureRecognizer {

const std::array<const char*, 12> kBalloonPictures = {
    "fen", "huang", "lv", "hong", "hui", "lan", "zi", "zi1", "zi2", "zi3", "shenlan", "taoxinqiqiu",
};

// "hao_shenlain" is the file's real name, misspelling included.
const std::array<const char*, kGestureSymbolCount> kSymbolIcons = {
    "hao_fen", "hao_huang", "hao_lv",       "hao_hong", "hao_hui",  "hao_lan",
    "hao_zi",  "hao_zi1",   "hao_zi2",      "hao_zi3",  "hao_shenlain", "xing",
    "shandian", "taoxin",   "oumiga",       "burenshi", "beita",
};

const char* balloonPicture(GestureSymbolType symbol) {
    const int index = static_cast<int>(symbol);
    // The limit is this table's own size, so symbol 12 gives nullptr here while symbolIcon still
    // returns "shandian" for it.
    if (index < 0 || index >= static_cast<int>(kBalloonPictures.size())) return nullptr;
    return kBalloonPictures[static_cast<unsigned>(index)];
}

const char* symbolIcon(GestureSymbolType symbol) {
    const int index = static_cast<int>(symbol);
    // Negative values must be turned away before the cast below, which would make -1 a huge
    // unsigned index.
    if (index < 0 || index >= kGestureSymbolCount) return nullptr;
    return kSymbolIcons[static_cast<unsigned>(index)];
}

}  // namespace GestureRecognizer
