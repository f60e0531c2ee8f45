// brakkmarch-ybd: turns the tuning tables (res/data/stage1.json, stage2.json, stage3.json) into the
// game's data files stage1.ybd, stage2.ybd and stage3.ybd. Bad tuning fails the build with a line that
// names the file, the record and the field; nothing is written then.
//
//   brakkmarch-ybd [--summary] <json folder> <output folder>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "TuningChecks.h"
#include "TuningSource.h"
#include "YbdWriter.h"

namespace {

int usage() {
    std::fputs("usage: brakkmarch-ybd [--summary] <json folder> <output folder>\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool summary = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--summary") == 0) {
        summary = true;
        first = 2;
    }
    if (argc - first != 2) return usage();
    const std::string source = argv[first];
    const std::string target = argv[first + 1];

    TuningTables tables;
    std::string error;
    if (!readTuningTables(source, tables, error) || !checkTuning(tables, error)) {
        std::fprintf(stderr, "brakkmarch-ybd: %s\n", error.c_str());
        return 1;
    }
    if (summary) std::fputs(describeTuning(tables).c_str(), stdout);

    std::vector<EnemyRecord> enemies;
    for (const TunedEnemy& e : tables.enemies) enemies.push_back(e.record);
    std::vector<ItemRecord> items;
    for (const TunedItem& i : tables.items) items.push_back(i.record);

    std::error_code failed;
    std::filesystem::create_directories(target, failed);
    const std::string folder = target + "/";
    if (!writeFileAtomically(folder + "stage1.ybd", encodeStages(tables.stages), error) ||
        !writeFileAtomically(folder + "stage2.ybd", encodeEnemies(enemies), error) ||
        !writeFileAtomically(folder + "stage3.ybd", encodeItems(items), error)) {
        std::fprintf(stderr, "brakkmarch-ybd: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
