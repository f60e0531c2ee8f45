#pragma once
// SdlScaledCopies: stretched copies of pictures that the software renderer keeps between frames.
// SDL's software renderer stretches a scaled picture anew every time it is drawn, and a stretched
// copy that is also blended or faded goes through a slow general blitter; a background drawn at
// twice its size costs it milliseconds a frame. A picture drawn at the same size in two frames in a
// row is stretched once into a copy of its own, which later frames copy pixel for pixel.
//
// Copies are keyed by the upload they were made from (a number that changes whenever the picture's
// pixels change), so a changed or replaced picture never shows an old copy. A copy not drawn in the
// last frames goes, and all of them together stay within a memory budget. Internal to the SDL backend.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

class SdlScaledCopies {
public:
    /// Copies are made on `renderer`, which must outlive this.
    explicit SdlScaledCopies(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SdlScaledCopies();
    SdlScaledCopies(const SdlScaledCopies&) = delete;
    SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

    /// `source` of `texture` (whose pixels are those of upload `stamp`) stretched to width x height:
    /// the kept copy, or a new one when the same stretch was asked for in the frame before; null when
    /// it is not kept (yet), and the caller stretches it itself.
    SDL_Texture* find(SDL_Texture* texture, uint64_t stamp, const SDL_Rect& source, int width, int height);
    /// A new frame: copies that were not drawn in the last two frames go.
    void beginFrame();

    /// Bytes of pixels all kept copies hold together, at most.
    static constexpr size_t BUDGET_BYTES = 64u << 20;

private:
    struct Key {
        uint64_t stamp;
        int x, y, w, h;  ///< the source rectangle
        int width, height;  ///< the size it is stretched to
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;  ///< null while only asked for once
        unsigned lastFrame = 0;
    };
    SDL_Texture* make(SDL_Texture* texture, const SDL_Rect& source, int width, int height);

    SDL_Renderer* m_renderer;
    std::unordered_map<Key, Copy, KeyHash> m_copies;
    unsigned m_frame = 0;
    size_t m_bytes = 0;
};

}  // namespace engine
