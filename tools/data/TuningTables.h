#pragma once
// The three tuning tables as the designers write them (res/data/*.json), turned into the records that
// the game's files hold.

#include <string>
#include <vector>

#include "app/TableRecords.h"

/// An enemy kind with the name the tuning file gives it ("thinOrc", ...); the kind is not stored in the
/// game's file, only checked.
struct TunedEnemy {
    std::string kind;
    EnemyRecord record;
};

/// A shop item with its kind ("fire", "upgradeGold", "magicPhi", ...), checked against the shop's order.
struct TunedItem {
    std::string kind;
    ItemRecord record;
};

struct TuningTables {
    std::vector<StageRecord> stages;
    std::vector<TunedEnemy> enemies;
    std::vector<TunedItem> items;
};
