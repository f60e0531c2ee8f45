// The desktop's side of the browser tests' line-breaking comparison: the game launched headless in
// process (GameHarness, with the desktop's text), driven by remote commands from standard input, one a
// line. "labels" prints every label of the running scene with its lines (describeLabelLines); any
// other line is a remote command, whose answer is printed.
//
//   web_label_lines LANG [play]   (LANG: en or zh; play: --start play)

#include <cstdio>
#include <iostream>
#include <string>

#include <engine/base/Director.h>
#include <engine/scene/Scene.h>

#include "LabelLines.h"
#include "support/GameHarness.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: web_label_lines LANG [play]\n");
        return 2;
    }
    GameHarnessOptions options = GameHarnessOptions().withSeed(42).inLanguage(argv[1]);
    if (argc > 2 && std::string(argv[2]) == "play") options.inPlay();
    GameHarness game(options);
    if (!game.launched()) {
        std::fprintf(stderr, "web_label_lines: %s\n", game.launchError().c_str());
        return 1;
    }
    for (std::string line; std::getline(std::cin, line);) {
        if (line == "labels") {
            const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            std::printf("%s\n", scene ? describeLabelLines(*scene).dump().c_str() : "[]");
        } else {
            std::printf("%s\n", game.commandLine(line).c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}
