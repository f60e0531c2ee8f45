#pragma once
// Shared set-up for engine tests that need the director: a headless 720 x 1280 view, a helper to step
// frames of 1/60 s, and a full teardown after every case so that no test sees another's scene,
// schedules or listeners (and leaks show up under AddressSanitizer).

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Ref.h"

namespace engine::testing {

class EngineTestFixture : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    void SetUp() override {
        GLView* view = GLView::createWithFrameSize("engine tests", Size(720, 1280));
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        director().setOpenGLView(view);
    }

    void TearDown() override { director().reset(); }

    static Director& director() { return *Director::getInstance(); }

    static void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) director().mainLoop(kFrameTime);
    }
};

}  // namespace engine::testing
