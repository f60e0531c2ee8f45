// fuzz_data: arbitrary bytes as the game's three data files, read through FileReader and the
// controller's table loader. Nothing may crash, read outside its buffer, or grow without bound.
//
// The first byte chooses what the rest is:
//   0, 1, 2  one of stage1, stage2, stage3; the other two are valid tables
//   3        all three, separated by the marker "|YBD|"
//   4        a FileReader program: a count k, k operation bytes, then the data they read

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <engine/base/Ref.h>
#include <engine/platform/Log.h>

#include "app/GameController.h"
#include "app/TableRecords.h"
#include "common/FileReader.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes four bytes, lowest first, so 258 becomes 2, 1, 0, 0. Going through unsigned makes the
// shifts well defined for negative values.
void putInt(Bytes& out, int value) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(static_cast<unsigned>(value) >> (8 * k)));
}
// A text is its byte length and then its bytes, with no terminator: "3,1.5" is 5, 0, 0, 0 and five
// characters.
void putText(Bytes& out, const std::string& text) {
    putInt(out, static_cast<int>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// A table is the record count followed by the records, with fields in the order of the given list.
// That list decides the layout, so a field added there is written here too.
template <class Record, size_t N>
Bytes encode(const std::vector<Record>& records, const std::array<RecordField<Record>, N>& fields) {
    Bytes out;
    putInt(out, static_cast<int>(records.size()));
    for (const Record& r : records) {
        for (const auto& f : fields) {
            // A field points at either a number or a text member; a null number pointer means
            // text.
            if (f.number) putInt(out, r.*f.number); else putText(out, r.*f.text);
        }
    }
    return out;
}

/// Small valid tables to go with a fuzzed one.
struct ValidTables {
    Bytes stages, enemies, items;
    ValidTables() {
        StageRecord s;
        s.stageID = 1;
        s.orcNumber = 8;
        s.refreshInterval = "3,1.5";
        s.refreshOdds = "100,0,0";
        s.warlockInterval = 99;
        s.fatOrcInterval = 99;
        s.helicopterInterval = "4";
        s.dropSpeedScale = "0.3";
        s.balloonCounts = "1,100";
        s.bombInterval = "0";
        s.thinOrcGestureSet = s.warlockGestureSet = s.fatOrcGestureSet = s.goldGestureSet = "0,1";
        s.goldSymbolChangeAmount = 1;
        s.airshipGestureSet = "0,1,0,1";
        s.symbolChangeInterval = "5";
        stages = encode(std::vector<StageRecord>{s}, STAGE_FIELDS);
        enemies = encode(std::vector<EnemyRecord>{{"a", 10, 2}, {"b", 30, 6}}, ENEMY_FIELDS);
        std::vector<ItemRecord> list;
        // Twelve items clear the minimum of six that loadTables checks. Items 3 to 6 carry a "%d"
        // placeholder in their third field, and the hundreds run from 100 to 1200.
        for (int i = 0; i < 12; ++i) list.push_back({i, "n", i >= 3 && i <= 6 ? "%d" : "d", 100 * (i + 1), 1, i, "e"});
        items = encode(list, ITEM_FIELDS);
    }
};

class FuzzController : public GameController {
public:
    FuzzController() = default;
};

void fill(FileReader& reader, const Bytes& bytes) { reader.readFromBuffer(bytes.data(), bytes.size(), false); }

// Loads the tables into a fresh controller, so nothing carries over from one input to the next. A
// broken promise ends in a trap, which the fuzzer reports as a crash.
void loadTables(const Bytes& stage1, const Bytes& stage2, const Bytes& stage3) {
    FileReader r1;
    FileReader r2;
    FileReader r3;
    fill(r1, stage1);
    fill(r2, stage2);
    fill(r3, stage3);
    // The controller is reference counted, so it lives on the heap and is given up with release,
    // not delete.
    FuzzController* game = new FuzzController();
    if (game->readDataFrom(r1, r2, r3)) {
        // What the play layer and the shop will do with the tables must be safe too.
        for (const StageData* stage : game->stageList) {
            // Counts and odds are parallel lists: an accepted stage must have at least one pair
            // and no count without its odds.
            if (stage->balloonCounts.size() != stage->balloonCountOdds.size() || stage->balloonCounts.empty()) __builtin_trap();
        }
        if (game->itemList.size() < 6) __builtin_trap();
    } else if (game->getDataError().empty() || !game->stageList.empty() || !game->itemList.empty()) {
        __builtin_trap();  // a refused load must say why and keep nothing
    }
    game->release();
}

// Splits at the first two markers; a third is kept as data of the last part. "a|YBD|b" gives "a",
// "b" and an empty part.
std::vector<Bytes> splitAtMarker(const uint8_t* data, size_t size) {
    static const char marker[] = "|YBD|";
    std::vector<Bytes> parts(1);
    for (size_t i = 0; i < size; ++i) {
        // The length test comes before memcmp, so the comparison never reads past the end of the
        // input.
        if (parts.size() < 3 && i + 5 <= size && std::memcmp(data + i, marker, 5) == 0) {
            parts.emplace_back();
            // Skips four bytes here and the fifth in the loop's own increment.
            i += 4;
            continue;
        }
        parts.back().push_back(data[i]);
    }
    parts.resize(3);
    return parts;
}

// With a count of 2, bytes 1 and 2 are operations and the data starts at byte 3. An input too
// short for its operations is dropped; one with no data left still runs, on an empty buffer.
void runReaderProgram(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const size_t count = data[0];
    if (size < 1 + count) return;
    const uint8_t* ops = data + 1;
    FileReader reader;
    // The low bit of the count also sets the reader's third argument, so both settings get tried
    // without spending another byte.
    reader.readFromBuffer(ops + count, size - 1 - count, (count & 1) != 0);
    // Being volatile, it keeps the compiler from dropping reads whose results are otherwise
    // unused.
    volatile long sink = 0;
    for (size_t i = 0; i < count; ++i) {
        switch (ops[i] % 7) {
        case 0: sink = sink + reader.readInt(); break;
        case 1: sink = sink + reader.readShort(); break;
        case 2: sink = sink + reader.readByte(); break;
        case 3: sink = sink + reader.readBool(); break;
        case 4: sink = sink + static_cast<long>(reader.readUTF(true).size()); break;
        case 5: sink = sink + static_cast<long>(reader.readUTF(false).size()); break;
        case 6: sink = sink + static_cast<long>(reader.readFloat() != 0.0f); break;
        }
        // Checked after each operation, so a read that runs out of data must also leave the
        // position within 0 to the size.
        if (reader.getPosition() < 0 || reader.getPosition() > reader.getSize()) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Discards log messages, so refused tables do not fill the fuzzer's output.
    engine::log::setSink([](engine::log::Level, const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first call and shared by all later ones; it is const, so no input can alter it
    // for the next.
    static const ValidTables valid;
    if (size == 0) return 0;
    // The remainder gives every first byte a mode: 7, for example, means 2.
    const uint8_t mode = data[0] % 5;
    const Bytes rest(data + 1, data + size);
    switch (mode) {
    case 0: loadTables(rest, valid.enemies, valid.items); break;
    case 1: loadTables(valid.stages, rest, valid.items); break;
    case 2: loadTables(valid.stages, valid.enemies, rest); break;
    case 3: {
        const std::vector<Bytes> parts = splitAtMarker(data + 1, size - 1);
        loadTables(parts[0], parts[1], parts[2]);
        break;
    }
    case 4: runReaderProgram(data + 1, size - 1); break;
    }
    // No frame loop runs here to empty the pool, so without this autoreleased objects would pile
    // up from input to input.
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
