#pragma once
// Pictures of the template vocabulary for designers: one SVG per template.

#include <filesystem>
#include <string>

#include "gesture/GestureTemplate.h"

namespace GestureTool {

/// The template's normalised path (as the recognizer compares it, y up) with its start
/// marked by a dot and its drawing direction by arrow heads.
std::string templateSvg(const GestureRecognizer::GestureTemplate& shape, int number);

/// "07-螺旋_从外向里_.svg": the table number, then the name with anything but letters,
/// digits, '-', '_' and non-ASCII bytes turned into '_'.
std::string svgFileName(const GestureRecognizer::GestureTemplate& shape, int number);

/// Writes every template of the recognizer into dir (created if missing); false on failure.
bool writeTemplateSvgs(const std::filesystem::path& dir);

}  // namespace GestureTool
