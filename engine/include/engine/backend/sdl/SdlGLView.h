#pragma once
// SdlGLView: the game's view as a real desktop window.
//
// The view's frame is the window's drawable area in real pixels (on a high-DPI screen that is more than
// the window's size in screen units), so the design area is mapped onto every physical pixel and
// drawn sharp. Mouse positions arrive in window units and are scaled to frame pixels before the
// GLView's own frame-to-design mapping.

#include <string>

#include "engine/base/GLView.h"

struct SDL_Window;

namespace engine {

class SdlGLView : public GLView {
public:
    /// Opens a resizable, high-DPI-capable window titled `name`, `width` x `height` screen units (0: fit
    /// the display at the portrait 9:16 shape of the design area). `wholeDesignArea`: the window shows
    /// the whole design area in any shape (a desktop window) instead of the game's own policy (a phone's
    /// screen, where SDL's window is the screen); see GLView::setShowsWholeDesignArea. Null (with a log
    /// line) when no window can be opened. Autoreleased, like every view.
    static SdlGLView* createWindow(const std::string& name, int width, int height, bool wholeDesignArea);

    SDL_Window* getWindow() const { return m_window; }
    /// Re-reads the window and drawable sizes (call after a resize); `drawableWidth/Height` is the
    /// renderer's output size in pixels.
    void syncFrameSize(int drawableWidth, int drawableHeight);
    /// Window position (screen units, from SDL mouse events) to frame pixel.
    Vec2 windowToFrame(Vec2 windowPoint) const;
    /// Window position straight to design coordinates.
    Vec2 windowToDesign(Vec2 windowPoint) const { return frameToDesign(windowToFrame(windowPoint)); }
    /// True when the window position is inside the window.
    bool isInsideWindow(Vec2 windowPoint) const;
    /// True when the window position shows the design area: inside the window and not in a margin.
    bool isOnDesignArea(Vec2 windowPoint) const {
        return isInsideWindow(windowPoint) && showsDesignAreaAt(windowToFrame(windowPoint));
    }

    /// The window size that fits a display of usable size `displayWidth` x `displayHeight` at 9:16,
    /// leaving a margin for the desktop's panels.
    static void fitToDisplay(int displayWidth, int displayHeight, int& width, int& height);

protected:
    SdlGLView() = default;
    ~SdlGLView() override;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);


private:
    SDL_Window* m_window = nullptr;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
};

}  // namespace engine
