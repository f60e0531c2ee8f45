#pragma once
// Helpers for tests that read files: a scratch folder on the search paths with tiny real PNG pictures,
// and a capture of log lines.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine::testing {

/// A valid PNG of the given size (one grey colour, stored without compression).
inline std::string pngBytes(int width, int height) {
    auto crc32 = [](const std::string& data) {
        uint32_t crc = 0xffffffffu;
        for (unsigned char byte : data) {
            crc ^= byte;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xffffffffu;
    };
    auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
    };
    std::string raw;  // filter byte 0, then grey pixels, per row
    for (int y = 0; y < height; ++y) raw += std::string(1, '\0') + std::string(static_cast<size_t>(width), char(0x80));
    std::string zlib = "\x78\x01";
    size_t offset = 0;
    do {  // stored deflate blocks of at most 65535 bytes
        size_t length = std::min<size_t>(65535, raw.size() - offset);
        bool last = offset + length == raw.size();
        zlib += char(last ? 1 : 0);
        zlib += char(length & 0xff);
        zlib += char(length >> 8);
        zlib += char(~length & 0xff);
        zlib += char((~length >> 8) & 0xff);
        zlib += raw.substr(offset, length);
        offset += length;
    } while (offset < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    zlib += be32((b << 16) | a);
    std::string ihdr = be32(static_cast<uint32_t>(width)) + be32(static_cast<uint32_t>(height)) + std::string("\x08\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", zlib) + chunk("IEND", "");
}

/// A fresh folder put on the search paths for the test's lifetime.
class TempAssetDir {
public:
    TempAssetDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brakkmarch-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        m_path = mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
        FileUtils::getInstance().addSearchPath(m_path);
    }
    ~TempAssetDir() {
        FileUtils::getInstance().purge();
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempAssetDir(const TempAssetDir&) = delete;
    TempAssetDir& operator=(const TempAssetDir&) = delete;

    const std::string& path() const { return m_path; }
    /// Writes `content` to `name` (folders created) and returns the full path.
    std::string write(const std::string& name, const std::string& content) const {
        std::filesystem::path full = std::filesystem::path(m_path) / name;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full.string();
    }
    std::string writePng(const std::string& name, int width, int height) const { return write(name, pngBytes(width, height)); }

private:
    std::string m_path;
};

/// Collects every log line while it lives.
class LogCapture {
public:
    struct Line {
        log::Level level;
        std::string tag;
        std::string text;
    };
    LogCapture() {
        log::setSink([this](log::Level level, const std::string& tag, const std::string& text) {
            m_lines.push_back({level, tag, text});
        });
    }
    ~LogCapture() { log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return m_lines; }
    /// Error lines with this tag whose text contains `part`.
    int errorsContaining(const std::string& tag, const std::string& part) const {
        int count = 0;
        for (const Line& line : m_lines) {
            if (line.level == log::Level::Error && line.tag == tag && line.text.find(part) != std::string::npos) ++count;
        }
        return count;
    }

private:
    std::vector<Line> m_lines;
};

}  // namespace engine::testing
