// On a phone the design area fills the screen and what overhangs is cut: a 20:9 phone (1080 x 2400)
// shows 576 of the 720 units, cutting 72 at each side, a 19.5:9 one 65. Every counter (a label the
// player reads), every sign (a picture the player reads, such as the icon of the spell a magic bottle
// gave) and every touch target of every screen must lie in what both show. The test walks the screens
// of a first launch and of a run through the remote-control interface, prints what each shows with its
// box, and fails for everything that lies in the cut band.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <engine/base/Director.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>
#include <engine/ui/TextAtlas.h>
#include <engine/ui/Widget.h>

#include "HarnessSteps.h"
#include "app/GameController.h"
#include "gameplay/MainInterface.h"
#include "remote/SceneWalk.h"
#include "remote/StrokeMaker.h"
#include "support/GameHarness.h"

using nlohmann::json;

namespace {

/// The phone shapes of today, portrait, and the design units each shows across.
struct Phone {
    const char* name;
    float width, height;
    float visibleWidth() const { return 1280.0f * width / height; }
};
const Phone PHONES[] = {{"20:9", 1080, 2400}, {"19.5:9", 1080, 2340}};

/// The band the narrowest of them leaves on screen.
float visibleLeft() {
    float left = 0;
    for (const Phone& phone : PHONES) left = std::max(left, (720.0f - phone.visibleWidth()) / 2);
    return left;
}

bool shownInTree(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node.getDisplayedOpacity() > 0;
}

/// The pictures without text that the player must read, by node name.
const char* const SIGNS[] = {"pendingSpell"};

struct Shown {
    std::string what;  ///< "target", "counter" or "sign"
    std::string name;
    engine::Rect box;
};

/// What the screen shows now that a player reads or touches.
std::vector<Shown> countersAndTargets() {
    std::vector<Shown> found;
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return found;
    const engine::Size design(720, 1280);
    visitInDrawingOrder(*scene, [&](const engine::Node& node) {
        if (!shownInTree(node) || !liesOnScreen(node, design)) return;
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node);
        if (widget && widget->isTouchEnabled()) found.push_back({"target", namePath(node), worldBoundingBox(node)});
        const auto* label = dynamic_cast<const engine::Label*>(&node);
        const auto* atlas = dynamic_cast<const engine::ui::TextAtlas*>(&node);
        const std::string text = label ? label->getString() : atlas ? atlas->getString() : "";
        if (text.find_first_not_of(" \n") != std::string::npos)
            found.push_back({"counter", namePath(node) + " \"" + text.substr(0, 24) + "\"", worldBoundingBox(node)});
        for (const char* sign : SIGNS) {
            if (node.getName() == sign) found.push_back({"sign", namePath(node), worldBoundingBox(node)});
        }
    });
    return found;
}

/// Prints the screen's counters and targets and fails for each that the band cuts. A target as wide
/// as the visible part or wider is a cover or a panel (the modal cover of a dialog, the in-play bar):
/// it is touched where the phone shows it.
void checkScreen(const std::string& screen) {
    const float left = visibleLeft();
    const float right = 720.0f - left;
    std::printf("%s:\n", screen.c_str());
    for (const Shown& shown : countersAndTargets()) {
        const engine::Rect& box = shown.box;
        const bool cover = shown.what == "target" && box.size.width >= right - left;
        const bool cut = !cover && (box.getMinX() < left || box.getMaxX() > right);
        std::printf("  %-7s x %6.1f..%6.1f  y %6.1f..%6.1f  %s%s\n", shown.what.c_str(), box.getMinX(), box.getMaxX(),
                    box.getMinY(), box.getMaxY(), shown.name.c_str(), cut ? "   <- cut by a 20:9 phone" : "");
        EXPECT_FALSE(cut) << screen << ": the " << shown.what << " " << shown.name << " spans x " << box.getMinX()
                          << ".." << box.getMaxX() << "; a 20:9 phone shows only " << left << ".." << right;
    }
}

int phaseOf(const json& state) { return state.value("phase", -1); }

}  // namespace

TEST(PhoneCut, TheScreensOfAFirstLaunchKeepTheirCountersAndButtonsOnTallPhones) {
    GameHarness game{GameHarnessOptions()};
    ASSERT_TRUE(game.launched()) << game.launchError();
    game.command("step 90");
    checkScreen("title");
    game.command("tap start");
    game.command("step 30");
    checkScreen("loading");
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["scene"] == "CGInterface"; }, 600));
    game.command("step 60");
    checkScreen("intro");
    game.command("tap skip");
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["status"] == STATUS_GUIDE; }, 120));
    game.command("step 120");
    checkScreen("tutorial");
}

TEST(PhoneCut, TheScreensOfARunKeepTheirCountersAndButtonsOnTallPhones) {
    GameHarness game(GameHarnessOptions().inPlay().withSeed(11));
    ASSERT_TRUE(game.launched()) << game.launchError();
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_OPENING; }, 60));
    game.command("step 40");
    checkScreen("prop panel");

    game.command("tap daojuxuanze/Panel_1/Button_2");
    game.command("step 60");
    checkScreen("magic house: upgrades");
    game.command("tap Image_13");
    game.command("step 30");
    checkScreen("magic house: spells");
    game.command("key back");
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_OPENING; }, 120));
    game.command("step 40");

    game.controller().updateMoney(-game.controller().getMoney());
    game.command("tap daojuxuanze/Panel_1/daoju1/Button_3");
    checkScreen("too few coins");
    game.command("tap tipsLayer/confirm");

    game.command("tap daojuxuanze/Panel_1/Button_1");
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_SPAWNING; }, 600));
    game.command("step 400");
    checkScreen("play");

    // A magic bottle comes with the next orc; the player bursts its balloon, and its spell's icon shows.
    auto* play = dynamic_cast<MainInterface*>(game.controller().getCurrentShowLayer());
    ASSERT_NE(play, nullptr);
    play->stage.magicBottleSchedule = {std::to_string(play->stage.spawnedCount + 1)};
    json bottle;
    ASSERT_TRUE(stepUntil(game, [&](const json& s) {
        for (const json& object : s["objects"]) {
            if (object["kind"] == MagicBottle && !object["balloons"].empty() && object["y"].get<double>() < 900.0) bottle = object;
        }
        return !bottle.is_null();
    }, 60 * 30));
    const auto symbol = static_cast<GestureRecognizer::GestureSymbolType>(bottle["balloons"][0].get<int>());
    std::string stroke = "stroke";
    for (const engine::Vec2& point : strokemaker::makeStroke(symbol, engine::Rect(210, 420, 300, 300)))
        stroke += " " + std::to_string(point.x) + "," + std::to_string(point.y);
    game.command(stroke);
    ASSERT_TRUE(stepUntil(game, [](const json& s) { return s["pendingSpell"] != 0; }, 120)) << "the bottle broke";
    game.command("step 10");
    checkScreen("a spell won from a bottle");
    game.command("tap maingame/Button_1");
    game.command("step 40");
    checkScreen("settings panel");
    game.command("key back");
    game.command("step 40");

    ASSERT_TRUE(stepUntil(game, [](const json& s) { return phaseOf(s) == PHASE_DEFEATED; }, 60 * 90));
    game.command("step 70");
    checkScreen("defeat panel");
    game.command("tap Image_82");
    game.command("step 200");
    checkScreen("results");
}
