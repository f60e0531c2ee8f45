#pragma once
// Shared set-up for the SDL backend tests: SDL runs with its dummy video driver (windows without a
// display) and draws offscreen; each case gets a fresh director with a 720 x 1280 view and a scene,
// and leaves nothing behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine::sdltest {

/// Forces the dummy drivers before SDL starts, unless the caller chose others.
inline void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

/// A texture of one colour.
inline Texture2D* solidTexture(int width, int height, Color4B color) {
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    return Texture2D::createWithPixels(width, height, std::move(pixels));
}

/// Whether two colours match within `tolerance` on every channel (blending rounds).
inline bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

constexpr Color4B BLACK{0, 0, 0, 255};
constexpr Color4B RED{255, 0, 0, 255};
constexpr Color4B GREEN{0, 255, 0, 255};
constexpr Color4B BLUE{0, 0, 255, 255};
constexpr Color4B WHITE{255, 255, 255, 255};

/// A running scene on a view of `frame` pixels, drawn into an offscreen target of the same size.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override { setUpFrame(Size(720, 1280)); }

    void setUpFrame(Size frame) {
        useDummyDrivers();
        Director::getInstance()->reset();
        GLView* view = GLView::createWithFrameSize("sdl tests", frame);
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        Director::getInstance()->setOpenGLView(view);
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        m_renderer = SdlRenderer::createOffscreen(int(frame.width), int(frame.height));
        ASSERT_NE(m_renderer, nullptr);
    }

    void TearDown() override {
        Director::getInstance()->reset();
        m_renderer.reset();
        TextureCache::getInstance().removeAllTextures();
    }

    /// Draws the running scene once.
    void draw() { Director::getInstance()->drawScene(*m_renderer); }
    Color4B at(Vec2 designPoint) const { return m_renderer->readPixelAtDesign(designPoint); }

    /// A `size` sprite of one colour at `position` (its centre), added to the scene.
    Sprite* addSprite(Color4B color, Size size, Vec2 position, int z = 0, Node* parent = nullptr) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(int(size.width), int(size.height), color));
        sprite->setPosition(position);
        (parent ? parent : m_scene)->addChild(sprite, z);
        return sprite;
    }

    Scene* m_scene = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
};

/// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/sdl_backend_test_XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace engine::sdltest
