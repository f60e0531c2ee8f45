#pragma once
// Strokes written as text, one per line: "x1,y1 x2,y2 ...".

#include <optional>
#include <string_view>

#include "gesture/GestureTemplate.h"

namespace GestureTool {

/// The points of a line, or nothing when a token is not "x,y" with two numbers.
/// Numbers are read as C floats, so "nan" and "inf" pass: the recognizer must cope.
std::optional<GestureRecognizer::Path> parseStroke(std::string_view line);

/// True when the line holds nothing but blanks.
bool isBlank(std::string_view line);

}  // namespace GestureTool
