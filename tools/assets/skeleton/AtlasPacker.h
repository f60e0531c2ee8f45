#pragma once
// Packs the pictures of an animation into one atlas image: rows ("shelves") filled tallest first,
// with a gap around every picture so that neighbours never bleed into each other when scaled.

#include <vector>

namespace skel {

struct PackItem {
    int width = 0;
    int height = 0;
};

struct PackPlace {
    int x = 0;
    int y = 0;
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<PackPlace> places;  ///< by item, the top left corner in the atlas
};

AtlasLayout packAtlas(const std::vector<PackItem>& items, int maxWidth = 1024, int gap = 2);

}  // namespace skel
