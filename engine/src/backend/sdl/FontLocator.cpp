#include "engine/backend/sdl/FontLocator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isFontFileName(const std::string& lowerName) {
    return endsWith(lowerName, ".ttf") || endsWith(lowerName, ".ttc") || endsWith(lowerName, ".otf");
}

/// The font the game packs with its assets (found through the search paths), so text works on a
/// machine without Chinese fonts, and on the phone.
constexpr const char* PACKED_FONT = "wqy-microhei.ttc";

std::string findSystemFont() {
    std::string packed = FileUtils::getInstance().fullPathForFilename(PACKED_FONT);
    if (!packed.empty()) return packed;
    // Candidates in order of preference. The build adds what fontconfig chose for Chinese on the build
    // machine first; the fixed list covers machines where the game runs without having been built there.
    const char* candidates[] = {
#ifdef BRAKKMARCH_CJK_FONT
        BRAKKMARCH_CJK_FONT,
#endif
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
        "/system/fonts/NotoSansCJK-Regular.ttc",  // Android
        "/system/fonts/DroidSansFallback.ttf",
    };
    std::error_code ignored;
    for (const char* candidate : candidates) {
        if (candidate[0] != '\0' && std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    }
    return "";
}

}  // namespace

const std::string& FontLocator::systemFontPath() {
    // Looked up until found: the first labels may be made before the game has set its search paths.
    static std::string path;
    static bool reported = false;
    if (path.empty()) path = findSystemFont();
    if (path.empty() && !reported) {
        reported = true;
        log::error("FONT", "no font that covers Chinese was found (install fonts-wqy-microhei); labels draw no text");
    }
    return path;
}

FontChoice FontLocator::resolve(const std::string& fontName) {
    std::string lower = lowercase(fontName);
    if (isFontFileName(lower)) {
        std::string full = FileUtils::getInstance().fullPathForFilename(fontName);
        if (!full.empty()) return FontChoice{full, false, true};
    }
    return FontChoice{systemFontPath(), lower.find("bold") != std::string::npos, false};
}

}  // namespace engine
