#pragma once
// Strokes written as text, one per line: "x1,y1 x2,y2 ...". The command-line tool, the
// benchmark and the tests all read strokes through these functions.

#include <optional>
#include <string_view>

#include "gesture/GestureTemplate.h"

namespace GestureTool {

/// The points of a line, or nothing when a token is not "x,y" with two numbers.
/// Tokens are separated by spaces, tabs, CR or LF; x runs up to the first comma and y
/// is the rest. Numbers are read as the C library's strtof reads them, the whole text
/// of each: "nan" and "inf" pass (the recognizer must cope), and so do "+1" and hex.
std::optional<GestureRecognizer::Path> parseStroke(std::string_view line);

/// The same into a list the caller keeps, so that a long file reuses one allocation.
/// False, with the list in any state, where parseStroke gives nothing.
bool parseStrokeInto(std::string_view line, GestureRecognizer::Path& points);

/// True when the line holds nothing but blanks.
bool isBlank(std::string_view line);

}  // namespace GestureTool
