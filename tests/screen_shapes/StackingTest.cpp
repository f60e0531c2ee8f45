// What lies under a panel must read as lying under it. The play screen is drawn by the software
// renderer and its pixels compared: the settings opened over the prop panel shade the prop board (as
// the paused field is shaded under them) and leave the in-play bar as it is, and closing them brings
// the prop panel back pixel for pixel; the prop panel dropping in past the in-play bar covers the bar's
// coin counter with the rest of the bar instead of passing under it; the results' plates stand on the
// board, under their numbers; every dialog lays the paused field's shade over the whole screen behind
// it, the in-play bar too, and takes it away again when it closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <engine/backend/sdl/SdlRenderer.h>
#include <engine/base/Director.h>
#include <engine/platform/HostBridge.h>
#include <engine/scene/Label.h>

#include "app/GameController.h"
#include "gameplay/MainInterface.h"
#include "remote/SceneWalk.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

double luminance(Color4B c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

/// A picture of the running scene, at design points (the offscreen target is the design area).
class Picture {
public:
    explicit Picture(SdlRenderer& renderer) : m_height(renderer.getOutputHeight()), m_width(renderer.getOutputWidth()) {
        Director::getInstance()->drawScene(renderer);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) m_pixels.push_back(renderer.readPixel(x, y));
    }
    Color4B at(Vec2 design) const {
        const int x = int(std::floor(design.x)), y = m_height - 1 - int(std::floor(design.y));
        return m_pixels.at(size_t(y) * size_t(m_width) + size_t(x));
    }
    /// How many pixels of the box differ from the same pixels of `other` by more than the rounding of
    /// a text drawn again (a label's letters may come out one step lighter or darker).
    int differences(const Picture& other, Rect box) const {
        int count = 0;
        for (float y = box.getMinY(); y < box.getMaxY(); ++y)
            for (float x = box.getMinX(); x < box.getMaxX(); ++x) {
                const Color4B a = at(Vec2(x, y)), b = other.at(Vec2(x, y));
                count += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
            }
        return count;
    }

private:
    int m_height, m_width;
    std::vector<Color4B> m_pixels;
};

class Stacking : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::createOffscreen(720, 1280);
        if (!renderer) GTEST_FAIL() << "SDL's software renderer could not be made";
        ASSERT_TRUE(game.launched()) << game.launchError();
        game.command("step 1");
        play = dynamic_cast<MainInterface*>(Director::getInstance()->getRunningScene()->getChildren().front());
        ASSERT_NE(play, nullptr);
    }

    GameHarness game{GameHarnessOptions().inPlay()};
    std::unique_ptr<SdlRenderer> renderer;
    MainInterface* play = nullptr;
};

}  // namespace

TEST_F(Stacking, TheSettingsOverThePropPanelShadeItAndClosingBringsItBackExactly) {
    game.command("step 40");  // the prop panel has dropped in
    const Picture props(*renderer);
    game.command("tap mainUI/maingame/Button_1");
    game.command("step 40");
    ASSERT_TRUE(play->menus.settingsPanel->isVisible());
    const Picture settings(*renderer);

    // Outside the settings board: the prop panel's ribbon above it, its start button below it, the
    // grass beside the board.
    struct Place {
        const char* what;
        Vec2 at;
    };
    for (const Place& place : {Place{"the prop panel's ribbon", Vec2(250, 1010)}, Place{"the start button", Vec2(230, 300)},
                               Place{"the field", Vec2(30, 150)}}) {
        SCOPED_TRACE(place.what);
        EXPECT_LT(luminance(settings.at(place.at)), 0.75 * luminance(props.at(place.at))) << "not shaded under the settings";
    }
    // The in-play bar with its coins stands above the shade, as it does over the paused field.
    EXPECT_EQ(settings.differences(props, Rect(10, 1200, 270, 70)), 0) << "the bar's coins changed under the settings";

    game.command("tap queding");
    game.command("step 40");
    ASSERT_FALSE(play->menus.settingsPanel->isVisible());
    const Picture closed(*renderer);
    // The prop board, within its wooden frame (the clouds drift behind its corners).
    EXPECT_EQ(closed.differences(props, Rect(70, 220, 580, 800)), 0) << "the prop panel is not back as it was";
}

TEST_F(Stacking, ThePropPanelDroppingInCoversTheBarsCoinCounterWithTheBar) {
    Node* panel = play->ui.propPanel ? play->ui.propPanel->getChildByName("Panel_1") : nullptr;  // the board
    Label* coins = play->ui.moneyLabel;
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(coins, nullptr);
    // A frame of the drop where the board lies over the counter.
    for (int frame = 0; frame < 30 && !worldBoundingBox(*panel).containsPoint(worldBoundingBox(*coins).origin); ++frame) game.command("step 1");
    const Rect counter = worldBoundingBox(*coins);
    ASSERT_TRUE(worldBoundingBox(*panel).containsPoint(counter.origin) &&
                worldBoundingBox(*panel).containsPoint(counter.origin + Vec2(counter.size.width, counter.size.height)))
        << "the prop panel never passed over the coin counter";
    ASSERT_TRUE(coins->isVisible());
    const Picture withCounter(*renderer);
    coins->setVisible(false);
    const Picture withoutCounter(*renderer);
    coins->setVisible(true);
    EXPECT_EQ(withCounter.differences(withoutCounter, counter), 0) << "the coin counter is drawn over the prop panel";
}

TEST_F(Stacking, TheResultsPlatesOfTheScoreAndTheCoinsShowOnTheBoardAsTheKillRowsDo) {
    game.command("step 40");
    game.command("tap daojuxuanze/Panel_1/Button_1");
    for (int frames = 0; frames < 20000 && play->playPhase != PHASE_DEFEATED; frames += 60) game.command("step 60");
    ASSERT_EQ(play->playPhase, PHASE_DEFEATED) << "no orc reached the ground";
    game.command("step 70");
    game.command("tap Image_82");
    game.command("step 240");  // the panel is in and its rows have counted up
    Node* panel = play->ui.root ? play->ui.root->getChildByName("zhanjitongji") : nullptr;
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    const Picture results(*renderer);
    // Right of each number, where the plate shows plain: the same pixel of the same picture.
    auto plainPart = [&](const char* plate) {
        const Node* node = panel->getChildByName(plate);
        if (!node) ADD_FAILURE() << "no plate " << plate;
        const Rect box = node ? worldBoundingBox(*node) : Rect();
        return results.at(Vec2(box.getMaxX() - 24, box.getMidY()));
    };
    const Color4B killRow = plainPart("fs1");
    for (const char* plate : {"fenshudi", "jinbidi"}) {
        const Color4B shown = plainPart(plate);
        EXPECT_NEAR(shown.r, killRow.r, 8) << plate << " is not drawn where it stands";
        EXPECT_NEAR(shown.g, killRow.g, 8) << plate;
        EXPECT_NEAR(shown.b, killRow.b, 8) << plate;
    }
}

TEST_F(Stacking, EveryDialogStandsOverThePausedFieldsShadeAcrossTheScreenAndClosingItLeavesTheScreenAsItWas) {
    // The desktop's answer to the host's "leave the game?": the game's own question in the scene.
    for (auto [host, method] : {std::pair{"CppCallJava", "exitGame"}, std::pair{"AppActivity", "exitGame1"}}) {
        HostBridge::registerStaticMethod(host, method, "()V", [this] { game.controller().askToLeave([] {}); });
    }
    ASSERT_NE(play->menus.pauseShade, nullptr);
    const Color4B shade(play->menus.pauseShade->getColor(), play->menus.pauseShade->getOpacity());
    // The brightest any pixel can show through that shade: white under it.
    const double brightestShaded = luminance(Color4B(uint8_t((255 * (255 - shade.a) + shade.r * shade.a) / 255),
                                                     uint8_t((255 * (255 - shade.a) + shade.g * shade.a) / 255),
                                                     uint8_t((255 * (255 - shade.a) + shade.b * shade.a) / 255), 255));

    // Opens the dialog with `opening` and checks it over what it covers, then closes it with a tap on
    // `closing`; `still` is a box of the screen that does not move by itself in the frames between.
    auto check = [&](const char* what, const char* layer, const std::vector<std::string>& opening, const std::string& closing,
                     Rect still) {
        SCOPED_TRACE(what);
        const Picture before(*renderer);
        for (const std::string& command : opening) game.command(command);
        Node* cover = Director::getInstance()->getRunningScene()->getChildByName(layer);
        ASSERT_NE(cover, nullptr) << "the dialog did not open";
        ASSERT_FALSE(cover->getChildren().empty());
        const Node* frame = cover->getChildren().front();
        // The frame with its buttons over its edges, and a pixel more for their smoothed rims.
        float left = 720, bottom = 1280, right = 0, top = 0;
        std::vector<const Node*> parts{frame};
        for (const Node* part : frame->getChildren()) parts.push_back(part);
        for (const Node* part : parts) {
            const Rect box = worldBoundingBox(*part);
            left = std::min(left, box.getMinX());
            bottom = std::min(bottom, box.getMinY());
            right = std::max(right, box.getMaxX());
            top = std::max(top, box.getMaxY());
        }
        const Rect dialog(left - 2, bottom - 2, right - left + 4, top - bottom + 4);

        // The same frame with and without the dialog: everything around the dialog, the in-play bar
        // included, is what the screen shows under the paused field's shade.
        const Picture open(*renderer);
        cover->setVisible(false);
        const Picture behind(*renderer);
        cover->setVisible(true);
        int unshaded = 0;
        std::string first;
        for (float y = 0.5f; y < 1280; ++y)
            for (float x = 0.5f; x < 720; ++x) {
                if (dialog.containsPoint(Vec2(x, y))) continue;
                const Color4B under = behind.at(Vec2(x, y)), shown = open.at(Vec2(x, y));
                const auto blend = [&](uint8_t below, uint8_t over) { return (below * (255 - shade.a) + over * shade.a) / 255; };
                const bool shaded = std::abs(shown.r - blend(under.r, shade.r)) <= 2 && std::abs(shown.g - blend(under.g, shade.g)) <= 2 &&
                                    std::abs(shown.b - blend(under.b, shade.b)) <= 2;
                if (!shaded && unshaded++ == 0) first = "(" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")";
            }
        EXPECT_EQ(unshaded, 0) << "pixels outside the dialog not under the shade, the first at " << first;
        // The dialog itself stands in front of its shade: its message frame shows brighter than anything
        // can under it.
        EXPECT_GT(luminance(open.at(Vec2(dialog.getMinX() + 60, dialog.getMidY()))), brightestShaded + 20) << "the dialog is shaded too";

        game.command("tap " + closing);
        game.command("step 40");  // a pressed button behind has sprung back
        EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildByName(layer), nullptr) << "the dialog did not close";
        const Picture closed(*renderer);
        EXPECT_EQ(closed.differences(before, still), 0) << "the screen is not back as it was";
    };

    game.command("step 40");  // the prop panel has dropped in
    // The prop board within its wooden frame, and the in-play bar's coins (the clouds drift elsewhere).
    const Rect propBoard(70, 220, 580, 800), barCoins(10, 1200, 270, 70);
    game.controller().updateMoney(-game.controller().getMoney());
    game.command("step 1");
    check("too few coins for a prop", "tipsLayer", {"tap daojuxuanze/Panel_1/daoju1/Button_3"}, "tipsLayer/confirm", propBoard);
    check("the leave question over the prop panel", "leaveLayer", {"key back", "step 1"}, "leaveLayer/close", barCoins);

    game.command("tap daojuxuanze/Panel_1/Button_1");
    for (int frames = 0; frames < 600 && play->playPhase != PHASE_SPAWNING; ++frames) game.command("step 1");
    ASSERT_EQ(play->playPhase, PHASE_SPAWNING) << "the run did not start";
    game.command("step 60");
    check("the leave question over live play", "leaveLayer", {"key back", "step 1"}, "leaveLayer/close", barCoins);
}
