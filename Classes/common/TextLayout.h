#pragma once
// Line breaking by measured width, for texts shown in the game's bold TrueType font.

#include <string>
#include <vector>

/// Breaks text into lines no wider than maxWidth, measuring each character (a whole UTF-8 sequence) as
/// a label in "Verdana-Bold" at fontSize. Lines break as labels wrap (engine/render/LineBreaker.h: at
/// spaces in English, between characters in Chinese, punctuation kept to its character, no word alone
/// on a last line where the line before can spare one); the delimiter ends a line and is dropped; the
/// last line is always added. A text that is not valid UTF-8 logs an error and is broken only up to the
/// bad byte.
std::vector<std::string> split_string(const char* text, float maxWidth, float fontSize, char delimiter);
