#pragma once
// Helpers for tests that read files: a scratch folder on the search paths with tiny real PNG pictures.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "support/LogCapture.h"
#include "support/PngWriter.h"

namespace engine::testing {

/// A valid PNG of the given size, all one opaque grey.
inline std::string pngBytes(int width, int height) {
    std::vector<uint8_t> grey(size_t(width) * size_t(height) * 4, 0x80);
    for (size_t alpha = 3; alpha < grey.size(); alpha += 4) grey[alpha] = 0xff;
    return pngFromRgba(width, height, grey);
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

}  // namespace engine::testing
