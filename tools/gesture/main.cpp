// brakkmarch-gesture: the game's stroke recognizer on the command line.
//
//   brakkmarch-gesture                  strokes from stdin, one a line: "x1,y1 x2,y2 ..." in
//                                       design coordinates (720 x 1280, y up); prints
//                                       name<TAB>score<TAB>symbol, or EMPTY for an empty line
//   brakkmarch-gesture --templates      number, name, symbol and point count of the 42 templates
//   brakkmarch-gesture --svg DIR        one SVG per template: its normalised path and direction
//   brakkmarch-gesture --human FILE...  what logs of human strokes (y down) are taken for

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "HumanStrokes.h"
#include "LineReader.h"
#include "StrokeText.h"
#include "TemplateSvg.h"
#include "gesture/GeometricRecognizer.h"
#include "gesture/SampleGestures.h"

namespace {

int usage() {
    std::cerr << "usage: brakkmarch-gesture [--templates | --svg DIR | --human FILE...]\n"
                 "  without options: reads strokes \"x1,y1 x2,y2 ...\" (y up) from stdin, one a line\n";
    return 2;
}

int recognizeLines() {
    GestureRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    GestureTool::LineReader input(STDIN_FILENO);
    std::string_view line;
    GestureRecognizer::Path stroke;
    int lineNumber = 0;
    int invalid = 0;
    while (input.next(line)) {
        ++lineNumber;
        if (GestureTool::isBlank(line)) {
            std::puts("EMPTY");
            continue;
        }
        if (!GestureTool::parseStrokeInto(line, stroke)) {
            std::puts("INVALID");
            std::cerr << "GESTURE: line " << lineNumber << " is not \"x1,y1 x2,y2 ...\"\n";
            ++invalid;
            continue;
        }
        const GestureRecognizer::RecognitionResult result = recognizer.recognize(stroke);
        std::printf("%s\t%.7f\t%d\n", result.name.c_str(), result.score, static_cast<int>(result.symbolType));
    }
    if (input.failed()) {
        std::cerr << "GESTURE: standard input could not be read to its end\n";
        return 1;
    }
    return invalid == 0 ? 0 : 1;
}

int listTemplates() {
    const GestureRecognizer::SampleGestures samples;
    int index = 0;
    for (const GestureRecognizer::SampleGesture& sample : GestureRecognizer::SampleGestures::catalogue()) {
        ++index;
        std::printf("%d\t%s\t%d\t%zu\n", index, sample.name, static_cast<int>(sample.symbolType),
                    (samples.*sample.make)().size());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return recognizeLines();
    if (args[0] == "--templates" && args.size() == 1) return listTemplates();
    if (args[0] == "--svg" && args.size() == 2) return GestureTool::writeTemplateSvgs(args[1]) ? 0 : 1;
    if (args[0] == "--human" && args.size() >= 2)
        return GestureTool::reportHumanStrokes({args.begin() + 1, args.end()}, std::cout) ? 0 : 1;
    return usage();
}
