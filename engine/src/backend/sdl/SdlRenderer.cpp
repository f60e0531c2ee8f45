#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SdlScaledCopies.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr const char* TAG = "RENDER";

/// Every upload is kept in SDL's ARGB8888, the format the software blitters have their fast paths for.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

/// What one renderer made of one texture. The SDL texture belongs to that renderer's SDL_Renderer,
/// which frees it itself when it is destroyed, so the upload only frees it while the renderer lives.
struct Upload {
    std::weak_ptr<int> owner;
    SDL_Texture* texture = nullptr;
    unsigned generation = 0;
    bool failed = false;  ///< decoding failed once; not tried again
    bool opaque = false;
    uint64_t stamp = 0;  ///< new for every upload of new pixels: what stretched copies of them are kept by
};

/// The stamp of the next upload; never repeats in a process.
uint64_t nextUploadStamp() {
    static uint64_t stamps = 0;
    return ++stamps;
}

/// Kept on Texture2D::BackendData: the uploads of every renderer that has drawn the texture.
struct SdlTextureData : Texture2D::BackendData {
    std::vector<Upload> uploads;
    ~SdlTextureData() override {
        for (Upload& upload : uploads) {
            if (upload.texture && !upload.owner.expired()) SDL_DestroyTexture(upload.texture);
        }
    }
};

bool allOpaque(const SDL_Surface* surface) {
    const auto* base = static_cast<const unsigned char*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(base + static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 0xff) return false;
        }
    }
    return true;
}

/// Decodes the texture's pixels into an ARGB8888 surface (caller frees), or null.
SDL_Surface* decode(const Texture2D& texture) {
    if (!texture.getPixels().empty()) {
        int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
        if (w <= 0 || h <= 0 || texture.getPixels().size() < size_t(w) * size_t(h) * 4) return nullptr;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, TEXTURE_FORMAT);
        if (!surface) return nullptr;
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture.getPixels().data(), w * 4, TEXTURE_FORMAT,
                          surface->pixels, surface->pitch);
        return surface;
    }
    if (texture.getPath().empty()) return nullptr;
    SDL_Surface* loaded = IMG_Load(texture.getPath().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, TEXTURE_FORMAT, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

/// A quad's two triangles: top left, top right, bottom right and top left, bottom right, bottom left.
constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log::error(TAG, "offscreen target of %d x %d pixels refused", width, height);
        return nullptr;
    }
    // The target has no alpha: it is a screen, and screenshots of it are opaque.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        log::error(TAG, "cannot make an offscreen surface of %d x %d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(surface);
    if (!sdlRenderer) {
        log::error(TAG, "cannot make the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->m_renderer = sdlRenderer;
    renderer->m_surface = surface;
    renderer->m_outputWidth = width;
    renderer->m_outputHeight = height;
    // Nearest sampling keeps the software path fast and the headless pictures reproducible.
    renderer->m_linearFiltering = false;
    renderer->m_software = true;
    renderer->m_scaledCopies = std::make_unique<SdlScaledCopies>(sdlRenderer);
    return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, flags);
    if (!sdlRenderer) {
        log::error(TAG, "no accelerated renderer (%s); drawing in software", SDL_GetError());
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer) {
        log::error(TAG, "cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->m_renderer = sdlRenderer;
    renderer->m_window = window;
    SDL_RendererInfo info;
    renderer->m_linearFiltering = SDL_GetRendererInfo(sdlRenderer, &info) == 0 &&
                                  (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    renderer->m_software = !renderer->m_linearFiltering;
    if (renderer->m_software) renderer->m_scaledCopies = std::make_unique<SdlScaledCopies>(sdlRenderer);
    renderer->refreshOutputSize();
    SDL_ShowWindow(window);
    return renderer;
}

SdlRenderer::~SdlRenderer() {
    // Uploads on textures that outlive us must not touch SDL textures freed with the SDL_Renderer.
    m_lifetime.reset();
    m_scaledCopies.reset();  // their textures are the SDL_Renderer's
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void SdlRenderer::refreshOutputSize() {
    if (m_surface) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0) {
        m_outputWidth = w;
        m_outputHeight = h;
    }
    m_mappingValid = false;
}

void SdlRenderer::updateMapping() const {
    GLView* view = Director::getInstance()->getOpenGLView();
    m_designToOutput = designToOutputTransform(view, m_outputWidth, m_outputHeight);
    m_hasMargins = false;
    if (view) {
        const Size design = view->getDesignResolutionSize();
        const Vec2 topLeft = m_designToOutput.apply(Vec2(0, design.height));
        const Vec2 bottomRight = m_designToOutput.apply(Vec2(design.width, 0));
        // Whole pixels, so that the area and the margins neither overlap nor leave a seam.
        const int left = std::max(0, int(std::lround(topLeft.x)));
        const int top = std::max(0, int(std::lround(topLeft.y)));
        const int right = std::min(m_outputWidth, int(std::lround(bottomRight.x)));
        const int bottom = std::min(m_outputHeight, int(std::lround(bottomRight.y)));
        if (left > 0 || top > 0 || right < m_outputWidth || bottom < m_outputHeight) {
            m_hasMargins = right > left && bottom > top;
            m_areaX = left;
            m_areaY = top;
            m_areaWidth = right - left;
            m_areaHeight = bottom - top;
        }
    }
    m_mappingValid = true;
}

AffineTransform SdlRenderer::getDesignToOutput() const {
    if (!m_mappingValid) updateMapping();
    return m_designToOutput;
}

void SdlRenderer::beginFrame(Color4B clearColor) {
    updateMapping();
    m_drawCalls = 0;
    if (m_scaledCopies) m_scaledCopies->beginFrame();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (!m_hasMargins) {
        SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, 255);
        SDL_RenderClear(m_renderer);
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, MARGIN_COLOR.r, MARGIN_COLOR.g, MARGIN_COLOR.b, 255);
    SDL_RenderClear(m_renderer);
    const SDL_Rect area{m_areaX, m_areaY, m_areaWidth, m_areaHeight};
    SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, 255);
    SDL_RenderFillRect(m_renderer, &area);
    SDL_RenderSetClipRect(m_renderer, &area);
}

void SdlRenderer::present() {
    if (!m_surface) SDL_RenderPresent(m_renderer);
}

SDL_Texture* SdlRenderer::textureFor(const Texture2D& texture, bool& opaque, uint64_t* stamp) {
    auto* data = dynamic_cast<SdlTextureData*>(texture.getBackendData());
    if (!data) {
        auto fresh = std::make_unique<SdlTextureData>();
        data = fresh.get();
        texture.setBackendData(std::move(fresh));
    }
    auto& uploads = data->uploads;
    // Forget uploads of renderers that are gone (their SDL textures died with them).
    uploads.erase(std::remove_if(uploads.begin(), uploads.end(), [](const Upload& u) { return u.owner.expired(); }),
                  uploads.end());
    Upload* upload = nullptr;
    for (Upload& candidate : uploads) {
        if (candidate.owner.lock() == m_lifetime) upload = &candidate;
    }
    if (!upload) {
        uploads.push_back(Upload{m_lifetime});
        upload = &uploads.back();
        upload->generation = texture.getGeneration() + 1;  // forces the first upload below
    }
    if (upload->failed) return nullptr;
    if (upload->texture && upload->generation == texture.getGeneration()) {
        opaque = upload->opaque;
        if (stamp) *stamp = upload->stamp;
        return upload->texture;
    }

    SDL_Surface* surface = decode(texture);
    if (!surface) {
        upload->failed = true;
        log::error(TAG, "cannot decode the image \"%s\" (%s); it is not drawn", texture.getPath().c_str(),
                   texture.getPath().empty() ? "no pixels" : IMG_GetError());
        return nullptr;
    }
    bool reuse = false;
    if (upload->texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(upload->texture, nullptr, nullptr, &w, &h);
        reuse = w == surface->w && h == surface->h;
        if (!reuse) {
            SDL_DestroyTexture(upload->texture);
            upload->texture = nullptr;
        }
    }
    if (!reuse) {
        upload->texture =
            SDL_CreateTexture(m_renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
        if (upload->texture) {
            SDL_SetTextureScaleMode(upload->texture, m_linearFiltering ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        }
    }
    if (!upload->texture) {
        upload->failed = true;
        log::error(TAG, "cannot upload the image \"%s\": %s", texture.getPath().c_str(), SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_UpdateTexture(upload->texture, nullptr, surface->pixels, surface->pitch);
    upload->opaque = allOpaque(surface);
    upload->generation = texture.getGeneration();
    upload->stamp = nextUploadStamp();
    SDL_FreeSurface(surface);
    opaque = upload->opaque;
    if (stamp) *stamp = upload->stamp;
    return upload->texture;
}

void SdlRenderer::submit(SDL_Texture* texture, bool opaque, const void* vertices, int vertexCount,
                         const int* indices, int indexCount, bool anyTranslucentVertex) {
    // Blending costs the software renderer most of its time; skip it where it cannot change a pixel.
    SDL_BlendMode mode = (opaque && !anyTranslucentVertex) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
    }
    SDL_RenderGeometry(m_renderer, texture, static_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                       indexCount);
    ++m_drawCalls;
}

void SdlRenderer::drawQuad(const Texture2D* texture, const Rect& textureRect, const Rect& dest,
                           const AffineTransform& transform, Color4B color, bool flipX, bool flipY) {
    if (color.a == 0 || dest.size.width == 0 || dest.size.height == 0) return;
    if (!m_mappingValid) updateMapping();
    SDL_Texture* sdlTexture = nullptr;
    bool opaque = true;
    uint64_t stamp = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        sdlTexture = textureFor(*texture, opaque, &stamp);
        if (!sdlTexture) return;
        int w = 0, h = 0;
        SDL_QueryTexture(sdlTexture, nullptr, nullptr, &w, &h);
        u0 = textureRect.getMinX() / float(w);
        u1 = textureRect.getMaxX() / float(w);
        v0 = textureRect.getMinY() / float(h);  // top of the picture
        v1 = textureRect.getMaxY() / float(h);
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
    }
    AffineTransform toOutput = m_designToOutput * transform;
    SDL_Color tint = toSdl(color);
    auto vertex = [&](float x, float y, float u, float v) {
        Vec2 p = toOutput.apply(Vec2(x, y));
        return SDL_Vertex{SDL_FPoint{p.x, p.y}, tint, SDL_FPoint{u, v}};
    };
    // Node space has y up, so the rectangle's bottom edge shows the bottom of the picture (v1).
    SDL_Vertex quad[4] = {
        vertex(dest.getMinX(), dest.getMaxY(), u0, v0),
        vertex(dest.getMaxX(), dest.getMaxY(), u1, v0),
        vertex(dest.getMaxX(), dest.getMinY(), u1, v1),
        vertex(dest.getMinX(), dest.getMinY(), u0, v1),
    };
    if (sdlTexture && m_software && copyRectangle(sdlTexture, stamp, opaque, quad, color)) return;
    submit(sdlTexture, opaque, quad, 4, QUAD_INDICES, 6, color.a != 255);
}

bool SdlRenderer::copyRectangle(SDL_Texture* texture, uint64_t stamp, bool opaque, const void* corners, Color4B color) {
    const auto* quad = static_cast<const SDL_Vertex*>(corners);
    float ex = quad[1].position.x - quad[0].position.x, ey = quad[1].position.y - quad[0].position.y;  // along the top
    float dx = quad[3].position.x - quad[0].position.x, dy = quad[3].position.y - quad[0].position.y;  // down the side
    float width = std::hypot(ex, ey), height = std::hypot(dx, dy);
    if (width < 0.5f || height < 0.5f) return false;
    // Skewed: the sides are not at right angles.
    if (std::fabs(ex * dx + ey * dy) > 1e-3f * width * height) return false;

    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    float u0 = quad[0].tex_coord.x, u1 = quad[1].tex_coord.x;
    float v0 = quad[0].tex_coord.y, v1 = quad[3].tex_coord.y;
    SDL_Rect source{int(std::lround(std::min(u0, u1) * float(texW))), int(std::lround(std::min(v0, v1) * float(texH))),
                    int(std::lround(std::fabs(u1 - u0) * float(texW))), int(std::lround(std::fabs(v1 - v0) * float(texH)))};
    if (source.w <= 0 || source.h <= 0) return false;

    // The copy is turned by the angle of the top edge; a side that runs the other way round (a mirror
    // in the transform) is a vertical flip of the picture.
    double degrees = std::atan2(double(ey), double(ex)) * 180.0 / std::numbers::pi;
    bool mirrored = ex * dy - ey * dx < 0;
    bool flipH = u1 < u0;
    bool flipV = (v1 < v0) != mirrored;
    SDL_FPoint centre{quad[0].position.x + (ex + dx) / 2, quad[0].position.y + (ey + dy) / 2};
    // SDL cuts the size to whole pixels; 55.9999 would become 55 and drop a column of the picture.
    float wholeWidth = std::max(1.0f, std::round(width)), wholeHeight = std::max(1.0f, std::round(height));
    SDL_FRect dest{std::round(centre.x - wholeWidth / 2), std::round(centre.y - wholeHeight / 2), wholeWidth, wholeHeight};

    const bool upright = std::fabs(degrees) < 0.01 && !flipH && !flipV;
    SDL_Rect whole{int(dest.x), int(dest.y), int(wholeWidth), int(wholeHeight)};
    // A picture stretched or tinted the same way frame after frame is stretched and tinted once, and
    // then blended as it is.
    const bool stretched = upright && (whole.w != source.w || whole.h != source.h);
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    SDL_Texture* copy = upright && (stretched || tinted) && m_scaledCopies
                            ? m_scaledCopies->find(texture, stamp, source, whole.w, whole.h, toSdl(color))
                            : nullptr;
    Color4B modulation = color;
    if (copy) {
        texture = copy;
        source = SDL_Rect{0, 0, whole.w, whole.h};
        modulation = Color4B(255, 255, 255, 255);
    }
    SDL_SetTextureBlendMode(texture, (opaque && color.a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, modulation.r, modulation.g, modulation.b);
    SDL_SetTextureAlphaMod(texture, modulation.a);
    if (upright) {
        // Upright: whole pixels, so an unscaled picture is a plain copy rather than a stretch.
        SDL_RenderCopy(m_renderer, texture, &source, &whole);
    } else {
        int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(m_renderer, texture, &source, &dest, degrees, nullptr, SDL_RendererFlip(flip));
    }
    // Triangles take their colour from the vertices alone.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++m_drawCalls;
    return true;
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                                const AffineTransform& transform) {
    int count = int(vertices.size() / 3 * 3);
    if (count == 0) return;
    if (!m_mappingValid) updateMapping();
    SDL_Texture* sdlTexture = nullptr;
    bool opaque = true;
    if (texture) {
        sdlTexture = textureFor(*texture, opaque);
        if (!sdlTexture) return;
    }
    AffineTransform toOutput = m_designToOutput * transform;
    std::vector<SDL_Vertex> out;
    out.reserve(size_t(count));
    bool translucent = false;
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[size_t(i)];
        Vec2 p = toOutput.apply(v.position);
        out.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, toSdl(v.color), SDL_FPoint{v.uv.x, v.uv.y}});
        translucent = translucent || v.color.a != 255;
    }
    submit(sdlTexture, opaque, out.data(), count, nullptr, 0, translucent);
}

Color4B SdlRenderer::readPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_outputWidth || y >= m_outputHeight) return Color4B(0, 0, 0, 0);
    Uint32 pixel = 0;
    if (m_surface) {
        const auto* row = static_cast<const unsigned char*>(m_surface->pixels) + ptrdiff_t(y) * m_surface->pitch;
        pixel = reinterpret_cast<const Uint32*>(row)[x];
        pixel |= 0xff000000u;  // the target has no alpha channel: every pixel is opaque
    } else {
        SDL_Rect one{x, y, 1, 1};
        if (SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return Color4B(0, 0, 0, 0);
    }
    return Color4B(Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24));
}

Color4B SdlRenderer::readPixelAtDesign(Vec2 designPoint) const {
    Vec2 p = getDesignToOutput().apply(designPoint);
    return readPixel(int(std::floor(p.x)), int(std::floor(p.y)));
}

bool SdlRenderer::saveScreenshot(const std::string& pngPath) const {
    int result = -1;
    if (m_surface) {
        result = IMG_SavePNG(m_surface, pngPath.c_str());
    } else {
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormat(0, m_outputWidth, m_outputHeight, 32, SDL_PIXELFORMAT_RGB888);
        if (shot && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0) {
            result = IMG_SavePNG(shot, pngPath.c_str());
        }
        SDL_FreeSurface(shot);
    }
    if (result != 0) {
        log::error(TAG, "cannot write the screenshot \"%s\": %s", pngPath.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
