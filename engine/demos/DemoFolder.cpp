/*
 * Creates a uniquely named scratch directory, registers it with the engine's file search and
 * writes generated pictures and text into it. The directory lives as long as the object: the
 * destructor deletes it with its contents. An empty m_path marks a directory that could not be
 * made, in which case both writers return false and the destructor has nothing to do.
 */
#include "DemoFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>

#include <engine/platform/FileUtils.h>
#include <engine/platform/Log.h>
#include <engine/render/Texture2D.h>

namespace demo {

DemoFolder::DemoFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brakkmarch-demo-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and
    // pattern then holds the real path.
    if (mkdtemp(pattern.data())) {
        m_path = pattern;
        engine::FileUtils::getInstance().addSearchPath(m_path.string(), true);
    } else {
        engine::log::error("DEMO", "cannot make a scratch folder; file-based parts stay empty");
    }
}

DemoFolder::~DemoFolder() {
    if (m_path.empty()) return;
    // With an error_code, remove_all reports file errors there instead of throwing, which would
    // end the program inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

bool DemoFolder::writePng(const std::string& name, const engine::Texture2D& texture) const {
    const auto& pixels = texture.getPixels();
    int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    // Four bytes per pixel: a 320 x 48 picture must have 61440 bytes, or SDL would read past the
    // buffer.
    if (m_path.empty() || pixels.size() != size_t(w) * size_t(h) * 4) return false;
    // The surface borrows the texture's pixels without copying them, so freeing it below leaves
    // them alone. Saving only reads, which makes the const_cast harmless.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels.data()), w, h, 32,
                                                              w * 4, SDL_PIXELFORMAT_RGBA32);
    bool written = surface && IMG_SavePNG(surface, file(name).c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

bool DemoFolder::writeText(const std::string& name, const std::string& text) const {
    if (m_path.empty()) return false;
    std::ofstream out(file(name), std::ios::binary);
    out << text;
    return bool(out);
}

}  // namespace demo
