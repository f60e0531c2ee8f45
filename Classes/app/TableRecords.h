#pragma once
// The records of the three data tables as the files hold them, before they become StageData and
// ItemData. The loader reads these, the data tool writes them, and both check them with TableRules.
// Nothing here uses the engine.
//
// File form (little-endian): "int" is 4 bytes signed, "text" a 4-byte length and that many UTF-8 bytes.
// Each table starts with an int record count.

#include <array>
#include <string>

/// One stage of "stage1", fields in file order. The three decimal numbers and the balloon pairs are
/// texts in the file; StageData holds them converted.
struct StageRecord {
    int stageID = 0;
    int orcNumber = 0;
    std::string refreshInterval;
    std::string refreshOdds;
    int warlockInterval = 0;
    int fatOrcInterval = 0;
    std::string magicBallInterval;
    std::string helicopterInterval;
    std::string magicBottleInterval;
    std::string dropSpeedScale;
    std::string balloonCounts;  ///< "count,odds;count,odds"
    int airshipAttackableDuration = 0;
    int bombBatchNumber = 0;
    int bombNumberPerBatch = 0;
    int bombBatchInterval = 0;
    std::string bombInterval;
    std::string thinOrcGestureSet;
    std::string warlockGestureSet;
    std::string fatOrcGestureSet;
    std::string goldGestureSet;
    int goldSymbolChangeAmount = 0;
    std::string airshipGestureSet;
    std::string symbolChangeInterval;
};

/// One enemy kind of "stage2": its name (not kept by the game), its score and its coins.
struct EnemyRecord {
    std::string name;
    int score = 0;
    int gold = 0;
};

/// One shop item of "stage3", fields in file order.
struct ItemRecord {
    int itemID = 0;
    std::string name;
    std::string describtion;
    int price = 0;
    int payType = 0;
    int pos = 0;
    std::string itemDes;
};

/// A field of a record: its name and where it lives; exactly one of the two members is set.
template <class Record>
struct RecordField {
    const char* name;
    int Record::*number;
    std::string Record::*text;
};

/// The fields of each record in file order; the reader and the writer both walk these lists.
inline constexpr std::array<RecordField<StageRecord>, 23> STAGE_FIELDS{{
    {"stageID", &StageRecord::stageID, nullptr},
    {"orcNumber", &StageRecord::orcNumber, nullptr},
    {"refreshInterval", nullptr, &StageRecord::refreshInterval},
    {"refreshOdds", nullptr, &StageRecord::refreshOdds},
    {"warlockInterval", &StageRecord::warlockInterval, nullptr},
    {"fatOrcInterval", &StageRecord::fatOrcInterval, nullptr},
    {"magicBallInterval", nullptr, &StageRecord::magicBallInterval},
    {"helicopterInterval", nullptr, &StageRecord::helicopterInterval},
    {"magicBottleInterval", nullptr, &StageRecord::magicBottleInterval},
    {"dropSpeedScale", nullptr, &StageRecord::dropSpeedScale},
    {"balloonCounts", nullptr, &StageRecord::balloonCounts},
    {"airshipAttackableDuration", &StageRecord::airshipAttackableDuration, nullptr},
    {"bombBatchNumber", &StageRecord::bombBatchNumber, nullptr},
    {"bombNumberPerBatch", &StageRecord::bombNumberPerBatch, nullptr},
    {"bombBatchInterval", &StageRecord::bombBatchInterval, nullptr},
    {"bombInterval", nullptr, &StageRecord::bombInterval},
    {"thinOrcGestureSet", nullptr, &StageRecord::thinOrcGestureSet},
    {"warlockGestureSet", nullptr, &StageRecord::warlockGestureSet},
    {"fatOrcGestureSet", nullptr, &StageRecord::fatOrcGestureSet},
    {"goldGestureSet", nullptr, &StageRecord::goldGestureSet},
    {"goldSymbolChangeAmount", &StageRecord::goldSymbolChangeAmount, nullptr},
    {"airshipGestureSet", nullptr, &StageRecord::airshipGestureSet},
    {"symbolChangeInterval", nullptr, &StageRecord::symbolChangeInterval},
}};

inline constexpr std::array<RecordField<EnemyRecord>, 3> ENEMY_FIELDS{{
    {"name", nullptr, &EnemyRecord::name},
    {"score", &EnemyRecord::score, nullptr},
    {"gold", &EnemyRecord::gold, nullptr},
}};

inline constexpr std::array<RecordField<ItemRecord>, 7> ITEM_FIELDS{{
    {"itemID", &ItemRecord::itemID, nullptr},
    {"name", nullptr, &ItemRecord::name},
    {"describtion", nullptr, &ItemRecord::describtion},
    {"price", &ItemRecord::price, nullptr},
    {"payType", &ItemRecord::payType, nullptr},
    {"pos", &ItemRecord::pos, nullptr},
    {"itemDes", nullptr, &ItemRecord::itemDes},
}};

/// The smallest number of bytes a record can take: 4 per field (an int, or an empty text's length).
template <class Record, size_t N>
constexpr int minimumRecordBytes(const std::array<RecordField<Record>, N>&) {
    return static_cast<int>(4 * N);
}
