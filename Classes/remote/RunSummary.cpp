/*
 * Turns a run's counters into a JSON object and writes it to disk. writeRunSummary() takes the
 * counters from the current controller and hands them to describeRunSummary(), which pairs the
 * kill and prop counts by position with the name tables below. nlohmann::json keeps object keys
 * sorted, so the order in which fields are listed here does not reach the file.
 */
#include "remote/RunSummary.h"

#include <nlohmann/json.hpp>

#include <engine/platform/AtomicFile.h>

#include "app/GameController.h"
#include "app/RunStatistics.h"

namespace {

/// The names the tables give the kill rows (stage2.json) and the props (stage3.json), in their order.
const char* const KILL_ROWS[5] = {"thinOrc", "fatOrc", "warlock", "bomb", "airship"};
// Both name tables are indexed straight by the counters' positions, so their order and length must
// match the arrays in RunStatistics.
const char* const PROPS[3] = {"fire", "shield", "blackHole"};

/// Counts by kill row as an object keyed by the rows' names.
nlohmann::json byKillRow(const std::array<int, 5>& counts) {
    nlohmann::json named = nlohmann::json::object();
    for (size_t row = 0; row < counts.size(); ++row) named[KILL_ROWS[row]] = counts[row];
    return named;
}

}  // namespace

nlohmann::json describeRunSummary(const RunStatistics& statistics, unsigned frames) {
    nlohmann::json props = nlohmann::json::object();
    for (size_t prop = 0; prop < statistics.propsUsed.size(); ++prop) props[PROPS[prop]] = statistics.propsUsed[prop];
    // Created as an array rather than left null, so a run without defeats writes [] for defeatsAt.
    nlohmann::json defeats = nlohmann::json::array();
    // A braced list of pairs that each start with a string becomes an object, not an array of
    // arrays.
    for (const DefeatSite& site : statistics.defeats) defeats.push_back({{"kind", site.kind}, {"stage", site.stage}});
    nlohmann::json stages = nlohmann::json::array();
    for (const StageTally& tally : statistics.stageLog) {
        stages.push_back({{"stage", tally.stage}, {"coins", tally.coins}, {"kills", byKillRow(tally.kills)}});
    }
    return {
        {"frames", frames},
        {"runsStarted", statistics.runsStarted},
        {"runsBanked", statistics.runsBanked},
        {"stagesCleared", statistics.stagesCleared},
        {"stageReached", statistics.stageReached},
        {"scoreBanked", statistics.scoreBanked},
        {"scoreBest", statistics.scoreBest},
        {"scoreInPlay", statistics.scoreInPlay},
        {"coinsBanked", statistics.coinsBanked},
        {"killsByKind", byKillRow(statistics.killsByKind)},
        {"defeats", statistics.defeats.size()},
        {"defeatsAt", defeats},
        {"revives", statistics.revives},
        {"strokesDrawn", statistics.strokesDrawn},
        {"strokesRecognized", statistics.strokesRecognized},
        {"spellsCast", statistics.spellsCast},
        {"stages", stages},
        {"propsUsed", props},
    };
}

bool writeRunSummary(const std::string& path, unsigned frames, std::string& error) {
    // Without a controller a summary is still written, from a default-constructed RunStatistics.
    const GameController* game = GameController::controller;
    const RunStatistics none;
    const std::string text = describeRunSummary(game ? game->runStatistics : none, frames).dump(2) + "\n";
    return engine::writeFileAtomically(path, text, error);
}
