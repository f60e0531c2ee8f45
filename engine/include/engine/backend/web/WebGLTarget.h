#pragma once
// WebGLTarget: the batch renderer's target in the browser, a WebGL context on the page's canvas. Pages
// are RGBA textures sampled smoothly and clamped at their edges; every batch is one triangle list with
// the engine's one blend (source over). Pictures of the design area at its own size (the remote
// interface's screenshots) are drawn into a framebuffer of their own and read back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/web/BatchRenderer.h"

namespace engine {

class WebGLTarget : public BatchTarget {
public:
    /// A WebGL context on the canvas `selector` names ("#canvas"), WebGL 2 where there is one, else 1.
    /// Null, with a log line, when the browser gives none.
    static std::unique_ptr<WebGLTarget> create(const std::string& selector);
    ~WebGLTarget() override;

    /// The canvas's drawing buffer in pixels.
    void drawingBufferSize(int& width, int& height) const;

    int createPage(int width, int height) override;
    void deletePage(int page) override;
    void upload(int page, int x, int y, int width, int height, const unsigned char* rgba) override;
    void beginFrame(Color4B clear, const OutputArea* area, Color4B margin) override;
    void draw(int page, const BatchVertex* vertices, size_t count) override;
    void endFrame() override {}

    /// Runs `drawFrame` into a framebuffer of width x height instead of the canvas and reads it back as
    /// RGBA rows, top down. False when the framebuffer cannot be made.
    bool drawOffscreen(int width, int height, const std::function<void()>& drawFrame, std::vector<unsigned char>& rgba);

private:
    WebGLTarget() = default;
    bool setUp();

    int m_context = 0;
    unsigned m_program = 0;
    unsigned m_buffer = 0;
    int m_outputLocation = -1;
    int m_width = 0, m_height = 0;  ///< what is drawn into now
    unsigned m_framebuffer = 0;     ///< 0: the canvas
};

}  // namespace engine
