#include "engine/backend/web/AtlasPacker.h"

namespace engine {

AtlasPacker::AtlasPacker(int pageSize, int margin) : m_pageSize(pageSize), m_margin(margin) {}

std::optional<AtlasPacker::Place> AtlasPacker::place(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int w = width + 2 * m_margin, h = height + 2 * m_margin;
    if (w > m_pageSize || h > m_pageSize) return std::nullopt;
    // The shelf that wastes the least height. A shelf much taller than the picture is taken only when
    // no new shelf can be opened, so small pictures do not eat the rows of big ones.
    Shelf* best = nullptr;
    Shelf* tallFit = nullptr;
    for (Shelf& shelf : m_shelves) {
        if (shelf.height < h || m_pageSize - shelf.used < w) continue;
        if (shelf.height > 2 * h) {
            if (!tallFit || shelf.height < tallFit->height) tallFit = &shelf;
        } else if (!best || shelf.height < best->height) {
            best = &shelf;
        }
    }
    if (!best && m_pageSize - m_nextShelfY >= h) {
        m_shelves.push_back(Shelf{m_nextShelfY, h, 0});
        m_nextShelfY += h;
        best = &m_shelves.back();
    }
    if (!best) best = tallFit;
    if (!best) return std::nullopt;
    Place at{best->used + m_margin, best->y + m_margin};
    best->used += w;
    return at;
}

void AtlasPacker::clear() {
    m_shelves.clear();
    m_nextShelfY = 0;
}

}  // namespace engine
