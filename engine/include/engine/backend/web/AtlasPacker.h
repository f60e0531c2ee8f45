#pragma once
// AtlasPacker: places rectangles on one square texture page in shelves (rows as tall as their tallest
// picture, filled left to right). Pictures are placed once and never moved; a page that is full stays
// full until it is cleared. Every place keeps a margin around the rectangle, which the uploader fills
// with the picture's edge pixels, so smooth sampling at a picture's border never reads its neighbour.

#include <optional>
#include <vector>

namespace engine {

class AtlasPacker {
public:
    struct Place {
        int x = 0, y = 0;  ///< the rectangle's top left corner on the page, inside its margin
    };

    AtlasPacker(int pageSize, int margin);
    /// Where a `width` x `height` rectangle goes, or nothing when the page has no room for it.
    std::optional<Place> place(int width, int height);
    /// Empties the page.
    void clear();

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    int m_pageSize;
    int m_margin;
    int m_nextShelfY = 0;
    std::vector<Shelf> m_shelves;
};

}  // namespace engine
