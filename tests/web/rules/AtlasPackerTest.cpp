/*
 * Packs rectangles into a square page with AtlasPacker and checks its places, refusals and choice
 * of shelf. place() answers the picture's own corner with the margin left out, or nothing, so the
 * tests widen each place by the margin to see what it really reserves.
 */
#include <gtest/gtest.h>

#include <vector>

#include <engine/backend/web/AtlasPacker.h>

using engine::AtlasPacker;

namespace {

struct Box {
    int x, y, w, h;
};

bool overlap(const Box& a, const Box& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

}  // namespace

TEST(AtlasPackerTest, PlacesKeepTheirMarginsInsideThePageAndNeverOverlap) {
    AtlasPacker packer(256, 2);
    std::vector<Box> placed;  // with their margins
    const int sizes[][2] = {{100, 40}, {30, 30}, {60, 40}, {100, 100}, {10, 5}, {120, 30}, {50, 70}, {7, 7}, {90, 20}};
    for (const auto& size : sizes) {
        auto at = packer.place(size[0], size[1]);
        ASSERT_TRUE(at) << size[0] << "x" << size[1];
        // The margin goes on both sides: 100 x 40 reserves 104 x 44, starting 2 pixels before the
        // answered corner.
        Box box{at->x - 2, at->y - 2, size[0] + 4, size[1] + 4};
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.x + box.w, 256);
        EXPECT_LE(box.y + box.h, 256);
        for (const Box& other : placed) EXPECT_FALSE(overlap(box, other)) << size[0] << "x" << size[1];
        placed.push_back(box);
    }
}

TEST(AtlasPackerTest, RefusesWhatCannotFitAndTakesItAgainOnceCleared) {
    AtlasPacker packer(64, 1);
    EXPECT_FALSE(packer.place(63, 10)) << "63 pixels and two margins are wider than the page";
    EXPECT_FALSE(packer.place(0, 10));
    ASSERT_TRUE(packer.place(62, 40));
    // One picture takes 64 x 42 with its margins, so a second below it would need 84 of the page's
    // 64 rows.
    EXPECT_FALSE(packer.place(62, 40)) << "the page is full";
    packer.clear();
    EXPECT_TRUE(packer.place(62, 40));
}

TEST(AtlasPackerTest, SmallPicturesDoNotTakeTheRowsOfTallOnes) {
    AtlasPacker packer(128, 0);
    ASSERT_TRUE(packer.place(64, 100));  // a tall shelf with 64 pixels to spare
    auto small = packer.place(8, 8);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->y, 100) << "a new low shelf, not the tall one";
    // 64 + 60 is 124 of 128 columns, so it fits beside the first.
    auto secondTall = packer.place(60, 90);
    ASSERT_TRUE(secondTall) << "the tall shelf's spare width is still there for a tall picture";
    EXPECT_EQ(secondTall->x, 64);
    EXPECT_EQ(secondTall->y, 0);
}
