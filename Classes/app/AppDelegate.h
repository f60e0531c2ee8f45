#pragma once
#include <engine/base/Application.h>

/// The game's engine delegate: hands control to GameController once the engine is up, and stops the
/// frame loop and the sound while the app is in the background.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
