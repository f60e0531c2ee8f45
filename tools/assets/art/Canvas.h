#pragma once
// Canvas: one picture being drawn with cairo, in pixels with y pointing down (as cairo and image
// files count), written out as a PNG.

#include <cairo.h>

#include <filesystem>

namespace art {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    /// Writes the picture, making the folder first. Throws std::runtime_error when it cannot.
    void savePng(const std::filesystem::path& path) const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

}  // namespace art
