#pragma once
// Splitting, field scanning and trimming of plain texts. These functions use nothing of the engine, so
// the data tool shares them with the game and both read the tables the same way.

#include <string>
#include <vector>

/// Splits text at every delimiter, scanning from the start. A delimiter at the very start adds nothing,
/// two delimiters in a row add an empty item, and the tail is always added, even when empty:
/// "a,b" -> {a, b}; "a,,b" -> {a, "", b}; ",a" -> {a}; "a," -> {a, ""}; "" -> {""}. A null text counts as "".
std::vector<std::string> split_string(const char* text, char delimiter);
std::vector<std::string> split_string(const std::string& text, char delimiter);

/// Copies characters of text into out until the delimiter or the end; a backslash takes the next
/// character literally. Returns the position just after the delimiter, or null when the text ended first
/// (also for a null text, which leaves out unchanged).
const char* get_str_field(const char* text, char delimiter, std::string& out);
/// The same, writing at most bufferSize - 1 characters and a terminating zero into buffer.
const char* get_str_field(const char* text, char delimiter, char* buffer, int bufferSize);

/// Remove leading, trailing, or both kinds of " \n\r\t" from text in place; each also returns the result.
std::string ltrim(std::string& text);
std::string rtrim(std::string& text);
std::string trim(std::string& text);
