/*
 * Keeps named rectangles within textures, filled from atlas lists or one at a time. Loading parses
 * the list, collects all its frames in a temporary vector, then asks TextureCache for the image,
 * and only after that changes the map, so a list that is refused leaves existing frames as they
 * were. Each map entry owns one texture reference, taken in addSpriteFrame and released when the
 * entry is replaced or removed.
 */
#include "engine/render/SpriteFrameCache.h"

#include <vector>

#include "PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Never destroyed, like the texture cache whose textures it holds.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    std::string textureFile = plistFile;
    size_t dot = textureFile.rfind('.');
    size_t slash = textureFile.rfind('/');
    // The dot counts only when it comes after the last slash: "ui/main.plist" leads to
    // "ui/main.png", while "ui.v2/main" keeps its folder name and becomes "ui.v2/main.png".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) textureFile.erase(dot);
    return addSpriteFramesWithFile(plistFile, textureFile + ".png");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile) {
    auto xml = FileUtils::getInstance().getStringFromFile(plistFile);
    if (!xml) {
        log::error("ATLAS", "atlas list \"%s\" not found", plistFile.c_str());
        return false;
    }
    std::string error;
    auto root = plist::parse(*xml, error);
    if (!root) {
        log::error("ATLAS", "atlas list \"%s\" is damaged: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    const plist::Value* frames = root->find("frames");
    if (!frames || !frames->isDict()) {
        log::error("ATLAS", "atlas list \"%s\" has no \"frames\" dictionary", plistFile.c_str());
        return false;
    }
    std::vector<std::pair<std::string, Rect>> parsed;
    for (const auto& [name, entry] : frames->entries) {
        const plist::Value* frame = entry.find("frame");
        auto numbers = frame ? plist::parseNumberList(frame->asString(), 4) : std::nullopt;
        // One bad frame rejects the whole list. Negative sizes are refused, but negative positions
        // are not.
        if (!numbers || (*numbers)[2] < 0.0f || (*numbers)[3] < 0.0f) {
            log::error("ATLAS", "atlas list \"%s\": frame \"%s\" has no valid {{x,y},{w,h}}", plistFile.c_str(),
                       name.c_str());
            return false;
        }
        parsed.emplace_back(name, Rect((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]));
    }
    Texture2D* texture = TextureCache::getInstance().addImage(textureFile);
    if (!texture) {
        log::error("ATLAS", "atlas \"%s\": its image \"%s\" cannot be loaded", plistFile.c_str(), textureFile.c_str());
        return false;
    }
    for (const auto& [name, rect] : parsed) addSpriteFrame(name, texture, rect);
    return true;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, Texture2D* texture, const Rect& rect) {
    if (!texture) return;
    // Retaining first matters when a name is replaced with the same texture: the later release
    // then cannot drop the count to zero while the entry still points to it.
    texture->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        Texture2D* old = it->second.texture;
        it->second = SpriteFrame{texture, rect};
        old->release();
        return;
    }
    m_frames.emplace(name, SpriteFrame{texture, rect});
}

// An unknown name gives a default SpriteFrame. No reference is taken for the caller, who needs one
// to keep the texture beyond the entry's removal.
SpriteFrame SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it != m_frames.end() ? it->second : SpriteFrame{};
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    // Read before erase, which invalidates the iterator.
    Texture2D* texture = it->second.texture;
    m_frames.erase(it);
    texture->release();
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map is emptied before any release, so code that runs during a release finds no entry
    // whose texture is already gone.
    auto frames = std::move(m_frames);
    m_frames.clear();
    for (auto& [name, frame] : frames) frame.texture->release();
}

}  // namespace engine
