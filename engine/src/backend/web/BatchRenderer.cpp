/*
 * Collects quads and triangles into runs that share one texture page and hands each run to the
 * target as a single draw call. A frame runs from beginFrame through the draw methods to endFrame,
 * which sends the last run. Each draw asks placeOf where its texture lies; that uploads missing or
 * changed pixels into a shared atlas page or, for big pictures, a page of their own. The place is
 * kept in a Slot that hangs on the texture, while atlas pages hold only weak links to it. Page ids
 * are positive, and 0 means no page throughout.
 */
#include "engine/backend/web/BatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The desktop window's margin colour, so the two look alike (only the constant; nothing of SDL).
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr const char* TAG = "RENDER";
/// The white block every atlas page keeps for untextured fills.
constexpr int WHITE_SIDE = 4;

/// `rgba` (width x height) with `margin` pixels of its own edge around it.
std::vector<unsigned char> withEdges(const unsigned char* rgba, int width, int height, int margin) {
    // Width and height must be at least 1, or the clamps below get an upper bound under their
    // lower one. The repeated edge keeps filtered samples at a picture's border from picking up
    // its neighbour on the page.
    const int w = width + 2 * margin, h = height + 2 * margin;
    std::vector<unsigned char> out(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        // Rows and columns in the margin clamp to the nearest real pixel: with width 2 and margin
        // 1, output columns 0, 1, 2, 3 copy source columns 0, 0, 1, 1.
        const int sy = std::clamp(y - margin, 0, height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - margin, 0, width - 1);
            const unsigned char* from = rgba + (size_t(sy) * size_t(width) + size_t(sx)) * 4;
            std::copy(from, from + 4, out.data() + (size_t(y) * size_t(w) + size_t(x)) * 4);
        }
    }
    return out;
}

}  // namespace

// Where one texture lies and which state of its pixels was uploaded. The texture's backend data
// owns it; an atlas page refers to it weakly, so a dead texture simply drops out.
struct BatchRenderer::Slot {
    int page = 0;  ///< 0: not on the target (never uploaded, or its page was emptied)
    // True when the page holds this picture alone, so the page has to be deleted with it; atlas
    // pages are shared and outlive their pictures.
    bool ownPage = false;
    // The picture itself in page pixels, without the margin around it.
    int x = 0, y = 0, width = 0, height = 0;
    int pageWidth = 0, pageHeight = 0;
    // The texture's generation at the last successful upload; a different one makes placeOf upload
    // again.
    unsigned generation = 0;
    bool failed = false;  ///< decoding failed once; not tried again until the pixels change
    unsigned failedGeneration = 0;
    unsigned epoch = 0;  ///< the renderer's page epoch when it was placed
};

struct BatchRenderer::AtlasPage {
    int id = 0;
    AtlasPacker packer;
    std::vector<std::weak_ptr<Slot>> slots;
    // Frame number of the last draw from this page; allocate empties the page with the smallest
    // one.
    uint64_t lastUsed = 0;
    AtlasPacker::Place white;

    AtlasPage(int pageSize, int margin) : packer(pageSize, margin) {}
};

namespace {

/// Kept on Texture2D::BackendData: where this renderer put the texture.
struct BatchTextureData : Texture2D::BackendData {
    // Expires with the renderer, and differs between renderers, so placeOf can tell whether this
    // data is its own.
    std::weak_ptr<BatchRenderer*> owner;
    std::shared_ptr<BatchRenderer::Slot> slot = std::make_shared<BatchRenderer::Slot>();
    std::function<void(const BatchRenderer::Slot&)> releasePage;  ///< frees a page of its own while the renderer lives
    ~BatchTextureData() override;
};

}  // namespace

// m_self is a shared handle holding this object's address. Textures keep weak copies of it, which
// tell them both who placed them and whether that renderer still lives.
BatchRenderer::BatchRenderer(BatchTarget& target, ImageDecoder decoder, Settings settings)
    : m_target(target), m_decoder(std::move(decoder)), m_settings(settings), m_self(std::make_shared<BatchRenderer*>(this)) {}

BatchRenderer::BatchRenderer(BatchTarget& target, ImageDecoder decoder)
    : BatchRenderer(target, std::move(decoder), Settings{}) {}

BatchRenderer::~BatchRenderer() {
    m_self.reset();  // textures that outlive us no longer reach back
    for (auto& page : m_atlas) m_target.deletePage(page->id);
}

int BatchRenderer::pageCount() const { return int(m_atlas.size()) + m_ownPages; }

void BatchRenderer::setOutputSize(int width, int height) {
    if (width > 0 && height > 0) {
        m_outputWidth = width;
        m_outputHeight = height;
    }
}

// Takes effect when updateMapping next runs, which beginFrame does. While an override is set, the
// view is not consulted and beginFrame passes no design area.
void BatchRenderer::setMappingOverride(std::optional<AffineTransform> designToOutput) { m_override = designToOutput; }

void BatchRenderer::updateMapping() {
    if (m_override) {
        m_designToOutput = *m_override;
        return;
    }
    m_designToOutput = designToOutputTransform(Director::getInstance()->getOpenGLView(), m_outputWidth, m_outputHeight);
}

void BatchRenderer::beginFrame(Color4B clearColor) {
    // Counts up before anything is drawn, so pages used in this frame carry a higher stamp than
    // those last used in earlier ones.
    ++m_frameNumber;
    // Must come before the area is worked out below, which reads the mapping.
    updateMapping();
    m_frame = FrameStats{};
    m_pending.clear();
    m_pendingPage = 0;
    // The design area in whole output pixels, as the desktop window cuts it.
    const GLView* view = m_override ? nullptr : Director::getInstance()->getOpenGLView();
    if (view) {
        const Size design = view->getDesignResolutionSize();
        // Design space has y up and the output y down, so the top left corner is at the design's
        // full height. If the mapping puts a 720 wide design at x 140 to 500 of a 640 wide output,
        // left is 140 and the area is 360 wide.
        const Vec2 topLeft = m_designToOutput.apply(Vec2(0, design.height));
        const Vec2 bottomRight = m_designToOutput.apply(Vec2(design.width, 0));
        const int left = std::max(0, int(std::lround(topLeft.x))), top = std::max(0, int(std::lround(topLeft.y)));
        const int right = std::min(m_outputWidth, int(std::lround(bottomRight.x)));
        const int bottom = std::min(m_outputHeight, int(std::lround(bottomRight.y)));
        // An area is passed only when it leaves some margin and is not empty; otherwise the whole
        // output is cleared as one.
        if ((left > 0 || top > 0 || right < m_outputWidth || bottom < m_outputHeight) && right > left && bottom > top) {
            const OutputArea area{left, top, right - left, bottom - top};
            m_target.beginFrame(clearColor, &area, SdlRenderer::MARGIN_COLOR);
            return;
        }
    }
    m_target.beginFrame(clearColor, nullptr, SdlRenderer::MARGIN_COLOR);
}

// The flush must precede the target's endFrame, and the statistics are copied after it so that
// they count the last batch.
void BatchRenderer::endFrame() {
    flush();
    m_target.endFrame();
    m_lastFrame = m_frame;
}

// Leaves m_pendingPage as it is, so more triangles for the same page can follow without another
// switch.
void BatchRenderer::flush() {
    if (m_pending.empty()) return;
    m_target.draw(m_pendingPage, m_pending.data(), m_pending.size());
    ++m_frame.drawCalls;
    m_frame.vertices += m_pending.size();
    m_pending.clear();
}

// Triangles go out in the order they were emitted, which keeps later ones on top. Pages A, A, B, A
// therefore cost three draw calls, not two. With batching off, each call is drawn at once.
void BatchRenderer::emit(int page, const BatchVertex* vertices, size_t count) {
    if (page != m_pendingPage) {
        flush();
        m_pendingPage = page;
    }
    m_pending.insert(m_pending.end(), vertices, vertices + count);
    if (!m_settings.batching) flush();
}

BatchRenderer::AtlasPage* BatchRenderer::makeAtlasPage() {
    const int id = m_target.createPage(m_settings.pageSize, m_settings.pageSize);
    if (id <= 0) {
        log::error(TAG, "cannot make a texture page of %d x %d", m_settings.pageSize, m_settings.pageSize);
        return nullptr;
    }
    auto page = std::make_unique<AtlasPage>(m_settings.pageSize, m_settings.margin);
    page->id = id;
    emptyPage(*page);
    m_atlas.push_back(std::move(page));
    return m_atlas.back().get();
}

// Also prepares a new page. Every living slot listed here is set to page 0, which makes its
// texture upload again at its next draw.
void BatchRenderer::emptyPage(AtlasPage& page) {
    if (page.id == m_pendingPage) flush();  // the queued triangles sample what is about to go
    for (auto& weak : page.slots) {
        if (auto slot = weak.lock()) slot->page = 0;
    }
    page.slots.clear();
    page.packer.clear();
    // The result is used unchecked, so a page side must be at least WHITE_SIDE plus two margins.
    // Placing the block first, right after clear, guarantees it the room.
    page.white = *page.packer.place(WHITE_SIDE, WHITE_SIDE);
    std::vector<unsigned char> white(size_t(WHITE_SIDE) * WHITE_SIDE * 4, 255);
    std::vector<unsigned char> edged = withEdges(white.data(), WHITE_SIDE, WHITE_SIDE, m_settings.margin);
    const int side = WHITE_SIDE + 2 * m_settings.margin;
    m_target.upload(page.id, page.white.x - m_settings.margin, page.white.y - m_settings.margin, side, side, edged.data());
}

// Finds room in this order: a page of its own for large pictures, the first atlas page with space,
// a new atlas page, then the emptied oldest one. The slot starts at page 0, so a failure leaves it
// unplaced. Pixels are not sent here; upload does that afterwards.
bool BatchRenderer::allocate(const std::shared_ptr<Slot>& shared, int width, int height) {
    Slot& slot = *shared;
    slot.page = 0;
    if (width > m_settings.largestAtlasSide || height > m_settings.largestAtlasSide) {
        const int id = m_target.createPage(width, height);
        if (id <= 0) {
            log::error(TAG, "cannot make a texture page of %d x %d", width, height);
            return false;
        }
        ++m_ownPages;
        // The values follow the order of Slot's fields, so a field added there must be added here
        // too. The old generation stays until upload has sent the pixels.
        slot = Slot{id, true, 0, 0, width, height, width, height, slot.generation, false, 0, m_pagesEpoch};
        return true;
    }
    AtlasPage* chosen = nullptr;
    std::optional<AtlasPacker::Place> at;
    for (auto& page : m_atlas) {
        if ((at = page->packer.place(width, height))) {
            chosen = page.get();
            break;
        }
    }
    // If the target refuses a new page, chosen stays null and the next step reuses an existing
    // page instead.
    if (!chosen && int(m_atlas.size()) < m_settings.maxAtlasPages) {
        chosen = makeAtlasPage();
        if (chosen) at = chosen->packer.place(width, height);
    }
    if (!chosen && !m_atlas.empty()) {
        // Every page is full: empty the one used longest ago; what it held is uploaded again when drawn.
        auto oldest = std::min_element(m_atlas.begin(), m_atlas.end(),
                                       [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
        chosen = oldest->get();
        emptyPage(*chosen);
        at = chosen->packer.place(width, height);
    }
    // Still without a place when no page could be made, or when the picture plus margins does not
    // fit beside the white block even on an empty page.
    if (!chosen || !at) return false;
    // The page keeps a weak hold on what it holds, so emptying it can tell them.
    chosen->slots.push_back(shared);
    slot.page = chosen->id;
    slot.ownPage = false;
    slot.x = at->x;
    slot.y = at->y;
    slot.width = width;
    slot.height = height;
    slot.pageWidth = slot.pageHeight = m_settings.pageSize;
    slot.epoch = m_pagesEpoch;
    return true;
}

// Pixels in memory win over the path; the decoder is asked only when there are none. A failure is
// remembered with the texture's generation, so placeOf neither decodes nor logs again on every
// draw until the pixels change.
bool BatchRenderer::upload(const Texture2D& texture, const std::shared_ptr<Slot>& shared) {
    Slot& slot = *shared;
    int width = 0, height = 0;
    std::vector<unsigned char> decoded;
    const unsigned char* pixels = nullptr;
    if (!texture.getPixels().empty()) {
        width = texture.getPixelsWide();
        height = texture.getPixelsHigh();
        if (width > 0 && height > 0 && texture.getPixels().size() >= size_t(width) * size_t(height) * 4)
            pixels = texture.getPixels().data();
    } else if (!texture.getPath().empty() && m_decoder && m_decoder(texture.getPath(), width, height, decoded) &&
               width > 0 && height > 0 && decoded.size() >= size_t(width) * size_t(height) * 4) {
        pixels = decoded.data();
    }
    if (!pixels) {
        slot.failed = true;
        slot.failedGeneration = texture.getGeneration();
        log::error(TAG, "cannot decode the image \"%s\"; it is not drawn",
                   texture.getPath().empty() ? "(pixels in memory)" : texture.getPath().c_str());
        return false;
    }
    // The same size can be overwritten where it lies; any other size needs a new place.
    const bool keepPlace = slot.page != 0 && slot.width == width && slot.height == height;
    if (!keepPlace) {
        // Has to happen before allocate, which sets the slot's page to 0 and so loses the id.
        if (slot.page != 0 && slot.ownPage) releaseOwnPage(slot.page);
        if (!allocate(shared, width, height)) return false;
    }
    // New pixels in an old place: the triangles queued so far sample the old ones. A new place is
    // sampled by nothing queued, so the batch goes on.
    if (keepPlace && slot.page == m_pendingPage) flush();
    if (slot.ownPage) {
        m_target.upload(slot.page, 0, 0, width, height, pixels);
    } else {
        // The slot marks the picture, so the upload starts one margin earlier: a 32 x 32 picture
        // at 2, 2 with margin 2 is sent as 36 x 36 at 0, 0. A page of its own has no neighbours
        // and needs no margin.
        const int m = m_settings.margin;
        std::vector<unsigned char> edged = withEdges(pixels, width, height, m);
        m_target.upload(slot.page, slot.x - m, slot.y - m, width + 2 * m, height + 2 * m, edged.data());
    }
    slot.generation = texture.getGeneration();
    slot.failed = false;
    ++m_frame.uploads;
    return true;
}

void BatchRenderer::releaseOwnPage(int page) {
    m_target.deletePage(page);
    --m_ownPages;
}

void BatchRenderer::releaseOwnPageOf(const Slot& slot) {
    // A page of before the target lost them all is gone already, and its id may be another's now.
    if (slot.epoch == m_pagesEpoch) releaseOwnPage(slot.page);
}

// For when the target has already lost its pages, so nothing is deleted on it. Raising the epoch
// makes every existing slot stale without visiting the textures; placeOf notices at the next draw.
void BatchRenderer::forgetPages() {
    ++m_pagesEpoch;
    m_atlas.clear();
    m_ownPages = 0;
    m_pending.clear();
    m_pendingPage = 0;
}

// Only a page of its own is given back. A place in an atlas page stays taken until that page is
// emptied, and the page's weak link just expires.
BatchTextureData::~BatchTextureData() {
    if (slot->page != 0 && slot->ownPage && releasePage) {
        if (!owner.expired()) releasePage(*slot);
    }
}

// Returns the texture's place on the target, uploading first when it has none or its generation
// moved on. An empty result means the caller draws nothing.
std::optional<BatchRenderer::Place> BatchRenderer::placeOf(const Texture2D& texture) {
    auto* data = dynamic_cast<BatchTextureData*>(texture.getBackendData());
    if (!data || data->owner.lock() != m_self) {
        auto fresh = std::make_unique<BatchTextureData>();
        fresh->owner = m_self;
        std::weak_ptr<BatchRenderer*> self = m_self;
        fresh->releasePage = [self](const Slot& slot) {
            if (auto renderer = self.lock()) (*renderer)->releaseOwnPageOf(slot);
        };
        data = fresh.get();
        texture.setBackendData(std::move(fresh));
    }
    std::shared_ptr<Slot> shared = data->slot;
    Slot& slot = *shared;
    if (slot.failed && slot.failedGeneration == texture.getGeneration()) return std::nullopt;
    if (slot.page != 0 && slot.epoch != m_pagesEpoch) slot.page = 0;  // on a page the target lost
    if ((slot.page == 0 || slot.generation != texture.getGeneration()) && !upload(texture, shared)) return std::nullopt;
    // A page of its own matches no entry here and needs no stamp, as it is not up for emptying.
    for (auto& page : m_atlas) {
        if (page->id == slot.page) page->lastUsed = m_frameNumber;
    }
    Place place;
    place.page = slot.page;
    const float pageWidth = float(slot.pageWidth), pageHeight = float(slot.pageHeight);
    // Page pixels become fractions of the page: a 32 wide picture at x 8 on a 1024 wide page spans
    // 8/1024 to 40/1024.
    place.u0 = float(slot.x) / pageWidth;
    place.v0 = float(slot.y) / pageHeight;
    place.u1 = float(slot.x + slot.width) / pageWidth;
    place.v1 = float(slot.y + slot.height) / pageHeight;
    place.width = slot.width;
    place.height = slot.height;
    return place;
}

// Plain fills sample a white texel, so the vertex colour comes out unchanged and they can share a
// batch with textured triangles. The page now being batched is preferred, since any other would
// force a flush. Callers treat page 0 as failure.
BatchRenderer::Place BatchRenderer::whitePlace() {
    AtlasPage* page = nullptr;
    for (auto& candidate : m_atlas) {
        if (candidate->id == m_pendingPage) page = candidate.get();
    }
    if (!page && !m_atlas.empty()) page = m_atlas.front().get();
    if (!page) page = makeAtlasPage();
    Place place;
    if (!page) return place;
    page->lastUsed = m_frameNumber;
    place.page = page->id;
    const float pageSide = float(m_settings.pageSize);
    // The block's middle: every sample there is white, however it is filtered.
    place.u0 = place.u1 = (float(page->white.x) + WHITE_SIDE / 2.0f) / pageSide;
    place.v0 = place.v1 = (float(page->white.y) + WHITE_SIDE / 2.0f) / pageSide;
    place.width = place.height = WHITE_SIDE;
    return place;
}

void BatchRenderer::drawQuad(const Texture2D* texture, const Rect& textureRect, const Rect& dest,
                             const AffineTransform& transform, Color4B color, bool flipX, bool flipY) {
    if (color.a == 0 || dest.size.width == 0 || dest.size.height == 0) return;
    Place place;
    float u0, v0, u1, v1;
    if (texture) {
        std::optional<Place> found = placeOf(*texture);
        if (!found) return;
        place = *found;
        // The part of the picture, from its pixels to the page's.
        const float du = (place.u1 - place.u0) / float(place.width), dv = (place.v1 - place.v0) / float(place.height);
        // textureRect counts in picture pixels: for a 64 wide picture spanning u 0.25 to 0.5,
        // pixel 16 lands at 0.3125.
        u0 = place.u0 + textureRect.getMinX() * du;
        u1 = place.u0 + textureRect.getMaxX() * du;
        v0 = place.v0 + textureRect.getMinY() * dv;
        v1 = place.v0 + textureRect.getMaxY() * dv;
        // Flipping swaps the sampled edges, not the corners, so the quad stays where it is.
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
    } else {
        place = whitePlace();
        if (place.page == 0) return;
        u0 = u1 = place.u0;
        v0 = v1 = place.v0;
    }
    // Corners are transformed here rather than by the target, which lets quads of different nodes
    // go into one draw call.
    const AffineTransform toOutput = m_designToOutput * transform;
    auto corner = [&](float x, float y, float u, float v) {
        Vec2 p = toOutput.apply(Vec2(x, y));
        return BatchVertex{p.x, p.y, u, v, color.r, color.g, color.b, color.a};
    };
    // Node space has y up, so the rectangle's top edge shows the top of the picture (v0).
    const BatchVertex topLeft = corner(dest.getMinX(), dest.getMaxY(), u0, v0);
    const BatchVertex topRight = corner(dest.getMaxX(), dest.getMaxY(), u1, v0);
    const BatchVertex bottomRight = corner(dest.getMaxX(), dest.getMinY(), u1, v1);
    const BatchVertex bottomLeft = corner(dest.getMinX(), dest.getMinY(), u0, v1);
    // Two triangles that share the diagonal from top left to bottom right.
    const BatchVertex quad[6] = {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft};
    emit(place.page, quad, 6);
}

void BatchRenderer::drawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                                  const AffineTransform& transform) {
    // Leftover vertices that do not complete a triangle are dropped: 8 become 6.
    const size_t count = vertices.size() / 3 * 3;
    if (count == 0) return;
    Place place;
    bool textured = texture != nullptr;
    if (textured) {
        std::optional<Place> found = placeOf(*texture);
        if (!found) return;
        place = *found;
    } else {
        place = whitePlace();
        if (place.page == 0) return;
    }
    const AffineTransform toOutput = m_designToOutput * transform;
    std::vector<BatchVertex> out(count);
    for (size_t i = 0; i < count; ++i) {
        const Vertex& in = vertices[i];
        Vec2 p = toOutput.apply(in.position);
        float u = place.u0, v = place.v0;
        if (textured) {
            // Here uv is a fraction of the picture, not pixels as in drawQuad: 0.5 in a picture
            // spanning u 0.25 to 0.5 gives 0.375. Nothing is clamped, so values outside 0 to 1
            // reach beyond the picture on its page.
            u = place.u0 + in.uv.x * (place.u1 - place.u0);
            v = place.v0 + in.uv.y * (place.v1 - place.v0);
        }
        out[i] = BatchVertex{p.x, p.y, u, v, in.color.r, in.color.g, in.color.b, in.color.a};
    }
    emit(place.page, out.data(), out.size());
}

}  // namespace engine
