#pragma once
// A report on logs of strokes drawn by people: what the recognizer takes each kind for.
// Log lines read "<label><TAB>x1,y1 x2,y2 ..." in screen pixels with y pointing down.

#include <ostream>
#include <string>
#include <vector>

namespace GestureTool {

/// Prints one block per file: how many strokes, how many the play layer would accept
/// (score above 0.6), and the symbols they were taken for. A file named after a game
/// symbol ("v", "star") also gets the share recognised as that symbol. Returns false
/// when a file cannot be read.
bool reportHumanStrokes(const std::vector<std::string>& files, std::ostream& out);

}  // namespace GestureTool
