/*
 * Flattens tables into bytes and puts them on disk. One template serves all three tables: the
 * field lists decide what is written and in which order, so reordering a list changes the file
 * format.
 */
#include "YbdWriter.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Shifting an unsigned copy gives the same bytes on any machine: 258 becomes 02 01 00 00 and -1
// becomes four FF bytes.
void putInt(std::vector<unsigned char>& out, int value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

// The length counts bytes, not characters, and no closing zero follows.
void putText(std::vector<unsigned char>& out, const std::string& text) {
    putInt(out, static_cast<int>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

template <class Record, size_t N>
std::vector<unsigned char> encode(const std::vector<Record>& records, const std::array<RecordField<Record>, N>& fields) {
    std::vector<unsigned char> out;
    // The record count comes first, so an empty table is four zero bytes.
    putInt(out, static_cast<int>(records.size()));
    for (const Record& record : records) {
        for (const RecordField<Record>& field : fields) {
            // A field without a number pointer is taken to be a text.
            if (field.number) {
                putInt(out, record.*field.number);
            } else {
                putText(out, record.*field.text);
            }
        }
    }
    return out;
}

}  // namespace

std::vector<unsigned char> encodeStages(const std::vector<StageRecord>& stages) { return encode(stages, STAGE_FIELDS); }
std::vector<unsigned char> encodeEnemies(const std::vector<EnemyRecord>& enemies) { return encode(enemies, ENEMY_FIELDS); }
std::vector<unsigned char> encodeItems(const std::vector<ItemRecord>& items) { return encode(items, ITEM_FIELDS); }

bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers both
        // as well as the flush. The block then closes the file before the rename.
        if (!out.flush()) {
            error = temporary + ": cannot write";
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, path, failed);
    if (failed) {
        // The message is taken before the clean-up, which overwrites failed.
        error = path + ": " + failed.message();
        std::filesystem::remove(temporary, failed);
        return false;
    }
    return true;
}
