#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine::log {

namespace {

// One lock for the sink, the switch and the output, so that lines written from a worker thread (a
// loader, the JNI side) never interleave with the main thread's and a sink is never swapped mid-call.
// Recursive because a test sink may itself log.
std::recursive_mutex& lock() {
    static std::recursive_mutex mutex;
    return mutex;
}

Sink& installedSink() {
    static Sink sink;
    return sink;
}

bool& debugEnabled() {
    static bool enabled = true;
    return enabled;
}

std::string format(const char* format, va_list args) {
    if (!format) return {};
    va_list measure;
    va_copy(measure, args);
    char small[256];
    int length = std::vsnprintf(small, sizeof small, format, measure);
    va_end(measure);
    if (length < 0) return format;  // an encoding error: the raw format still says where it came from
    if (static_cast<size_t>(length) < sizeof small) return std::string(small, static_cast<size_t>(length));
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    va_list again;
    va_copy(again, args);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    va_end(again);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

void writeDefault(Level level, const char* tag, const std::string& text) {
#ifdef __ANDROID__
    __android_log_write(level == Level::Error ? ANDROID_LOG_ERROR : ANDROID_LOG_DEBUG, tag, text.c_str());
#else
    std::fprintf(stderr, "%c/%s: %s\n", level == Level::Error ? 'E' : 'D', tag, text.c_str());
#endif
}

}  // namespace

void write(Level level, const char* tag, const char* formatText, va_list args) {
    if (!tag) tag = "";
    std::lock_guard<std::recursive_mutex> guard(lock());
    const Sink& sink = installedSink();
    if (!sink && level == Level::Debug && !debugEnabled()) return;  // skip the formatting too
    std::string text = format(formatText, args);
    if (sink) {
        Sink current = sink;  // a sink that replaces itself while running stays alive until it returns
        current(level, tag, text);
    } else {
        writeDefault(level, tag, text);
    }
}

void debug(const char* tag, const char* formatText, ...) {
    va_list args;
    va_start(args, formatText);
    write(Level::Debug, tag, formatText, args);
    va_end(args);
}

void error(const char* tag, const char* formatText, ...) {
    va_list args;
    va_start(args, formatText);
    write(Level::Error, tag, formatText, args);
    va_end(args);
}

void setSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    installedSink() = std::move(sink);
}

void setDebugEnabled(bool enabled) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    debugEnabled() = enabled;
}

}  // namespace engine::log
