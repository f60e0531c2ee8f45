/*
 * Creates textures from image files or raw RGBA pixels and caches the file ones by full path. A
 * file texture gets just its path and size here, read from the head of the file, while a pixel
 * texture carries its bytes. Changing a texture in place raises m_generation, and a reload also
 * drops m_backend. The cache holds a reference to each texture it stores, and when the localized
 * folder changes it reloads textures in place under new keys, so pointers held elsewhere show the
 * new picture.
 */
#include "engine/render/Texture2D.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "ImageHeader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

/// A JPEG's frame header can sit behind a large EXIF block; PNG needs only 24 bytes. Both are read
/// from the start of the file, at most this much.
constexpr std::streamsize MAX_HEADER_BYTES = 1 << 20;

bool readHead(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(size_t(MAX_HEADER_BYTES));
    in.read(reinterpret_cast<char*>(bytes.data()), MAX_HEADER_BYTES);
    // A file shorter than the limit ends the read early, so the buffer is cut to what arrived. An
    // empty file gives no bytes and still returns true.
    bytes.resize(size_t(in.gcount()));
    return true;
}

}  // namespace

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    std::vector<unsigned char> head;
    if (fullPath.empty() || !readHead(fullPath, head)) {
        log::error("TEXTURE", "cannot open image \"%s\"", fullPath.c_str());
        return nullptr;
    }
    std::string problem;
    auto size = imageheader::readSize(head, problem);
    if (!size) {
        log::error("TEXTURE", "cannot read image \"%s\": %s", fullPath.c_str(), problem.c_str());
        return nullptr;
    }
    return makeAutoreleased<Texture2D>([&](Texture2D* texture) {
        texture->m_path = fullPath;
        texture->m_width = size->width;
        texture->m_height = size->height;
        return true;
    });
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<unsigned char> pixels) {
    // Four bytes a pixel: 2x3 needs exactly 24. The sides are checked first, and even 16384x16384
    // comes to 2^30 bytes, which fits a 32-bit size_t.
    if (width <= 0 || height <= 0 || width > imageheader::MAX_SIDE || height > imageheader::MAX_SIDE ||
        pixels.size() != size_t(width) * size_t(height) * 4) {
        log::error("TEXTURE", "createWithPixels: %dx%d does not match %zu bytes of RGBA", width, height, pixels.size());
        return nullptr;
    }
    return makeAutoreleased<Texture2D>([&](Texture2D* texture) {
        texture->m_width = width;
        texture->m_height = height;
        texture->m_pixels = std::move(pixels);
        return true;
    });
}

void Texture2D::updatePixels(int width, int height, std::vector<unsigned char> pixels) {
    if (width <= 0 || height <= 0 || width > imageheader::MAX_SIDE || height > imageheader::MAX_SIDE ||
        pixels.size() != size_t(width) * size_t(height) * 4) {
        log::error("TEXTURE", "updatePixels: %dx%d does not match %zu bytes of RGBA", width, height, pixels.size());
        return;
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    ++m_generation;
}

// Refuses a texture without a path, such as one made from pixels. The new header is read and
// checked before any member changes, so a failure keeps the old picture.
bool Texture2D::reloadFromFile(const std::string& fullPath) {
    std::vector<unsigned char> head;
    std::string problem;
    std::optional<imageheader::ImageSize> size;
    if (m_path.empty() || fullPath.empty() || !readHead(fullPath, head) || !(size = imageheader::readSize(head, problem))) {
        log::error("TEXTURE", "cannot take \"%s\" in place of \"%s\"", fullPath.c_str(), m_path.c_str());
        return false;
    }
    m_path = fullPath;
    m_width = size->width;
    m_height = size->height;
    m_backend.reset();
    ++m_generation;
    return true;
}

// --- TextureCache --------------------------------------------------------------------------------------

TextureCache& TextureCache::getInstance() {
    // Never destroyed: textures may carry renderer data that must not be freed after the renderer.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    if (fullPath.empty()) {
        log::error("TEXTURE", "image \"%s\" not found", file.c_str());
        return nullptr;
    }
    auto it = m_textures.find(fullPath);
    if (it != m_textures.end()) return it->second;
    Texture2D* texture = Texture2D::createWithFile(fullPath);
    if (!texture) return nullptr;
    // The new texture is autoreleased; this reference is the cache's own, given back in
    // removeAllTextures().
    texture->retain();
    m_textures.emplace(fullPath, texture);
    return texture;
}

// Takes the name as a full path first, then resolves it. Unlike addImage(), it does not load a
// missing image.
Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = m_textures.find(file);
    if (it != m_textures.end()) return it->second;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    it = m_textures.find(fullPath);
    return it != m_textures.end() ? it->second : nullptr;
}

void TextureCache::switchLocalizedFolder(const std::string& folder) {
    FileUtils& files = FileUtils::getInstance();
    // Read before the switch, as the old folder is needed to recognise the old paths.
    const std::string before = files.getLocalizedFolder();
    files.setLocalizedFolder(folder);
    std::string root = files.getDefaultResourceRootPath();
    if (!root.empty() && root.back() != '/') root += '/';
    const std::string localizedBefore = before.empty() ? std::string() : root + before + (before.back() == '/' ? "" : "/");
    std::map<std::string, Texture2D*> moved;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        const std::string& path = it->first;
        // The name under the root the texture was found by, as if no folder were localized.
        std::string relative;
        // The localized prefix also lies under the root, so it is tested first: with root "res/"
        // and folder "en", "res/en/a.png" must give "a.png", not "en/a.png".
        if (!localizedBefore.empty() && path.compare(0, localizedBefore.size(), localizedBefore) == 0) {
            relative = path.substr(localizedBefore.size());
        } else if (path.compare(0, root.size(), root) == 0) {
            relative = path.substr(root.size());
        }
        const std::string now = relative.empty() ? std::string() : files.fullPathForFilename(relative);
        // The reload stands last because it changes the texture; the tests before it keep an entry
        // whose path would not change or whose new key is taken.
        if (now.empty() || now == path || m_textures.count(now) || !it->second->reloadFromFile(now)) {
            ++it;
            continue;
        }
        // Collected apart, so the loop cannot meet a moved entry again under its new key.
        moved.emplace(now, it->second);
        it = m_textures.erase(it);
    }
    m_textures.merge(moved);
}

void TextureCache::removeAllTextures() {
    auto textures = std::move(m_textures);
    m_textures.clear();
    for (auto& [path, texture] : textures) texture->release();
}

}  // namespace engine
