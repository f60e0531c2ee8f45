/*
 * Runs logged strokes through the recognizer and prints how they were understood. Each file is
 * read whole, every stroke is counted once in a total and once under the symbol it was taken for,
 * and the block is printed from those counts. One recognizer, loaded once, serves all the files.
 */
#include "HumanStrokes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "HumanStrokeLog.h"
#include "SymbolNames.h"
#include "gesture/GeometricRecognizer.h"

namespace GestureTool {

namespace {

// The play layer's acceptance threshold.
constexpr double kAccepted = 0.6;

struct Tally {
    int strokes = 0;
    int accepted = 0;
};

// Log files named after a symbol the game knows.
int intendedSymbol(const std::string& stem) {
    if (stem == "v") return GestureRecognizer::V;
    if (stem == "star") return GestureRecognizer::Star;
    return GestureRecognizer::Unknown;
}

// 3 of 8 gives "37.5%"; an empty log gives "0.0%" instead of a division by zero.
std::string percent(int part, int whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

}  // namespace

bool reportHumanStrokes(const std::vector<std::string>& files, std::ostream& out) {
    GestureRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    bool allRead = true;
    for (const std::string& file : files) {
        const auto strokes = readHumanStrokeLog(file);
        if (!strokes) {
            std::cerr << "GESTURE: cannot read " << file << "\n";
            // An unreadable file is remembered for the return value, and the remaining files are
            // still reported.
            allRead = false;
            continue;
        }
        Tally all;
        std::map<int, Tally> bySymbol;
        for (const HumanStroke& stroke : *strokes) {
            const GestureRecognizer::RecognitionResult result = recognizer.recognize(stroke.points);
            const bool accepted = result.score > kAccepted;
            ++all.strokes;
            all.accepted += accepted;
            // The first stroke of a symbol creates its tally with zero counts.
            Tally& symbol = bySymbol[result.symbolType];
            ++symbol.strokes;
            symbol.accepted += accepted;
        }

        const std::string stem = std::filesystem::path(file).stem().string();
        out << stem << ": " << all.strokes << " strokes, " << all.accepted << " accepted ("
            << percent(all.accepted, all.strokes) << ")\n";
        const int intended = intendedSymbol(stem);
        if (intended != GestureRecognizer::Unknown) {
            // Both shares are of all strokes in the file: with 20 strokes, 15 taken for the symbol
            // and 12 of those accepted, they read 75.0% and 60.0%. The lookup adds a zero tally
            // when the symbol was never seen, which is why the list below skips empty ones.
            const Tally hit = bySymbol[intended];
            out << "  as " << symbolName(intended) << ": " << hit.strokes << " ("
                << percent(hit.strokes, all.strokes) << "), accepted as " << symbolName(intended) << ": "
                << hit.accepted << " (" << percent(hit.accepted, all.strokes) << ")\n";
        }
        // A map stays ordered by its key, so the tallies are copied out to be ranked by count.
        // Symbols with equal counts come in no fixed order.
        std::vector<std::pair<int, Tally>> ranked(bySymbol.begin(), bySymbol.end());
        std::sort(ranked.begin(), ranked.end(),
                  [](const auto& a, const auto& b) { return a.second.strokes > b.second.strokes; });
        out << "  taken for:";
        for (const auto& [symbol, tally] : ranked)
            if (tally.strokes > 0) out << " " << symbolName(symbol) << " " << tally.strokes << " (" << tally.accepted << ")";
        out << "\n";
    }
    return allRead;
}

}  // namespace GestureTool
