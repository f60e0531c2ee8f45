#pragma once
// WebGLTarget: the batch renderer's target in the browser, a WebGL context on the page's canvas. Pages
// are RGBA textures sampled smoothly and clamped at their edges; every batch is one triangle list with
// the engine's one blend (source over). Pictures of the design area at its own size (the remote
// interface's screenshots) are drawn into a framebuffer of their own and read back.
//
// A browser may take the context away at any time (a phone short of memory, a page long in the
// background) and give it back later with nothing in it: contextLost forgets every page and the
// drawing program, contextRestored makes the program anew. What the pages held is the renderer's to
// upload again (BatchRenderer::forgetPages).

#include <functional>
#include <memory>
#include <set>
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

    /// The browser took the context away: every GL object of it is gone (GL calls do nothing until
    /// it comes back). Forgets the pages and the program.
    void contextLost();
    /// The context is back, empty: the drawing program and its state are made anew. False, with a log
    /// line, when they cannot be; the target stays lost.
    bool contextRestored();
    bool isLost() const { return m_lost; }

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
    std::set<unsigned> m_pages;     ///< the textures made for pages
    bool m_lost = false;
};

}  // namespace engine
