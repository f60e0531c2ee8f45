#pragma once
// SdlRenderer: the engine's Renderer over an SDL_Renderer. One drawing path serves two targets: a real
// window (accelerated where the machine has it) and an offscreen surface drawn by SDL's software
// renderer, which needs no display and is what headless runs, screenshots and pixel-probe tests use.
//
// Coordinates: nodes hand in their own space and a transform to design space (720 x 1280, y up). The
// renderer maps design space onto its output with the director's view (scale and the part cut off by
// the resolution policy), stretched to the output's pixel size when that differs from the view's frame
// (a high-DPI window draws at its real pixel count). Without a view, design units are output pixels.
//
// Textures: a Texture2D is decoded (SDL_image for files, its own pixels for in-memory ones) the first
// time this renderer draws it, and the upload is kept on the texture's BackendData, so every sprite
// sharing the texture shares the upload. In-memory textures are uploaded again when their generation
// changes (labels that change their text). An image that cannot be decoded is logged once and drawn as
// nothing.
//
// Speed: the software renderer fills triangles several times slower than it copies rectangles, so there
// a quad that is still a rectangle on screen (moved, scaled, rotated or flipped, but not skewed) is
// drawn with SDL's rectangle copy, upright or rotated; only skewed quads and triangle lists take the
// triangle path. Accelerated renderers draw everything as triangles. A picture the software renderer
// draws upright at the same stretched size frame after frame is stretched once and kept
// (SdlScaledCopies), so later frames copy it pixel for pixel.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlScaledCopies;

class SdlRenderer : public Renderer {
public:
    /// An offscreen target of width x height pixels drawn by the software renderer. Null (with a log
    /// line) when SDL cannot make one. Initialises SDL's video-less core itself if needed.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    /// Draws into `window` (not owned; it must outlive the renderer). vsync paces present() to the display.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears the output and takes the current design-to-output mapping for the frame. Where the view
    /// shows the whole design area with margins beside it (a desktop window of another shape), the
    /// margins are filled with MARGIN_COLOR and the frame draws inside the design area only, so nothing
    /// the scene holds off its screen (a flyer coming in, a panel waiting to slide) shows there.
    void beginFrame(Color4B clearColor) override;
    /// The margins' colour: a dark blue of the night sky, quieter beside the picture than black.
    static constexpr Color4B MARGIN_COLOR{18, 20, 34, 255};
    void endFrame() override {}
    void drawQuad(const Texture2D* texture, const Rect& textureRect, const Rect& dest,
                  const AffineTransform& transform, Color4B color, bool flipX = false,
                  bool flipY = false) override;
    void drawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                       const AffineTransform& transform) override;

    /// Shows the finished frame in the window (nothing for offscreen targets).
    void present();

    bool isOffscreen() const { return m_surface != nullptr; }
    int getOutputWidth() const { return m_outputWidth; }
    int getOutputHeight() const { return m_outputHeight; }
    /// Re-reads the output size (the window was resized); offscreen targets keep theirs.
    void refreshOutputSize();
    /// Design point to output pixel (origin top left, y down), as the current frame draws it.
    AffineTransform getDesignToOutput() const;

    /// The colour of one output pixel of the frame drawn so far (origin top left); transparent black
    /// outside the output.
    Color4B readPixel(int x, int y) const;
    /// The colour at a design point.
    Color4B readPixelAtDesign(Vec2 designPoint) const;
    /// Writes the frame drawn so far as a PNG. False (with a log line) when it cannot be written.
    bool saveScreenshot(const std::string& pngPath) const;

    /// Draw calls handed to SDL since the last beginFrame (benchmarks and tests).
    unsigned getDrawCallCount() const { return m_drawCalls; }

    SDL_Renderer* getSdlRenderer() const { return m_renderer; }

private:
    SdlRenderer() = default;
    void updateMapping() const;
    /// The SDL texture of `texture` for this renderer, uploading it when new or changed; null when it
    /// cannot be drawn. `opaque` tells whether every pixel has full alpha.
    SDL_Texture* textureFor(const Texture2D& texture, bool& opaque, uint64_t* stamp = nullptr);
    void submit(SDL_Texture* texture, bool opaque, const void* vertices, int vertexCount, const int* indices,
                int indexCount, bool anyTranslucentVertex);
    /// Draws the quad (output corners top left, top right, bottom right, bottom left, with their texture
    /// coordinates) as a rectangle copy; false when it is skewed and needs triangles.
    bool copyRectangle(SDL_Texture* texture, uint64_t stamp, bool opaque, const void* corners, Color4B color);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  ///< the offscreen target (owned), or null for a window
    SDL_Window* m_window = nullptr;    ///< observed only
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    bool m_linearFiltering = false;
    bool m_software = false;  ///< drawn by SDL's software renderer: rectangles take the copy path
    mutable AffineTransform m_designToOutput;  ///< taken from the view at each frame, or on first use
    mutable bool m_mappingValid = false;
    /// The output pixels the design area covers, when margins are beside it (else empty).
    mutable int m_areaX = 0, m_areaY = 0, m_areaWidth = 0, m_areaHeight = 0;
    mutable bool m_hasMargins = false;
    unsigned m_drawCalls = 0;
    /// The software renderer's stretched copies of pictures drawn scaled (null for accelerated ones).
    std::unique_ptr<SdlScaledCopies> m_scaledCopies;
    /// Expires when the renderer dies, so uploads kept on textures know their SDL textures are gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

}  // namespace engine
