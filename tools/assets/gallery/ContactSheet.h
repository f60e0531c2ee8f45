#pragma once
// ContactSheet: a grid of pictures with a caption under each, drawn by the engine's offscreen renderer
// and written as one PNG. Cells fill row by row; every cell's content is scaled to fit its cell.

#include <string>
#include <vector>

#include <engine/math/Vec2.h>

namespace engine {
class Node;
}

namespace gallery {

class ContactSheet {
public:
    ContactSheet(std::string title, int columns, float cellWidth, float cellHeight);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    /// Puts `content` (its anchor point is the middle of `size`; the sheet retains it) in the next cell,
    /// scaled down to fit and up to at most `maxScale`.
    void add(engine::Node* content, const engine::Size& size, const std::string& caption, float maxScale = 2.0f);
    /// Leaves the rest of the current row empty.
    void endRow();
    size_t size() const { return m_cells.size(); }
    bool empty() const { return m_cells.empty(); }

    /// Draws the sheet and writes it. False (logged) when it cannot be drawn or written.
    bool save(const std::string& pngPath) const;

private:
    struct Cell {
        engine::Node* content;  ///< retained; null for a gap
        engine::Size size;
        std::string caption;
        float maxScale;
    };

    std::string m_title;
    int m_columns;
    float m_cellWidth;
    float m_cellHeight;
    std::vector<Cell> m_cells;
};

}  // namespace gallery
