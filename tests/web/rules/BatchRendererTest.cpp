/*
 * Draws textures through BatchRenderer into a recording target that keeps its pages in plain
 * memory, then checks the batches, uploads, page lifetimes and sampled pixels of the frames. The
 * fixture writes picture files for their sizes and keeps their pixels in a map, from which the
 * decoder answers while counting its calls. Textures made straight from pixels need no decoder. A
 * test reads the target after endFrame, because the recorded draws last until the next beginFrame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <engine/backend/sdl/SdlRenderer.h>
#include <engine/backend/web/BatchRenderer.h>
#include <engine/render/Texture2D.h>

#include "platform/TempDirectory.h"
#include "support/EngineTestFixture.h"
#include "support/LogCapture.h"
#include "support/PngWriter.h"

using engine::BatchRenderer;
using engine::BatchVertex;
using engine::Color4B;
using engine::Rect;
using engine::Texture2D;

namespace {

/// Keeps every page, upload and draw it is asked for, and the pixels each page holds.
struct RecordingTarget : engine::BatchTarget {
    struct Page {
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
    };
    // For an atlas picture the rectangle includes the margin around it, so it is larger than the
    // texture.
    struct Upload {
        int page, x, y, width, height;
    };
    struct Draw {
        int page;
        std::vector<BatchVertex> vertices;
    };
    std::map<int, Page> pages;
    std::vector<Upload> uploads;
    // Holds the latest frame's draws, while uploads, deleted and areas grow through the whole
    // test.
    std::vector<Draw> draws;
    std::vector<int> deleted;
    std::vector<std::optional<engine::OutputArea>> areas;  ///< each frame's, when it had margins
    Color4B margins;
    // Ids count up from 1 and are not reused after a delete. The lost-context test sets this back
    // to make old ids appear again.
    int nextPage = 1;

    int createPage(int width, int height) override {
        // A new page is all zeros, so a place that was not uploaded to samples as transparent
        // black and not as a picture's colour.
        pages[nextPage] = Page{width, height, std::vector<unsigned char>(size_t(width) * size_t(height) * 4, 0)};
        return nextPage++;
    }
    void deletePage(int page) override {
        pages.erase(page);
        deleted.push_back(page);
    }
    void upload(int page, int x, int y, int width, int height, const unsigned char* rgba) override {
        uploads.push_back({page, x, y, width, height});
        // at() throws for an id that was deleted or not created, so an upload to a stale page
        // fails the test instead of making a page.
        Page& into = pages.at(page);
        // The source rows are packed at the upload's width but the page's rows at the page's
        // width, hence a copy row by row. The rectangle must lie inside the page.
        for (int row = 0; row < height; ++row)
            std::copy_n(rgba + size_t(row) * size_t(width) * 4, size_t(width) * 4,
                        into.rgba.data() + (size_t(y + row) * size_t(into.width) + size_t(x)) * 4);
    }
    void beginFrame(Color4B, const engine::OutputArea* area, Color4B margin) override {
        draws.clear();
        // The area is copied, as the pointer need not outlive the call; a null one, meaning no
        // margins, is kept as an empty entry so that each frame has its own.
        areas.push_back(area ? std::optional<engine::OutputArea>(*area) : std::nullopt);
        margins = margin;
    }
    void draw(int page, const BatchVertex* vertices, size_t count) override {
        // The vertices are copied so that later batches cannot change what was recorded.
        draws.push_back({page, std::vector<BatchVertex>(vertices, vertices + count)});
    }
    void endFrame() override {}

    /// The page's pixel under a vertex's page coordinates.
    Color4B sample(int page, float u, float v) const {
        const Page& p = pages.at(page);
        // Coordinates are cut down to whole pixels. A u of exactly 1 on a 128 page would give 128,
        // so it is held to 127, the last column.
        const int x = std::min(p.width - 1, int(u * float(p.width))), y = std::min(p.height - 1, int(v * float(p.height)));
        const unsigned char* at = p.rgba.data() + (size_t(y) * size_t(p.width) + size_t(x)) * 4;
        return Color4B(at[0], at[1], at[2], at[3]);
    }
};

// Rows are packed without padding, four bytes a pixel, as upload() reads them.
std::vector<unsigned char> solid(int width, int height, Color4B c) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return rgba;
}

class BatchRendererTest : public engine::testing::EngineTestFixture {
protected:
    /// A picture file (a genuine PNG header, so the texture knows its size) whose pixels the test's
    /// decoder hands out in one colour.
    Texture2D* picture(const std::string& name, int width, int height, Color4B colour) {
        const std::string path = (folder.path() / (name + ".png")).string();
        std::ofstream(path, std::ios::binary) << engine::testing::solidPng(width, height);
        // The key is the same string the texture gets as its path, which is how the decoder finds
        // the pixels.
        files[path] = solid(width, height, colour);
        Texture2D* texture = Texture2D::createWithFile(path);
        // This reference keeps the texture alive when the autorelease pool drains; TearDown gives
        // it back through kept, which the decoder also searches for sizes.
        texture->retain();
        kept.push_back(texture);
        return texture;
    }
    void TearDown() override {
        // The renderers are locals of the tests and gone by now. The textures go before the base
        // fixture ends what it set up.
        for (Texture2D* texture : kept) texture->release();
        kept.clear();
        EngineTestFixture::TearDown();
    }
    // Small limits let a few pictures reach the edge cases: pages of 128, two atlas pages at most,
    // and a page of its own for a picture with a side above 64.
    BatchRenderer::Settings small() {
        BatchRenderer::Settings settings;
        settings.pageSize = 128;
        settings.margin = 1;
        settings.maxAtlasPages = 2;
        settings.largestAtlasSide = 64;
        return settings;
    }
    // The function holds on to the fixture, so it must not outlive it. A path that is missing from
    // files fails, which is how a test breaks a picture.
    engine::ImageDecoder decoder() {
        return [this](const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba) {
            // Counted before the lookup, so failed attempts show up too.
            ++decodes[path];
            auto found = files.find(path);
            if (found == files.end()) return false;
            // The size comes from the texture itself. A path in files must therefore belong to a
            // texture in kept, as picture() arranges.
            Texture2D* any = nullptr;
            for (Texture2D* texture : kept)
                if (texture->getPath() == path) any = texture;
            width = any->getPixelsWide();
            height = any->getPixelsHigh();
            rgba = found->second;
            return true;
        };
    }
    // Draws the whole texture untinted into a 10 x 10 square, whatever its own size; a null
    // texture makes a plain fill.
    void quad(BatchRenderer& renderer, const Texture2D* texture, float x = 0, float y = 0) {
        const Rect part = texture ? Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())) : Rect(0, 0, 1, 1);
        renderer.drawQuad(texture, part, Rect(x, y, 10, 10), engine::AffineTransform::identity(), Color4B(255, 255, 255, 255));
    }

    engine::testing::TempDirectory folder;
    std::map<std::string, std::vector<unsigned char>> files;
    std::map<std::string, int> decodes;
    std::vector<Texture2D*> kept;
    // The renderers keep using this target, and as a fixture member it outlives those local to a
    // test.
    RecordingTarget target;
};

}  // namespace

TEST_F(BatchRendererTest, PicturesOnOnePageAndPlainFillsAreOneDraw) {
    BatchRenderer renderer(target, decoder());
    Texture2D* red = picture("red", 30, 20, Color4B(255, 0, 0, 255));
    Texture2D* blue = picture("blue", 16, 16, Color4B(0, 0, 255, 255));
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    for (int i = 0; i < 20; ++i) {
        quad(renderer, i % 2 ? red : blue, float(i), 0);
        quad(renderer, nullptr, float(i), 50);  // an untextured fill between them
    }
    renderer.endFrame();
    ASSERT_EQ(target.draws.size(), 1u);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1);
    // Twenty turns of two quads make 40, each of two triangles with six vertices.
    EXPECT_EQ(target.draws[0].vertices.size(), 40u * 6u);
    // Each quad samples its own picture, and a fill samples white.
    const BatchVertex& redCorner = target.draws[0].vertices[2 * 6 + 2];
    // Turn 1 draws red as quad 2, so its vertices start at 12 and number 14 is the bottom right
    // corner. Its coordinates lie on the picture's far edge; the small step back samples inside
    // it.
    EXPECT_EQ(target.sample(target.draws[0].page, redCorner.u - 0.001f, redCorner.v - 0.001f), Color4B(255, 0, 0, 255));
    // Quad 1, the fill of the first turn.
    const BatchVertex& fill = target.draws[0].vertices[6];
    EXPECT_EQ(target.sample(target.draws[0].page, fill.u, fill.v), Color4B(255, 255, 255, 255));
}

TEST_F(BatchRendererTest, APictureOfItsOwnPageBreaksTheBatchAroundIt) {
    BatchRenderer renderer(target, decoder(), small());
    Texture2D* sprite = picture("sprite", 20, 20, Color4B(0, 255, 0, 255));
    Texture2D* background = picture("background", 100, 120, Color4B(9, 9, 9, 255));  // above 64: a page of its own
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer, sprite);
    quad(renderer, background);
    quad(renderer, background);
    quad(renderer, sprite);
    renderer.endFrame();
    // The two backgrounds join into one draw, but the sprites cannot join across them: the last
    // must be painted over the backgrounds, so drawing order wins over sharing a page.
    ASSERT_EQ(target.draws.size(), 3u);
    EXPECT_EQ(target.draws[0].page, target.draws[2].page);
    EXPECT_NE(target.draws[0].page, target.draws[1].page);
    // A page of its own is exactly as wide as the picture, with no margin added.
    EXPECT_EQ(target.pages.at(target.draws[1].page).width, 100);
    EXPECT_EQ(renderer.pageCount(), 2);
}

TEST_F(BatchRendererTest, APictureIsUploadedOnceAndAgainOnlyWhenItsPixelsChange) {
    BatchRenderer renderer(target, decoder());
    Texture2D* file = picture("file", 8, 8, Color4B(1, 2, 3, 255));
    Texture2D* label = Texture2D::createWithPixels(4, 2, solid(4, 2, Color4B(255, 255, 255, 10)));
    for (int frame = 0; frame < 3; ++frame) {
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        quad(renderer, file);
        quad(renderer, label);
        renderer.endFrame();
        // The first frame uploads both pictures, and the later ones find them in place.
        EXPECT_EQ(renderer.lastFrame().uploads, frame == 0 ? 2 : 0) << "frame " << frame;
    }
    EXPECT_EQ(decodes[file->getPath()], 1);

    // New text of the same size goes where the old was; a longer one gets a new place.
    const auto before = target.uploads.size();
    label->updatePixels(4, 2, solid(4, 2, Color4B(255, 255, 255, 20)));
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer, label);
    renderer.endFrame();
    ASSERT_EQ(target.uploads.size(), before + 1);
    const auto& again = target.uploads.back();
    // The label was drawn after the file in the first frame, so the last upload before the change
    // is its own. Both references point into uploads and hold until the next upload is added.
    const auto& first = target.uploads[before - 1];
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    // Nine pixels do not fit the four-pixel place, so the label has to move.
    label->updatePixels(9, 2, solid(9, 2, Color4B(255, 255, 255, 30)));
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer, label);
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrame().uploads, 1);
    EXPECT_EQ(target.uploads.back().width, 9 + 2 * 2) << "the new pixels with their margin";
}

TEST_F(BatchRendererTest, TheMarginRepeatsThePicturesEdgeSoSmoothSamplingNeverBleeds) {
    BatchRenderer renderer(target, decoder());
    std::vector<unsigned char> two = {255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
    Texture2D* label = Texture2D::createWithPixels(2, 1, two);
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer, label);
    renderer.endFrame();
    const auto& upload = target.uploads.back();
    // The default margin of 2 on each side makes 2 x 1 into 6 x 5.
    ASSERT_EQ(upload.width, 6);
    ASSERT_EQ(upload.height, 5);
    const auto& page = target.pages.at(upload.page);
    auto at = [&](int x, int y) {
        // Counts from the upload's corner, margin included: columns 0 and 1 are the left margin, 2
        // is red, 3 is blue, and 4 and 5 are the right margin.
        const unsigned char* p = page.rgba.data() + (size_t(upload.y + y) * size_t(page.width) + size_t(upload.x + x)) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // The picture has a single row, so the margins above and below repeat it and all five rows
    // must match, corners included.
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(at(0, y), Color4B(255, 0, 0, 255)) << "row " << y;
        EXPECT_EQ(at(1, y), Color4B(255, 0, 0, 255)) << "row " << y;
        EXPECT_EQ(at(4, y), Color4B(0, 0, 255, 255)) << "row " << y;
        EXPECT_EQ(at(5, y), Color4B(0, 0, 255, 255)) << "row " << y;
    }
}

TEST_F(BatchRendererTest, FullPagesEmptyTheOneUsedLongestAgoAndItsPicturesComeBackWhenDrawn) {
    BatchRenderer renderer(target, decoder(), small());
    // 50 x 50 pictures: four fit a 128 page with their margins and the white block, two pages hold eight.
    std::vector<Texture2D*> pictures;
    // With a margin of 1 each takes 52 x 52. Two side by side use 104 of 128 and a third would
    // need 156. The red value, 20 times the index, tells the pictures apart.
    for (int i = 0; i < 9; ++i) pictures.push_back(picture("p" + std::to_string(i), 50, 50, Color4B(uint8_t(i * 20), 7, 7, 255)));
    // One picture a frame gives the pages different last uses: page one is last drawn in the
    // fourth frame, page two in the eighth.
    for (int i = 0; i < 8; ++i) {
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        quad(renderer, pictures[size_t(i)]);
        renderer.endFrame();
    }
    EXPECT_EQ(renderer.pageCount(), 2);
    // Page one (pictures 0-3) was used longest ago; the ninth empties it.
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer, pictures[8]);
    renderer.endFrame();
    EXPECT_EQ(renderer.pageCount(), 2);
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    // Drawing without an upload shows that emptying page one left page two's pictures alone.
    quad(renderer, pictures[4]);  // still on page two: no upload
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrame().uploads, 0);
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer, pictures[0]);
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrame().uploads, 1) << "picture 0 was on the emptied page";
    const BatchVertex& v = target.draws.back().vertices[0];
    // A step of 0.01 on a 128 page is a little over one pixel, which lands inside picture 0, whose
    // red is 0.
    EXPECT_EQ(target.sample(target.draws.back().page, v.u + 0.01f, v.v + 0.01f), Color4B(0, 7, 7, 255));
}

TEST_F(BatchRendererTest, APictureThatCannotBeDecodedIsLoggedOnceAndDrawnAsNothing) {
    BatchRenderer renderer(target, decoder());
    Texture2D* broken = picture("broken", 8, 8, Color4B(0, 0, 0, 255));
    // The texture already has its size from the file's header; only the later decoding, at the
    // first draw, fails.
    files.erase(broken->getPath());  // the decoder fails on it
    Texture2D* good = picture("good", 8, 8, Color4B(5, 5, 5, 255));
    engine::testing::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        quad(renderer, broken);
        quad(renderer, good);
        renderer.endFrame();
        ASSERT_EQ(target.draws.size(), 1u);
        EXPECT_EQ(target.draws[0].vertices.size(), 6u) << "only the good picture";
    }
    // The failure is remembered: three frames ask for the picture, but it is decoded and logged
    // once.
    EXPECT_EQ(decodes[broken->getPath()], 1);
    EXPECT_EQ(log.errors("RENDER").size(), 1u);
}

TEST_F(BatchRendererTest, APageOfItsOwnGoesWithItsPicture) {
    BatchRenderer renderer(target, decoder(), small());
    Texture2D* big = Texture2D::createWithPixels(100, 100, solid(100, 100, Color4B(1, 1, 1, 255)));
    big->retain();
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    quad(renderer, big);
    renderer.endFrame();
    ASSERT_EQ(target.draws.size(), 1u);
    // Noted now, because the draw record does not say which page is deleted later.
    const int page = target.draws[0].page;
    big->release();
    // Letting go of the test's reference is not enough while the pool still holds one. The drain
    // destroys the texture, and the renderer then deletes its page.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(target.deleted, std::vector<int>{page});
    // Nothing else was drawn, so no atlas page remains either.
    EXPECT_EQ(renderer.pageCount(), 0);
}

TEST_F(BatchRendererTest, PagesTheTargetLostAreForgottenAndEveryPictureComesBackWhenDrawn) {
    BatchRenderer renderer(target, decoder(), small());
    Texture2D* file = picture("file", 20, 20, Color4B(10, 20, 30, 255));
    Texture2D* label = Texture2D::createWithPixels(6, 4, solid(6, 4, Color4B(40, 50, 60, 255)));
    label->retain();
    kept.push_back(label);
    Texture2D* background = Texture2D::createWithPixels(100, 100, solid(100, 100, Color4B(70, 80, 90, 255)));
    background->retain();
    kept.push_back(background);
    // Drawn only before the loss: its page of its own is gone with the rest.
    Texture2D* gone = Texture2D::createWithPixels(90, 90, solid(90, 90, Color4B(1, 1, 1, 255)));
    // Not put in kept, as the test releases it itself and TearDown would release it a second time.
    gone->retain();
    auto frame = [&](std::initializer_list<Texture2D*> textures) {
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        for (Texture2D* texture : textures) quad(renderer, texture);
        renderer.endFrame();
    };
    // The order matters for the ids: file and label share atlas page 1, gone gets 2 and background
    // 3. After the loss the same order without gone gives background the 2 that was gone's.
    frame({file, label, gone, background});
    ASSERT_EQ(renderer.pageCount(), 3);

    // The context is taken away and given back empty; its new pages get the old ones' ids again.
    target.pages.clear();
    target.nextPage = 1;
    // The pages no longer exist in the target, so the renderer must drop its records without
    // asking for deletions; those ids may soon name new pages.
    renderer.forgetPages();
    EXPECT_EQ(renderer.pageCount(), 0);
    frame({file, label, background});
    EXPECT_EQ(renderer.lastFrame().uploads, 3) << "every picture drawn goes up again";
    EXPECT_EQ(decodes[file->getPath()], 2) << "a file's picture is decoded again";
    EXPECT_EQ(renderer.pageCount(), 2);
    EXPECT_TRUE(target.deleted.empty()) << "nothing of the lost pages is deleted";
    const Color4B colours[] = {Color4B(10, 20, 30, 255), Color4B(40, 50, 60, 255), Color4B(70, 80, 90, 255)};
    ASSERT_EQ(target.draws.size(), 2u);
    for (size_t i = 0; i < 3; ++i) {
        // File and label share the first draw as quads 0 and 1, starting at vertices 0 and 6. The
        // background is alone in the second draw.
        const auto& draw = target.draws[i < 2 ? 0 : 1];
        const BatchVertex& corner = draw.vertices[(i < 2 ? i : 0) * 6];
        EXPECT_EQ(target.sample(draw.page, corner.u + 0.01f, corner.v + 0.01f), colours[i]) << "picture " << i;
    }

    // The picture drawn only before the loss goes: its old page's id is the background's page now,
    // which stays.
    const int backgroundPage = target.draws[1].page;
    gone->release();
    engine::AutoreleasePool::getInstance().drain();
    // A record still tying gone to page 2 would delete the background's page here.
    EXPECT_TRUE(target.deleted.empty());
    EXPECT_EQ(renderer.pageCount(), 2);
    frame({background});
    EXPECT_EQ(renderer.lastFrame().uploads, 0);
    EXPECT_EQ(target.draws[0].page, backgroundPage);
    EXPECT_EQ(target.pages.count(backgroundPage), 1u);
}

TEST_F(BatchRendererTest, TheDesignAreaIsMappedWithTheViewsPolicy) {
    // A square window shows the whole 720 x 1280 area, centred: 450 pixels tall in an 800 high output.
    engine::GLView* view = director().getOpenGLView();
    view->setFrameSize(engine::Size(800, 800));
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
    BatchRenderer renderer(target, decoder());
    // SHOW_ALL takes the smaller of 800/720 and 800/1280, which is 0.625, so the area is 450 x 800
    // frame units. The output doubles that to 900 x 1600.
    renderer.setOutputSize(1600, 1600);  // two pixels a frame unit, as on a high-density screen
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    // The source part can be empty because a fill has no texture to take it from.
    renderer.drawQuad(nullptr, Rect(), Rect(0, 0, 720, 1280), engine::AffineTransform::identity(), Color4B(255, 255, 255, 255));
    renderer.endFrame();
    ASSERT_EQ(target.draws.size(), 1u);
    const auto& v = target.draws[0].vertices;
    // Corners in output pixels, y down: top left and bottom right of the area.
    EXPECT_NEAR(v[0].x, 2 * (800 - 450) / 2.0f, 0.01f);
    EXPECT_NEAR(v[0].y, 0.0f, 0.01f);
    EXPECT_NEAR(v[2].x, 2 * ((800 - 450) / 2.0f + 450), 0.01f);
    EXPECT_NEAR(v[2].y, 1600.0f, 0.01f);
    // The margins beside it get the desktop window's colour, and the frame stays inside the area.
    ASSERT_TRUE(target.areas.back());
    // 175 frame units are left on each side, which is 350 output pixels.
    EXPECT_EQ(target.areas.back()->x, 350);
    EXPECT_EQ(target.areas.back()->width, 900);
    EXPECT_EQ(target.areas.back()->height, 1600);
    EXPECT_EQ(target.margins, engine::SdlRenderer::MARGIN_COLOR);

    // A phone's shape under no border: the area overhangs, no margins.
    view->setShowsWholeDesignArea(false);
    view->setFrameSize(engine::Size(360, 800));
    // NO_BORDER takes the larger of 360/720 and 800/1280, again 0.625. The area is then 450 wide
    // in a 360 window and hangs over by 45 on each side.
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::NO_BORDER);
    renderer.setOutputSize(360, 800);
    // An empty frame is enough, since the area is handed over when the frame begins.
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    renderer.endFrame();
    EXPECT_FALSE(target.areas.back());
}
