#pragma once
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

/// A textured rectangle. The sprite retains its texture. Its content size is the size of its rectangle.
class Sprite : public Node {
public:
    static Sprite* create();
    /// `file` is a name found through the search paths (FileUtils). Returns null when the image cannot
    /// be found or read (a log line says which).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    /// A frame of a loaded atlas (see SpriteFrameCache).
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return m_texture; }
    /// The part of the texture shown, in pixels from the image's top left; also sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }
    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "Sprite"; }

protected:
    Sprite();
    ~Sprite() override;
    template <class T, class Init>
    friend T* makeAutoreleased(Init&& init);

private:
    Texture2D* m_texture = nullptr;
    Rect m_textureRect;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace engine
