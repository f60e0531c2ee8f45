/*
 * Draws a rectangle of a texture as a node, with the texture coming from an image file, an
 * existing texture or a named sprite frame. The factories that are given a picture lead to
 * initWithTexture, which sets the texture and then the part of it to show. The sprite holds one
 * reference to its texture, taken in setTexture and dropped on replacement or destruction.
 */
#include "engine/scene/Sprite.h"

#include <new>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

Sprite::Sprite() = default;

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
}

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return makeAutoreleased<Sprite>([&](Sprite* s) { return s->initWithFile(file); }); }

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return makeAutoreleased<Sprite>([&](Sprite* s) {
        // A failed load makes the initialiser return false before the sprite is touched.
        Texture2D* texture = TextureCache::getInstance().addImage(file);
        return texture && s->initWithTexture(texture, rect);
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        log::error("SPRITE", "createWithTexture: null texture");
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log::error("SPRITE", "createWithTexture: null texture");
        return nullptr;
    }
    return makeAutoreleased<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame frame = SpriteFrameCache::getInstance().getSpriteFrame(frameName);
    if (!frame) {
        log::error("SPRITE", "no sprite frame named \"%s\" (is its atlas loaded?)", frameName.c_str());
        return nullptr;
    }
    return makeAutoreleased<Sprite>([&](Sprite* s) { return s->initWithTexture(frame.texture, frame.rect); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

// The rectangle is set last so that it replaces the whole-image one setTexture may choose. A null
// texture is not refused here: the sprite gets its size, but draw shows nothing.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!init()) return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

// Changes the texture only; a sprite that already had one keeps its rectangle and size. The new
// texture is retained before the old one is released.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    bool hadTexture = m_texture != nullptr;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    // A sprite made empty shows the whole of the first image it is given.
    if (texture && !hadTexture && m_textureRect.size == Size()) setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return;  // the cache logged why; the sprite keeps its picture
    setTexture(texture);
    // Needed even when the file yields the texture already in use, since setTexture then returns
    // early and a smaller rectangle would stay.
    setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

// Also resets the content size, so a size set earlier is lost.
void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_texture) return;
    const Size& size = getContentSize();
    // The quad takes the content size, so a size set after the rectangle stretches the picture.
    renderer.drawQuad(m_texture, m_textureRect, Rect(0, 0, size.width, size.height), transform,
                      Color4B(getDisplayedColor(), getDisplayedOpacity()), m_flippedX, m_flippedY);
}

}  // namespace engine
