#include "engine/backend/sdl/SdlGLView.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

SdlGLView* SdlGLView::createWindow(const std::string& name, int width, int height, bool wholeDesignArea) {
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 720, 1280};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        fitToDisplay(usable.w, usable.h, width, height);
    }
    // Hidden until a renderer is made for it: SDL may replace the window with one that suits the
    // renderer, and a window shown before that would appear, vanish and come back under a new id.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        log::error("WINDOW", "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SdlGLView* view = makeAutoreleased<SdlGLView>([&](SdlGLView* made) {
        made->m_name = name;
        made->m_window = window;  // from here on the view closes the window
        made->setShowsWholeDesignArea(wholeDesignArea);
        // Until a renderer reports its real pixel size, assume one pixel per screen unit.
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        made->syncFrameSize(w, h);
        return true;
    });
    if (!view) SDL_DestroyWindow(window);
    return view;
}

SdlGLView::~SdlGLView() {
    if (m_window) SDL_DestroyWindow(m_window);
}

void SdlGLView::fitToDisplay(int displayWidth, int displayHeight, int& width, int& height) {
    // 90% of the usable height, or of the width when the display is too narrow for that.
    height = std::max(160, displayHeight * 9 / 10);
    width = height * 9 / 16;
    int widest = std::max(90, displayWidth * 9 / 10);
    if (width > widest) {
        width = widest;
        height = width * 16 / 9;
    }
}

void SdlGLView::syncFrameSize(int drawableWidth, int drawableHeight) {
    SDL_GetWindowSize(m_window, &m_windowWidth, &m_windowHeight);
    if (drawableWidth > 0 && drawableHeight > 0) setFrameSize(Size(float(drawableWidth), float(drawableHeight)));
}

Vec2 SdlGLView::windowToFrame(Vec2 windowPoint) const {
    float sx = m_windowWidth > 0 ? m_frameSize.width / float(m_windowWidth) : 1.0f;
    float sy = m_windowHeight > 0 ? m_frameSize.height / float(m_windowHeight) : 1.0f;
    return Vec2(windowPoint.x * sx, windowPoint.y * sy);
}

bool SdlGLView::isInsideWindow(Vec2 windowPoint) const {
    return windowPoint.x >= 0 && windowPoint.y >= 0 && windowPoint.x < float(m_windowWidth) &&
           windowPoint.y < float(m_windowHeight);
}

}  // namespace engine
