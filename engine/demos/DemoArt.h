#pragma once
// Pictures for the demos and the render benchmark, drawn in code so that no art files are needed.
// Every function returns a new autoreleased texture (retain it, or hand it to a sprite).

#include <engine/math/Color.h>

namespace engine {
class Texture2D;
}

namespace demo {

/// A disc of `radius` pixels with a smooth edge; `soft` fades it from the centre outwards (sparks).
engine::Texture2D* makeDisc(int radius, engine::Color4B color, bool soft = false);
/// A filled rectangle with a darker border of `border` pixels.
engine::Texture2D* makeBox(int width, int height, engine::Color4B color, int border = 0);
/// A sky: `top` at the top row blending into `bottom` at the bottom row.
engine::Texture2D* makeGradient(int width, int height, engine::Color4B top, engine::Color4B bottom);
/// A little green figure (body, head, eyes), the stand-in for an orc.
engine::Texture2D* makeFigure(int width, int height);
/// A balloon: a disc on a short string, `radius` pixels, of `color`.
engine::Texture2D* makeBalloon(int radius, engine::Color4B color);
/// Ten digit pictures side by side ("0123456789"), each `width` x `height`, for character-map labels.
engine::Texture2D* makeDigitStrip(int width, int height, engine::Color4B color);

}  // namespace demo
