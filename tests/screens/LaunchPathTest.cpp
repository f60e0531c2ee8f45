// The ways into play, end to end through the remote-control interface, as a client without --start
// takes them: a first launch goes title, loading, intro, tutorial, play; a later one skips the tutorial
// unless the intro is watched to its end. And what the magic house sells stays sold across launches on
// the same save folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/base/Director.h>
#include <engine/scene/Scene.h>

#include "app/GameController.h"
#include "platform/TempDirectory.h"
#include "screens/ShopInterface.h"
#include "support/GameHarness.h"

using nlohmann::json;

namespace {

constexpr int PHASE_OPENING = 10;
constexpr int PHASE_SPAWNING = 0;

std::string strokeThrough(const std::vector<std::pair<float, float>>& corners, int stepsPerLeg) {
    std::string command = "stroke";
    for (size_t leg = 0; leg + 1 < corners.size(); ++leg) {
        const auto [x0, y0] = corners[leg];
        const auto [x1, y1] = corners[leg + 1];
        for (int i = leg == 0 ? 0 : 1; i <= stepsPerLeg; ++i) {
            const float t = float(i) / float(stepsPerLeg);
            command += " " + std::to_string(x0 + (x1 - x0) * t) + "," + std::to_string(y0 + (y1 - y0) * t);
        }
    }
    return command;
}

const std::string HORIZONTAL_LINE = strokeThrough({{100, 600}, {600, 600}}, 25);
const std::string V_SHAPE = strokeThrough({{200, 900}, {360, 500}, {520, 900}}, 20);

bool hasButton(const json& state, const std::string& ending) {
    for (const json& path : state["buttons"]) {
        const std::string name = path.get<std::string>();
        if (name == ending || name.ends_with("/" + ending)) return true;
    }
    return false;
}

class LaunchPathTest : public ::testing::Test {
protected:
    /// A launch on the test's save folder, fresh the first time and used after.
    void launch(bool inPlay = false) {
        game.reset();
        GameHarnessOptions options;
        options.withSaveDir(saves.path());
        if (inPlay) options.inPlay();
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->launched()) << game->launchError();
        statuses.clear();
        note(game->state());
    }
    json command(const std::string& line) {
        json answer = game->command(line);
        EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
        note(answer);
        return answer;
    }
    /// Steps one frame at a time until `done` holds for the state; the state then, or an error.
    json stepUntil(const std::function<bool(const json&)>& done, int maxFrames) {
        json state = game->state();
        for (int frame = 0; frame < maxFrames && !done(state); ++frame) state = command("step 1");
        EXPECT_TRUE(done(state)) << "not reached within " << maxFrames << " frames: " << state.dump();
        return state;
    }
    /// Records each status the client sees, once per change.
    void note(const json& state) {
        if (!state.contains("status")) return;
        const int status = state["status"];
        if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
    }
    /// From the first frame through the title and the loading overlay to the intro.
    void reachTheIntro() {
        stepUntil([](const json& s) { return hasButton(s, "start"); }, 120);
        command("tap start");
        stepUntil([](const json& s) { return s["status"] == 6; }, 600);
        EXPECT_EQ(game->state()["scene"], "CGInterface");
    }
    /// Draws one lesson's symbol once its orc hangs within reach, and waits for the next lesson.
    void drawLesson(int lesson, const std::string& stroke) {
        json state = stepUntil([lesson](const json& s) {
            return s.contains("guide") && s["guide"]["step"] == lesson && s["guide"]["objects"].size() == 1 &&
                   s["guide"]["objects"][0]["y"].get<double>() <= 853.0;
        }, 600);
        ASSERT_EQ(state["guide"]["objects"][0]["balloons"], json::array({lesson}));
        state = command(stroke);
        EXPECT_EQ(state["guide"]["objects"][0]["balloons"], json::array()) << "the balloon burst";
        stepUntil([lesson](const json& s) { return !s.contains("guide") || s["guide"]["step"] != lesson; }, 600);
    }
    /// The magic house in a container over the play layer, as its magic-house button would open it.
    void openShop() {
        engine::Node* container = engine::Node::create();
        engine::Director::getInstance()->getRunningScene()->addChild(container, 8);
        container->addChild(ShopInterface::create());
        command("step 1");
    }

    engine::testing::TempDirectory saves;
    std::unique_ptr<GameHarness> game;
    std::vector<int> statuses;  ///< title 4, loading 1, intro 6, tutorial 8, play 3
};

}  // namespace

TEST_F(LaunchPathTest, AFirstLaunchGoesThroughTitleLoadingIntroAndBothLessonsToThePropPanelAndPlay) {
    launch();
    ASSERT_TRUE(game->controller().firstPlay);
    reachTheIntro();
    command("step 30");
    json state = command("tap skip");
    EXPECT_EQ(state["status"], 8);
    EXPECT_EQ(state["scene"], "GuideInterface");
    drawLesson(0, HORIZONTAL_LINE);
    drawLesson(2, V_SHAPE);
    state = stepUntil([](const json& s) { return s["scene"] == "MainInterface"; }, 10);
    EXPECT_EQ(statuses, (std::vector<int>{4, 1, 6, 8, 3}));

    // The prop panel drops in over its first 30 frames; a tap lands where its start button comes to rest.
    state = command("step 40");
    EXPECT_EQ(state["phase"], PHASE_OPENING);
    EXPECT_NE(std::find(state["panels"].begin(), state["panels"].end(), "daojuxuanze"), state["panels"].end())
        << "the prop panel is up";
    command("tap daojuxuanze/Panel_1/Button_1");
    stepUntil([](const json& s) { return s["phase"] == PHASE_SPAWNING; }, 600);
}

TEST_F(LaunchPathTest, ALaterLaunchThatSkipsTheIntroGoesStraightToPlay) {
    launch();
    command("step 10");
    launch();
    ASSERT_FALSE(game->controller().firstPlay);
    reachTheIntro();
    command("step 30");
    command("tap skip");
    stepUntil([](const json& s) { return s["scene"] == "MainInterface"; }, 10);
    EXPECT_EQ(statuses, (std::vector<int>{4, 1, 6, 3})) << "no tutorial";
}

TEST_F(LaunchPathTest, ALaterLaunchThatWatchesTheIntroToItsEndIsTaughtAgain) {
    launch();
    launch();
    reachTheIntro();
    stepUntil([](const json& s) { return s["status"] != 6; }, 3000);
    EXPECT_EQ(game->state()["status"], 8);
}

TEST_F(LaunchPathTest, WhatTheShopSellsStaysSoldAfterARestart) {
    launch(true);
    command("step 2");
    openShop();
    json state = command("tap advancebtn1");
    const int base = 1000;
    EXPECT_EQ(state["shop"]["prices"], json({2 * base, base, base, base}));
    EXPECT_EQ(state["shop"]["levels"], json({2, 1, 1, 1}));
    EXPECT_EQ(state["buffs"], json({1, 0, 0, 0}));
    state = command("tap Image_13");
    ASSERT_EQ(state["shop"]["panel"], "magic");
    state = command("tap magicBtn1");
    EXPECT_EQ(state["gestureLibrary"], json({10, 15}));
    EXPECT_FALSE(hasButton(state, "magicBtn1")) << "learned: its button takes no presses";
    const long coins = game->controller().getMoney();
    EXPECT_EQ(coins, 200000 - base - 3000);

    launch(true);
    command("step 2");
    EXPECT_EQ(game->controller().getMoney(), coins);
    state = game->state();
    EXPECT_EQ(state["buffs"], json({1, 0, 0, 0}));
    EXPECT_EQ(state["gestureLibrary"], json({15, 10})) << "bought gestures come before the built-in one";
    openShop();
    state = command("tap Image_13");
    EXPECT_EQ(state["shop"]["prices"], json({2 * base, base, base, base}));
    EXPECT_EQ(state["shop"]["levels"], json({2, 1, 1, 1}));
    EXPECT_FALSE(hasButton(state, "magicBtn1")) << "phi's button is disabled after the restart";
    EXPECT_TRUE(hasButton(state, "magicBtn2"));
}

TEST_F(LaunchPathTest, TheTutorialsOrcComesDownWhereTheLaunchsClockSaysAndAgainOnTheSameSeed) {
    // The game's random numbers are seeded once at launch from the clock (`--seed` in a scripted run),
    // so the lesson's orc is not at the same place on every launch, and the same seed puts it back.
    auto lessonOrcX = [](long seed) {
        GameHarness run(GameHarnessOptions().withSeed(seed));
        EXPECT_TRUE(run.launched()) << run.launchError();
        if (!run.launched()) return -1.0;
        run.controller().switchGameStatus(STATUS_GUIDE);
        const json state = run.command("step 2");
        EXPECT_EQ(state["scene"], "GuideInterface");
        if (!state.contains("guide") || state["guide"]["objects"].size() != 1) return -1.0;
        return state["guide"]["objects"][0]["x"].get<double>();
    };
    std::vector<double> places;
    for (const long seed : {1L, 2L, 3L, 100L, 12345L, 1767225600L}) places.push_back(lessonOrcX(seed));
    for (const double x : places) {
        EXPECT_GE(x, 80.0);
        EXPECT_LE(x, 640.0);
    }
    std::sort(places.begin(), places.end());
    const auto distinct = std::unique(places.begin(), places.end()) - places.begin();
    EXPECT_GE(distinct, 4) << "six seeds, six launches";
    EXPECT_EQ(lessonOrcX(12345L), lessonOrcX(12345L));
}
