#pragma once
// BatchRenderer: the engine's Renderer for a GPU where starting a draw costs far more than drawing many
// triangles (WebGL, above all under a software GL). Every picture goes onto a few large texture pages,
// and consecutive draws that sample the same page become one triangle list, so a frame of hundreds
// of sprites is a handful of draws. The engine has one blend (source over), so the page is the only
// thing a draw changes.
//
// Pages: pictures up to `largestAtlasSide` on a side share atlas pages (`AtlasPacker`, with a margin of
// edge pixels around each, so smooth sampling never bleeds a neighbour in); a larger picture (a
// full-screen background) gets a page of its own. Untextured fills sample a white block that every
// atlas page keeps, so they join the batch around them. When the atlas pages are all full, the one
// used longest ago is emptied and whatever is drawn from it again is uploaded again (file pictures
// are decoded again, in-memory ones keep their pixels). When the target loses every page at once (the
// browser takes the WebGL context away), the renderer forgets them all the same way: each texture
// goes onto a page made anew, from its file or its pixels, the next time it is drawn.
//
// Uploads: a texture is uploaded the first time it is drawn and again only when its generation
// changes (a label's new text); its place is kept on the texture's BackendData. Pixels of files come
// from the decoder the renderer is given; a picture that cannot be decoded is logged once and drawn as
// nothing.
//
// Coordinates: as the SDL renderer, design space is mapped onto the output with the director's view,
// stretched to the output's pixel size; vertices reach the target in output pixels, y down. Where the
// view shows the whole design area with margins beside it (a desktop browser window of another shape),
// the margins get the desktop window's colour and nothing of the scene is drawn in them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/web/AtlasPacker.h"
#include "engine/render/Renderer.h"

namespace engine {

/// One vertex as the target draws it: output pixels (y down), page coordinates 0..1, tint.
struct BatchVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// The output pixels the design area covers, whole, when margins are beside it.
struct OutputArea {
    int x = 0, y = 0, width = 0, height = 0;
};

/// What the batch renderer draws through. WebGL in the browser; a recording target in the tests.
class BatchTarget {
public:
    virtual ~BatchTarget() = default;
    /// A new transparent RGBA page; an id above 0, or 0 when none can be made.
    virtual int createPage(int width, int height) = 0;
    virtual void deletePage(int page) = 0;
    /// Writes `rgba` (width * height * 4 bytes, rows top down) at (x, y) of the page.
    virtual void upload(int page, int x, int y, int width, int height, const unsigned char* rgba) = 0;
    /// Clears the output to `clear`; with an `area`, only that part, the rest to `margin`, and the
    /// frame's draws stay inside the area.
    virtual void beginFrame(Color4B clear, const OutputArea* area, Color4B margin) = 0;
    /// Triangles, three vertices each, sampling `page`.
    virtual void draw(int page, const BatchVertex* vertices, size_t count) = 0;
    virtual void endFrame() = 0;
};

/// Decodes an image file into RGBA rows, top down; false when it cannot.
using ImageDecoder =
    std::function<bool(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba)>;

class BatchRenderer : public Renderer {
public:
    struct Settings {
        int pageSize = 2048;
        int margin = 2;
        int maxAtlasPages = 6;
        int largestAtlasSide = 1024;
        /// False: every quad and triangle list is a draw of its own, as SDL's GL renderers draw them
        /// (the figures compare the two).
        bool batching = true;
    };
    /// What one frame cost; the figures of the frame that ended last stay readable until the next ends.
    struct FrameStats {
        int drawCalls = 0;
        int uploads = 0;
        size_t vertices = 0;
    };

    /// Draws through `target`, which must outlive the renderer.
    BatchRenderer(BatchTarget& target, ImageDecoder decoder, Settings settings);
    BatchRenderer(BatchTarget& target, ImageDecoder decoder);
    ~BatchRenderer() override;
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    /// The output's size in pixels (the canvas's drawing buffer).
    void setOutputSize(int width, int height);
    /// Draws with this design-to-output mapping instead of the view's until reset (a picture of the
    /// design area at its own size).
    void setMappingOverride(std::optional<AffineTransform> designToOutput);

    void beginFrame(Color4B clearColor) override;
    void endFrame() override;
    void drawQuad(const Texture2D* texture, const Rect& textureRect, const Rect& dest,
                  const AffineTransform& transform, Color4B color, bool flipX = false,
                  bool flipY = false) override;
    void drawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                       const AffineTransform& transform) override;

    /// The target has lost every page it held (its GL context was taken away and given back empty):
    /// the pages are forgotten without deleting them, and every texture is uploaded anew, onto new
    /// pages, the next time it is drawn.
    void forgetPages();

    const FrameStats& lastFrame() const { return m_lastFrame; }
    /// Pages in use now (atlas pages and pages of their own).
    int pageCount() const;

    /// Where a texture's pixels are on the target. Public for the texture's BackendData.
    struct Slot;

private:
    struct AtlasPage;
    struct Place {
        int page = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< the picture's whole area on the page
        int width = 0, height = 0;  ///< the picture's own pixels
    };

    std::optional<Place> placeOf(const Texture2D& texture);
    bool upload(const Texture2D& texture, const std::shared_ptr<Slot>& slot);
    bool allocate(const std::shared_ptr<Slot>& slot, int width, int height);
    AtlasPage* makeAtlasPage();
    void emptyPage(AtlasPage& page);
    Place whitePlace();
    void emit(int page, const BatchVertex* vertices, size_t count);
    void flush();
    void updateMapping();
    void releaseOwnPage(int page);
    void releaseOwnPageOf(const Slot& slot);

    BatchTarget& m_target;
    ImageDecoder m_decoder;
    Settings m_settings;
    /// Textures' BackendData reaches the renderer through this while it lives.
    std::shared_ptr<BatchRenderer*> m_self;
    std::vector<std::unique_ptr<AtlasPage>> m_atlas;
    int m_ownPages = 0;
    /// Counts forgetPages: a slot placed before the last one is on a page the target no longer has.
    unsigned m_pagesEpoch = 0;
    uint64_t m_frameNumber = 0;

    int m_outputWidth = 720;
    int m_outputHeight = 1280;
    std::optional<AffineTransform> m_override;
    AffineTransform m_designToOutput;

    int m_pendingPage = 0;
    std::vector<BatchVertex> m_pending;
    FrameStats m_frame;
    FrameStats m_lastFrame;
};

}  // namespace engine
