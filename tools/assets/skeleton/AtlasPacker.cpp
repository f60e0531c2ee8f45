/*
 * Sorts the boxes by height, lays them out in rows and returns each corner under the box's
 * original index, with the sheet size that holds them.
 */
#include "skeleton/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace skel {

AtlasLayout packAtlas(const std::vector<PackItem>& items, int maxWidth, int gap) {
    AtlasLayout layout;
    layout.places.resize(items.size());
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first; equal heights keep their order, so the layout never changes between runs.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].height > items[b].height; });
    int widest = gap;
    for (const PackItem& item : items) widest = std::max(widest, item.width + 2 * gap);
    // A picture too wide for maxWidth raises the limit for all rows: 1100 with a gap of 2 gives
    // 1104.
    const int rowLimit = std::max(maxWidth, widest);
    int x = gap, y = gap, rowHeight = 0;
    for (size_t index : order) {
        const PackItem& item = items[index];
        // The second test keeps an empty row from being closed.
        if (x + item.width + gap > rowLimit && x > gap) {
            y += rowHeight + gap;
            x = gap;
            rowHeight = 0;
        }
        layout.places[index] = {x, y};
        x += item.width + gap;
        rowHeight = std::max(rowHeight, item.height);
        // x already includes the gap on the right.
        layout.width = std::max(layout.width, x);
    }
    layout.height = y + rowHeight + gap;
    return layout;
}

}  // namespace skel
