/*
 * Reads PNG and JPEG files into RGBA pixels and writes RGBA pixels out as PNG through the stb
 * libraries, whose implementations are compiled here; defining their macros in a second source
 * file would clash at link time.
 */
#include "engine/backend/web/WebImageDecoder.h"

#include "engine/platform/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool decodeImageFile(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba) {
    int channels = 0;
    // The last argument makes stb return four channels whatever the file holds, which the copy
    // below counts on.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log::error("RENDER", "cannot decode the image \"%s\": %s", path.c_str(), stbi_failure_reason());
        return false;
    }
    rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    return true;
}

bool writePngFile(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    // A screen has no transparency: the picture is written opaque, as the desktop's screenshots are.
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    // i walks four bytes and j three: pixel 2 goes from bytes 8 to 10 into bytes 6 to 8.
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        log::error("RENDER", "cannot write the screenshot \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
