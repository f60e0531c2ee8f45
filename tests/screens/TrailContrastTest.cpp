// The player's trail must read wherever the player draws: over the cream instruction board that sits in
// the middle of the tutorial, and over the sky and the grass around it. The tutorial is drawn by the
// software renderer before and while a finger draws; the trail's pixels are those the stroke changed,
// and across each place of the trail the strongest luminance contrast between a trail pixel and what
// was drawn there before is measured (the contrast ratio of relative luminances, 1 to 21). A line on a
// screen reads at 3 and more.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <engine/backend/sdl/SdlRenderer.h>
#include <engine/base/Director.h>
#include <engine/event/EventDispatcher.h>

#include "FrontEndFixture.h"
#include "screens/GuideInterface.h"

using namespace engine;

namespace {

constexpr double READABLE = 3.0;

double luminance(Color4B c) {
    auto channel = [](uint8_t value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Color4B a, Color4B b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool changed(Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24; }

/// A picture of the running scene: its pixels at design points.
class Picture {
public:
    explicit Picture(SdlRenderer& renderer) : m_width(renderer.getOutputWidth()), m_height(renderer.getOutputHeight()) {
        Director::getInstance()->drawScene(renderer);
        m_pixels.reserve(size_t(m_width) * size_t(m_height));
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) m_pixels.push_back(renderer.readPixel(x, y));
    }
    /// The pixel at a design point (the offscreen target is the design area, 1 unit a pixel, y down).
    Color4B at(Vec2 design) const {
        const int x = int(std::floor(design.x)), y = m_height - 1 - int(std::floor(design.y));
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
        return m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
    }

private:
    int m_width, m_height;
    std::vector<Color4B> m_pixels;
};

class TrailContrastTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        renderer = SdlRenderer::createOffscreen(720, 1280);
        if (!renderer) GTEST_FAIL() << "SDL's software renderer could not be made";
        launch();
        game->switchGameStatus(STATUS_GUIDE);
        step(242);  // the first orc hangs, out of the way
    }

    /// The strongest contrast across the trail at each of `places` on a stroke from `from` to `to` (the
    /// finger still down at `to`); `across` is the unit step across the stroke.
    std::vector<double> trailContrast(Vec2 from, Vec2 to, const std::vector<Vec2>& places, Vec2 across) {
        const Picture before(*renderer);
        EventDispatcher& events = Director::getInstance()->getEventDispatcher();
        events.dispatchTouchBegan(0, from);
        for (int i = 1; i <= 40; ++i) {
            events.dispatchTouchMoved(0, from + (to - from) * (float(i) / 40.0f));
            step();
        }
        // The trail alone: the sparkles that the finger sheds drift over it and are no part of it.
        const auto* guide = dynamic_cast<const GuideInterface*>(runningScene()->getChildren().front());
        if (!guide || !guide->getTouchParticles()) ADD_FAILURE() << "the tutorial's finger has no sparkles to set aside";
        if (guide && guide->getTouchParticles()) guide->getTouchParticles()->setVisible(false);
        const Picture during(*renderer);
        events.dispatchTouchEnded(0, to);
        std::vector<double> found;
        for (const Vec2& place : places) {
            double best = 1.0;
            bool trail = false;
            for (int d = -8; d <= 8; ++d) {
                const Vec2 p = place + across * float(d);
                if (!changed(before.at(p), during.at(p))) continue;
                trail = true;
                best = std::max(best, contrast(before.at(p), during.at(p)));
            }
            EXPECT_TRUE(trail) << "no trail drawn at " << place.x << "," << place.y;
            found.push_back(best);

        }
        return found;
    }

    static double least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

    std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace

TEST_F(TrailContrastTest, TheTrailReadsOverTheInstructionBoard) {
    // Across the board, below its heading, rising a little as a finger does; the board spans x 80 to
    // 640 and y 490 to 790.
    const Vec2 from(110, 696.5f), to(600, 706.5f);
    std::vector<Vec2> places;
    for (float x = 140; x <= 520; x += 20) places.emplace_back(x, from.y + (to.y - from.y) * (x - from.x) / (to.x - from.x));
    const std::vector<double> found = trailContrast(from, to, places, Vec2(0, 1));
    std::printf("trail over the board: contrast %.2f at least, %.2f at the middle\n", least(found), found[found.size() / 2]);
    EXPECT_GE(least(found), READABLE);
}

TEST_F(TrailContrastTest, TheTrailReadsOverTheSkyAndTheGrassToo) {
    // Down the field's left side, leaning a little as a finger does: sky and clouds above the board,
    // then grass. (SDL's software renderer draws a ribbon segment that is exactly upright as one plain
    // copy, without its picture's edges; a finger never draws one.)
    const Vec2 from(40.5f, 1060), to(60.5f, 120);
    auto along = [&](float y) { return Vec2(from.x + (to.x - from.x) * (from.y - y) / (from.y - to.y), y); };
    std::vector<Vec2> places;
    for (float y = 1000; y >= 860; y -= 20) places.push_back(along(y));
    for (float y = 400; y >= 180; y -= 20) places.push_back(along(y));
    const std::vector<double> found = trailContrast(from, to, places, Vec2(1, 0));
    std::printf("trail over the sky and grass: contrast %.2f at least\n", least(found));
    EXPECT_GE(least(found), READABLE);
}
