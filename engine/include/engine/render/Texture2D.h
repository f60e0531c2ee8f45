#pragma once
// Texture2D: an image known by its full path and pixel size. Its pixels are decoded lazily by the
// renderer that draws it, so headless runs without a renderer only read the image's header.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class Texture2D : public Ref {
public:
    /// An image file found by its full path; null when the file is missing or not a readable image.
    static Texture2D* createWithFile(const std::string& fullPath);
    /// A texture made from RGBA pixels in memory (labels, generated pictures); `pixels` is width*height*4.
    static Texture2D* createWithPixels(int width, int height, std::vector<unsigned char> pixels);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    const std::string& getPath() const { return m_path; }
    /// RGBA pixels when they were given in memory; empty for file textures.
    const std::vector<unsigned char>& getPixels() const { return m_pixels; }
    /// Bumped whenever the pixels change, so a renderer knows to upload them again.
    unsigned getGeneration() const { return m_generation; }
    void updatePixels(int width, int height, std::vector<unsigned char> pixels);
    /// Takes the picture of another file in place of this file texture's (the same picture in another
    /// language): every sprite and widget that shows this texture shows the new one from its next draw.
    /// False (logged, nothing changed) when the file cannot be read.
    bool reloadFromFile(const std::string& fullPath);

    /// Renderer-owned data (for example a GPU texture), attached on first draw.
    struct BackendData { virtual ~BackendData() = default; };
    BackendData* getBackendData() const { return m_backend.get(); }
    void setBackendData(std::unique_ptr<BackendData> data) const { m_backend = std::move(data); }

private:
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);
    Texture2D() = default;
    std::string m_path;
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_pixels;
    unsigned m_generation = 0;
    mutable std::unique_ptr<BackendData> m_backend;
};

/// Textures are loaded once and shared: the cache retains every texture it hands out until purged.
class TextureCache {
public:
    static TextureCache& getInstance();
    /// `file` is resolved through the search paths unless it is already a full path. Null when missing.
    Texture2D* addImage(const std::string& file);
    Texture2D* getTextureForKey(const std::string& file) const;
    void removeAllTextures();
    /// Sets the files' localized folder (FileUtils::setLocalizedFolder) and has every cached file
    /// texture take the file a lookup of its name now finds, in place: a change of language shows the
    /// pictures with words in the new language at once, wherever they are shown.
    void switchLocalizedFolder(const std::string& folder);

private:
    std::map<std::string, Texture2D*> m_textures;
};

}  // namespace engine
