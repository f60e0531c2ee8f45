/*
 * Maps between the frame, where y points down, and the design area, where y points up. The setters
 * store their value and call updateScale, which derives the policy in force and both scales. The
 * conversions and the visible size only read these, so whatever changes a size or a policy has to
 * run updateScale afterwards. designToOutputTransform turns the mapping into a matrix for an
 * output that may differ in size from the frame.
 */
#include "engine/base/GLView.h"

#include <algorithm>

namespace engine {

namespace {

GLView::Factory s_factory = nullptr;

}  // namespace

GLView* GLView::create(const std::string& name) {
    // A factory that is set has the last word, even when it returns null.
    if (s_factory) return s_factory(name);
    return createWithFrameSize(name, Size(720, 1280));
}

GLView* GLView::createWithFrameSize(const std::string& name, const Size& frameSize) {
    return makeAutoreleased<GLView>([&](GLView* view) {
        view->m_name = name;
        view->m_frameSize = frameSize;
        view->updateScale();
        return true;
    });
}

void GLView::setFactory(Factory factory) { s_factory = factory; }

void GLView::setFrameSize(const Size& size) {
    m_frameSize = size;
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_designSize = Size(width, height);
    m_requestedPolicy = policy;
    updateScale();
}

void GLView::setShowsWholeDesignArea(bool whole) {
    m_wholeDesignArea = whole;
    updateScale();
}

Rect GLView::getDesignAreaInFrame() const {
    // Design y points up, so the top left corner is at the full design height.
    const Vec2 topLeft = designToFrame(Vec2(0, m_designSize.height));
    return Rect(topLeft.x, topLeft.y, m_designSize.width * m_scaleX, m_designSize.height * m_scaleY);
}

bool GLView::showsDesignAreaAt(const Vec2& framePoint) const {
    const Rect area = getDesignAreaInFrame();
    // The left and top edges belong to the area, the right and bottom ones do not.
    return framePoint.x >= area.getMinX() && framePoint.x < area.getMaxX() && framePoint.y >= area.getMinY() &&
           framePoint.y < area.getMaxY();
}

void GLView::updateScale() {
    // EXACT_FIT and SHOW_ALL already show all of the area; only a cut has to become margins.
    m_policy = m_wholeDesignArea && m_requestedPolicy == ResolutionPolicy::NO_BORDER ? ResolutionPolicy::SHOW_ALL
                                                                                     : m_requestedPolicy;
    if (m_designSize.width <= 0.0f || m_designSize.height <= 0.0f || m_frameSize.width <= 0.0f ||
        m_frameSize.height <= 0.0f) {
        m_scaleX = m_scaleY = 1.0f;  // nothing sensible to map yet
        return;
    }
    float scaleX = m_frameSize.width / m_designSize.width;
    float scaleY = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
        case ResolutionPolicy::EXACT_FIT:
            m_scaleX = scaleX;
            m_scaleY = scaleY;
            break;
        case ResolutionPolicy::NO_BORDER:
            // The larger scale fills the frame: a 1000 x 1000 frame and a 500 x 1000 design give 2
            // and 1, so 2 is used and half the design's height is cut off.
            m_scaleX = m_scaleY = std::max(scaleX, scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            // The smaller scale fits everything in: the same sizes use 1 and leave a bar of 250 on
            // the left and right.
            m_scaleX = m_scaleY = std::min(scaleX, scaleY);
            break;
    }
}

Size GLView::getVisibleSize() const {
    if (m_policy == ResolutionPolicy::NO_BORDER) return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        // The cut is shared equally by both sides: with 500 x 500 visible of a 500 x 1000 design,
        // the origin is (0, 250).
        return Vec2((m_designSize.width - visible.width) * 0.5f, (m_designSize.height - visible.height) * 0.5f);
    }
    return Vec2();
}

// The scaled design area is centred on the frame: under NO_BORDER it overhangs (negative offset, the
// overhang is cut off), under SHOW_ALL it leaves bars (positive offset).
Vec2 GLView::frameToDesign(const Vec2& framePoint) const {
    float offsetX = (m_frameSize.width - m_designSize.width * m_scaleX) * 0.5f;
    float offsetY = (m_frameSize.height - m_designSize.height * m_scaleY) * 0.5f;
    return Vec2((framePoint.x - offsetX) / m_scaleX, m_designSize.height - (framePoint.y - offsetY) / m_scaleY);
}

Vec2 GLView::designToFrame(const Vec2& designPoint) const {
    float offsetX = (m_frameSize.width - m_designSize.width * m_scaleX) * 0.5f;
    float offsetY = (m_frameSize.height - m_designSize.height * m_scaleY) * 0.5f;
    return Vec2(designPoint.x * m_scaleX + offsetX, (m_designSize.height - designPoint.y) * m_scaleY + offsetY);
}

AffineTransform designToOutputTransform(const GLView* view, int outputWidth, int outputHeight) {
    // Without a usable view one design unit is one pixel and only y is flipped, so design y 0
    // lands on the output's bottom edge.
    if (!view || view->getFrameSize().width <= 0 || view->getFrameSize().height <= 0)
        return AffineTransform{1, 0, 0, -1, 0, float(outputHeight)};
    // The view's mapping is affine; read it off three points rather than re-deriving the policy.
    const Vec2 origin = view->designToFrame(Vec2(0, 0));
    const Vec2 unitX = view->designToFrame(Vec2(1, 0)) - origin;
    const Vec2 unitY = view->designToFrame(Vec2(0, 1)) - origin;
    const AffineTransform designToFrame{unitX.x, unitX.y, unitY.x, unitY.y, origin.x, origin.y};
    // A 720 wide frame shown on 1440 output pixels gives sx 2.
    const float sx = float(outputWidth) / view->getFrameSize().width;
    const float sy = float(outputHeight) / view->getFrameSize().height;
    return AffineTransform{sx, 0, 0, sy, 0, 0} * designToFrame;
}

}  // namespace engine
