// The pictures with words in the pack: each has its Chinese copy in "lang/zh" at the same path, of the
// same size (a change of language swaps the picture under sprites that keep their size), and the
// Chinese folder holds nothing that does not stand in for a file of the pack.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <engine/base/Ref.h>
#include <engine/render/Texture2D.h>

namespace {

namespace fs = std::filesystem;
const fs::path ASSETS = BRAKKMARCH_ASSETS_DIR;

TEST(LocalizedPicturesTest, EveryPictureWithWordsHasAChineseCopyOfTheSameSize) {
    const char* const worded[] = {
        "res/pic/tiaoguo.png",
        "res/pic/jiaoxue.png",
        "res/layouts/ingame/ingame_clear.png",
        "res/layouts/shezhi/tuichu.png",
        "res/layouts/warning/warning_slogan.png",
        "res/layouts/warning/wenzizhuan_ring.png",
        "res/armature/combo/combo_word.png",
        "res/armature/shourenCG/shourenCG_line1.png",
        "res/armature/shourenCG/shourenCG_line2.png",
    };
    size_t copies = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ASSETS / "lang/zh")) {
        if (!entry.is_regular_file()) continue;
        ++copies;
        const fs::path relative = fs::relative(entry.path(), ASSETS / "lang/zh");
        const fs::path base = ASSETS / relative;
        ASSERT_TRUE(fs::exists(base)) << relative << " stands in for nothing";
        engine::Texture2D* english = engine::Texture2D::createWithFile(base.string());
        engine::Texture2D* chinese = engine::Texture2D::createWithFile(entry.path().string());
        ASSERT_TRUE(english && chinese) << relative;
        EXPECT_EQ(english->getPixelsWide(), chinese->getPixelsWide()) << relative;
        EXPECT_EQ(english->getPixelsHigh(), chinese->getPixelsHigh()) << relative;
    }
    for (const char* picture : worded) EXPECT_TRUE(fs::exists(ASSETS / "lang/zh" / picture)) << picture;
    EXPECT_EQ(copies, std::size(worded));
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
