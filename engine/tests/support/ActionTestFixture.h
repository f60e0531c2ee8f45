#pragma once
// Set-up for action and visual-node tests: a running scene to put nodes in (actions and updates only
// advance on running nodes), a scratch folder for image and data files, and clean texture and atlas
// caches after every case.

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "platform/TempDirectory.h"
#include "support/EngineTestFixture.h"
#include "support/PngWriter.h"

namespace engine::testing {

class ActionTestFixture : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_scene = Scene::create();
        director().runWithScene(m_scene);
    }

    void TearDown() override {
        EngineTestFixture::TearDown();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        TextRasterizer::set(nullptr);
    }

    /// Adds `node` to the running scene (so it runs) and returns it.
    template <class T>
    T* addToScene(T* node) {
        m_scene->addChild(node);
        return node;
    }

    /// Writes a PNG of this size into the scratch folder; returns its full path.
    std::string writePng(const std::string& name, int width, int height) {
        return m_files.write(name, solidPng(width, height));
    }

    Scene* m_scene = nullptr;
    TempDirectory m_files;
};

}  // namespace engine::testing
