/*
 * Turns repeated requests for one stretch into a single kept texture. find() records a stretch on
 * its first request and has make() draw it when a second follows soon enough, while beginFrame()
 * advances the frame count that ages are judged by and drops old entries. The two share a byte
 * total, which has to follow each texture they keep or drop.
 */
#include "SdlScaledCopies.h"

namespace engine {

namespace {

/// A copy not drawn for this many frames goes.
constexpr unsigned KEEP_FRAMES = 2;

// Widening before the multiplication keeps large sizes from overflowing int; an ARGB8888 pixel
// takes 4 bytes.
size_t bytesOf(int width, int height) { return size_t(width) * size_t(height) * 4; }

}  // namespace

bool SdlScaledCopies::Key::operator==(const Key& other) const {
    return stamp == other.stamp && x == other.x && y == other.y && w == other.w && h == other.h && width == other.width &&
           height == other.height;
}

size_t SdlScaledCopies::KeyHash::operator()(const Key& key) const {
    uint64_t hash = key.stamp * 0x9E3779B97F4A7C15ull;
    // The step through uint32_t keeps a negative part from being sign-extended into the upper 32
    // bits.
    for (int part : {key.x, key.y, key.w, key.h, key.width, key.height}) hash = (hash ^ uint64_t(uint32_t(part))) * 0x100000001B3ull;
    return size_t(hash);
}

SdlScaledCopies::~SdlScaledCopies() {
    for (auto& [key, copy] : m_copies) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    }
}

SDL_Texture* SdlScaledCopies::find(SDL_Texture* texture, uint64_t stamp, const SDL_Rect& source, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    const Key key{stamp, source.x, source.y, source.w, source.h, width, height};
    auto [entry, isNew] = m_copies.try_emplace(key);
    Copy& copy = entry->second;
    if (isNew) {
        copy.lastFrame = m_frame;  // asked once: stretched by the caller this time
        return nullptr;
    }
    // Asked for again in this frame or the one before: worth keeping, within the budget.
    if (!copy.texture && copy.lastFrame + 1 >= m_frame && m_bytes + bytesOf(width, height) <= BUDGET_BYTES) {
        // On failure the texture stays null and no bytes are counted, so a later request can try
        // again.
        copy.texture = make(texture, source, width, height);
        if (copy.texture) m_bytes += bytesOf(width, height);
    }
    copy.lastFrame = m_frame;
    return copy.texture;
}

void SdlScaledCopies::beginFrame() {
    ++m_frame;
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        // An entry last asked for in frame 5 survives the starts of frames 6 and 7 and goes at the
        // start of 8.
        if (it->second.lastFrame + KEEP_FRAMES >= m_frame) {
            ++it;
            continue;
        }
        if (it->second.texture) {
            SDL_DestroyTexture(it->second.texture);
            m_bytes -= bytesOf(it->first.width, it->first.height);
        }
        it = m_copies.erase(it);
    }
}

SDL_Texture* SdlScaledCopies::make(SDL_Texture* texture, const SDL_Rect& source, int width, int height) {
    SDL_Texture* copy = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    // The stretch itself: the picture's own pixels, alpha included, neither blended nor tinted.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // Without blending, the stretch overwrites the undefined pixels a new target texture starts
    // with.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const bool drawn = SDL_SetRenderTarget(m_renderer, copy) == 0 && SDL_RenderCopy(m_renderer, texture, &source, nullptr) == 0;
    // Target, blend mode and tints are put back even when drawing failed, because the caller goes
    // on using both renderer and texture.
    SDL_SetRenderTarget(m_renderer, target);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!drawn) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace engine
