#pragma once
// Log: printf-style lines with a tag, at two levels. The desktop writes to stderr as
// "D/tag: text" and "E/tag: text"; Android writes to its log. Tests can install a sink to read lines.

#include <cstdarg>
#include <functional>
#include <string>

namespace engine::log {

enum class Level { Debug, Error };

void debug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void error(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void write(Level level, const char* tag, const char* format, va_list args);

/// Receives every line (level, tag, text without newline). Null restores the default output.
using Sink = std::function<void(Level, const std::string& tag, const std::string& text)>;
void setSink(Sink sink);
/// Silences Debug lines on the default output (errors are always written).
void setDebugEnabled(bool enabled);

}  // namespace engine::log
