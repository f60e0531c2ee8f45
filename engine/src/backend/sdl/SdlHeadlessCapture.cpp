/*
 * Draws the Director's current scene into an offscreen renderer and saves it as PNG files, every
 * so many frames and once more at the end of a run. The periodic, final and direct requests all go
 * through the same capture step, which draws the scene afresh before saving. A failure to make the
 * folder, the renderer or a picture clears one flag that nothing here sets again, so finish()
 * reports a failure from earlier in the run.
 */
#include "engine/backend/sdl/SdlHeadlessCapture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/platform/Log.h"

namespace engine {

SdlHeadlessCapture::SdlHeadlessCapture(SdlCaptureOptions options) : m_options(std::move(options)) {
    if (m_options.every > 0 && !m_options.everyDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(m_options.everyDir, error);
        if (error) {
            log::error("CAPTURE", "cannot make the folder \"%s\": %s", m_options.everyDir.c_str(),
                       error.message().c_str());
            m_ok = false;
        }
    }
}

SdlHeadlessCapture::~SdlHeadlessCapture() = default;

SdlRenderer* SdlHeadlessCapture::renderer() {
    // Made on first use, so the view must have its final frame size by the first capture; a later
    // resize does not change the picture size.
    if (!m_renderer) {
        // The view's frame is what a screen would show; 720 x 1280 without a view.
        Size frame(720, 1280);
        if (GLView* view = Director::getInstance()->getOpenGLView()) frame = view->getFrameSize();
        m_renderer = SdlRenderer::createOffscreen(int(std::lround(frame.width)), int(std::lround(frame.height)));
    }
    return m_renderer.get();
}

bool SdlHeadlessCapture::capture(const std::string& pngPath) {
    SdlRenderer* target = renderer();
    if (!target) {
        m_ok = false;
        return false;
    }
    Director::getInstance()->drawScene(*target);
    if (!target->saveScreenshot(pngPath)) {
        m_ok = false;
        return false;
    }
    return true;
}

void SdlHeadlessCapture::afterFrame(int frame) {
    if (m_options.every <= 0 || m_options.everyDir.empty()) return;
    // Frames count from 0, pictures from 1: with every = 30, frame 29 gives count 30 and the file
    // frame_00030.png.
    int count = frame + 1;
    if (count % m_options.every != 0) return;
    capture(periodicPicturePath(m_options.everyDir, count));
}

std::string SdlHeadlessCapture::periodicPicturePath(const std::string& dir, int count) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", count);
    return (std::filesystem::path(dir) / name).string();
}

bool SdlHeadlessCapture::finish() {
    if (!m_options.lastFramePath.empty()) capture(m_options.lastFramePath);
    return m_ok;
}

}  // namespace engine
