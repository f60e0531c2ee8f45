#pragma once
// Collects every log line written while it lives, in place of the normal output.

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine::testing {

class LogCapture {
public:
    struct Line {
        log::Level level;
        std::string tag;
        std::string text;
    };

    LogCapture() {
        log::setSink([this](log::Level level, const std::string& tag, const std::string& text) {
            m_lines.push_back(Line{level, tag, text});
        });
    }
    ~LogCapture() { log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return m_lines; }
    /// The error lines with this tag.
    std::vector<std::string> errors(const std::string& tag) const {
        std::vector<std::string> texts;
        for (const Line& line : m_lines) {
            if (line.level == log::Level::Error && line.tag == tag) texts.push_back(line.text);
        }
        return texts;
    }
    /// How many error lines with this tag contain `part`.
    int errorsContaining(const std::string& tag, const std::string& part) const {
        int count = 0;
        for (const std::string& text : errors(tag)) {
            if (text.find(part) != std::string::npos) ++count;
        }
        return count;
    }
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
};

}  // namespace engine::testing
