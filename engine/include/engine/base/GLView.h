#pragma once
// GLView: the screen the game is shown on, and how the design area maps onto it.
// The backend decides what the "frame" is: a real window (SDL), or a plain size in headless runs.

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Vec2.h"

namespace engine {

enum class ResolutionPolicy {
    EXACT_FIT,  ///< stretch each axis to the frame
    NO_BORDER,  ///< one uniform scale that covers the whole frame; what does not fit is cut off
    SHOW_ALL,   ///< one uniform scale that fits inside the frame; bars fill the rest
};

class GLView : public Ref {
public:
    /// Creates the platform's view with this window title through the installed backend factory
    /// (headless: a view of frame size 720 x 1280 with no window).
    static GLView* create(const std::string& name);
    /// A view with a given frame size and no window (tests, headless runs).
    static GLView* createWithFrameSize(const std::string& name, const Size& frameSize);

    const std::string& getViewName() const { return m_name; }
    void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    /// The policy in force on this screen (see setShowsWholeDesignArea).
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    /// The policy the game asked for.
    ResolutionPolicy getRequestedPolicy() const { return m_requestedPolicy; }

    /// Whether this screen always shows the whole design area. A phone's screen has the shape it has,
    /// and the game's no-border request fills it, cutting what overhangs (a narrow band at the sides of
    /// today's tall phones). A desktop window has whatever shape its player gives it, and cutting there
    /// would lose half the screen in a square window: such a view turns a no-border request into
    /// SHOW_ALL, and the margins are drawn as margins. Off by default (phones, headless runs).
    void setShowsWholeDesignArea(bool whole);
    bool showsWholeDesignArea() const { return m_wholeDesignArea; }
    /// The frame pixels the design area covers (origin top left); more than the frame under NO_BORDER.
    Rect getDesignAreaInFrame() const;
    /// Whether a frame pixel shows the design area, rather than a margin beside it.
    bool showsDesignAreaAt(const Vec2& framePoint) const;
    /// Frame pixels per design unit on each axis.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// The visible part of the design area (smaller than the design size under NO_BORDER).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// Frame pixel (origin top left, y down) to design point (origin bottom left, y up), and back.
    Vec2 frameToDesign(const Vec2& framePoint) const;
    Vec2 designToFrame(const Vec2& designPoint) const;

    /// Backends that create real windows install a factory here; null restores the headless default.
    /// The factory hands back an autoreleased view, as create() does.
    using Factory = GLView* (*)(const std::string& name);
    static void setFactory(Factory factory);

protected:
    GLView() = default;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);

    void updateScale();

    std::string m_name;
    Size m_frameSize{720, 1280};
    Size m_designSize{720, 1280};
    ResolutionPolicy m_requestedPolicy = ResolutionPolicy::NO_BORDER;
    ResolutionPolicy m_policy = ResolutionPolicy::NO_BORDER;  ///< the requested one as this screen applies it
    bool m_wholeDesignArea = false;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

/// The mapping from design space to an output of `width` x `height` pixels (y down) onto which `view`'s
/// frame is stretched (a renderer's, whose pixels may be more than the frame's). Without a view or with
/// an empty frame, design units are output pixels, y flipped.
AffineTransform designToOutputTransform(const GLView* view, int outputWidth, int outputHeight);

}  // namespace engine
