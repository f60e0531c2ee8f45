/*
 * Shows one texture stretched over the widget's content size. Until a size is set through
 * setContentSize, each load takes over the texture's own size; after that, loads leave the size
 * alone. The texture is held from loading until the destructor releases it.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/Texture2D.h"
#include "ui/WidgetTexture.h"

namespace engine::ui {

ImageView::ImageView() = default;

ImageView::~ImageView() { releaseWidgetTexture(&m_texture); }

ImageView* ImageView::create() { return makeAutoreleased<ImageView>(); }

bool ImageView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

ImageView* ImageView::create(const std::string& file) {
    ImageView* view = create();
    if (view) view->loadTexture(file);
    return view;
}

bool ImageView::loadTexture(const std::string& file) {
    bool found = loadWidgetTexture(&m_texture, file, "ImageView \"" + getName() + "\"");
    // The qualified call goes past this class's setContentSize, which would set m_customSize and
    // stop later pictures from setting the size.
    if (!m_customSize) Widget::setContentSize(m_texture ? m_texture->getContentSize() : Size());
    return found;
}

void ImageView::setContentSize(const Size& size) {
    m_customSize = true;
    Widget::setContentSize(size);
}

void ImageView::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    drawWidgetTexture(renderer, m_texture, Rect(0, 0, size.width, size.height), transform,
                      displayedColor4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace engine::ui
