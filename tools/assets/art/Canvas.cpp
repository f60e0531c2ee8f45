/*
 * Owns one cairo image surface and the context drawing on it, and encodes the surface as a PNG.
 */
#include "art/Canvas.h"

#include <stdexcept>

namespace art {

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {
    // Strokes are round by default, until a caller sets another style on the context.
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    // Released in the reverse order of creation.
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::savePng(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    cairo_surface_flush(m_surface);
    if (cairo_surface_write_to_png(m_surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace art
