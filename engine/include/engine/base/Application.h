#pragma once
// Application: the game's delegate. The host creates exactly one (the game's AppDelegate derives from
// it); the backend calls its hooks.

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    /// The delegate alive now, or null.
    static Application* getInstance();

    /// Asked once before the view exists.
    virtual void initGLContextAttrs() {}
    /// Called once the engine is up; return false to abort start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background / came back.
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

private:
    static Application* s_instance;
};

}  // namespace engine
