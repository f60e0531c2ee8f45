#pragma once
// The shared frame of every engine demo: one scene per demo, shown in a window, or run headless and
// photographed.
//
//   demo_NAME [--headless] [--frames N] [--screenshot FILE.png] [--screenshot-every K DIR]
//             [--window-size WxH] [--exit-on-release]
//
// Headless runs default to 120 frames (two seconds) so the picture shows the demo in motion; window
// runs go on until the window is closed (or N frames). --window-size sets the window, or in headless
// runs the size of the picture. --exit-on-release ends the demo when the first
// touch (mouse drag) is released; the end-to-end test uses it.

#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace demo {

struct DemoDescription {
    std::string name;     ///< shown in the window title: "Brakkmarch demo: NAME"
    std::function<engine::Scene*()> createScene;
};

int runDemo(int argc, char** argv, const DemoDescription& description);

}  // namespace demo
