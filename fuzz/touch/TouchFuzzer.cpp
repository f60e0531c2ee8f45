// fuzz_touch: random touch sequences through the real game's input queue into the play layer, and then
// the check that input never locks: once the fingers are off the glass and the run is back in live
// play, a well-formed stroke is taken whole. The input's bytes are described in TouchScript.h, the
// game and the checks in PlayDriver.h. A crash, a sanitizer report, a lock (a "TOUCH-FUZZ:" line) or
// a leak is a finding.
//
// The game is launched once and lives across inputs (a new launch every RELAUNCH_EVERY inputs keeps
// the field from drifting too far), so an input meets whatever field the inputs before it left. On a
// finding the inputs since the launch are written to "touch-history-PID" in the current folder, and
//   BRAKKMARCH_TOUCH_HISTORY=touch-history-PID fuzz_touch -runs=0 corpus-or-any-file
// plays them again in a new process, in order, before anything else: the same launch and the same
// inputs give the same game, so the finding comes back.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sanitizer/common_interface_defs.h>

#include <engine/platform/Log.h>

#include "InputHistory.h"
#include "PlayDriver.h"
#include "TouchScript.h"

namespace {

constexpr std::size_t RELAUNCH_EVERY = 1000;

touchfuzz::InputHistory history;

void saveHistory() {
    const std::string path = "touch-history-" + std::to_string(::getpid());
    if (history.save(path)) {
        std::fprintf(stderr, "TOUCH-FUZZ: the %zu inputs since the launch are in %s; replay them with "
                             "BRAKKMARCH_TOUCH_HISTORY=%s\n", history.size(), path.c_str(), path.c_str());
    }
}

touchfuzz::PlayDriver& driver() {
    // Made once and never destroyed: the game's teardown at exit would only slow every run down, and
    // what it holds stays reachable.
    static touchfuzz::PlayDriver* game = [] {
        auto* made = new touchfuzz::PlayDriver;
        made->setBeforeAbort(saveHistory);
        return made;
    }();
    return *game;
}

void play(const std::uint8_t* data, std::size_t size) {
    if (history.size() >= RELAUNCH_EVERY) {
        driver().launch();
        history.clear();
    }
    history.add(data, size);
    driver().run(touchfuzz::decodeTouchScript(data, size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setDebugEnabled(false);  // a "TOUCH" line per stroke would drown the fuzzer's own
    __sanitizer_set_death_callback(saveHistory);
    driver();
    if (const char* path = std::getenv("BRAKKMARCH_TOUCH_HISTORY")) {
        const std::optional<touchfuzz::InputHistory> earlier = touchfuzz::InputHistory::load(path);
        if (!earlier) {
            std::fprintf(stderr, "TOUCH-FUZZ: cannot read the history %s\n", path);
            std::exit(1);
        }
        for (const std::vector<std::uint8_t>& input : earlier->inputs()) play(input.data(), input.size());
        std::fprintf(stderr, "TOUCH-FUZZ: replayed the %zu inputs of %s without a finding\n", earlier->size(), path);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    play(data, size);
    return 0;
}
