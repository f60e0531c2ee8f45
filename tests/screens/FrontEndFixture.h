#pragma once
// The game launched headless the way the hosts launch it (assets from the generated pack, a save
// folder of its own, the controller's run()), with helpers to step frames and to press on-screen
// buttons as a finger would. A "used" save is made by a first launch that ends before the second.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <engine/math/Vec2.h>
#include <engine/platform/AudioEngine.h>

#include "app/GameController.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts the game on the save folder as it stands (fresh unless launched before) and shows its
    /// first frame; `audio` records this launch's sounds. Returns the controller.
    GameController* launch();
    /// Ends the running game as the process end would; the save folder stays.
    void shutDown();

    static void step(int frames = 1);
    /// Steps until `done` holds, at most `maxFrames`; returns the frames stepped, or -1 if it never held.
    static int stepUntil(const std::function<bool()>& done, int maxFrames);
    /// A finger pressing and lifting at a design point.
    static void tap(engine::Vec2 point);
    /// The centre of a node in design space.
    static engine::Vec2 centreOf(const engine::Node* node);
    static engine::Scene* runningScene();
    /// The description of the running scene's front-most layer ("Cover", "Loading", ...).
    static std::string shownLayer();
    int playsOf(const std::string& fileEnd) const;

    GameController* game = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
    std::filesystem::path saveDir;
};
