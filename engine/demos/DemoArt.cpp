/*
 * Paints the demo pictures pixel by pixel in memory, so no image file is needed. Each maker sizes
 * a canvas, lays discs or rectangles on it from back to front, and hands the finished pixels over
 * as a texture. Both shapes go through one blending routine that clips at the canvas edge, so a
 * shape may overhang it. Handing over moves the pixels out, so it has to be the last step on a
 * canvas.
 */
#include "DemoArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <engine/render/Texture2D.h>

namespace demo {

namespace {

using engine::Color4B;
using engine::Texture2D;

/// RGBA pixels, straight alpha, rows from the top.
class Canvas {
public:
    // Zeroed pixels are fully transparent, so whatever no shape covers stays see-through.
    Canvas(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height) * 4, 0) {}

    // Lays a colour over the pixel, with coverage scaling its alpha. Straight alpha requires
    // dividing the weighted colours by the resulting alpha: on an empty pixel the source colour is
    // kept exactly and only alpha varies. White at alpha 120 over an opaque red of 60 gives 152.
    void blend(int x, int y, Color4B c, float coverage = 1.0f) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0.0f) return;
        unsigned char* p = &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
        float a = std::min(1.0f, coverage) * float(c.a) / 255.0f;
        float below = float(p[3]) / 255.0f;
        float out = a + below * (1.0f - a);
        // Two transparent layers leave nothing to show, and going on would divide by zero.
        if (out <= 0.0f) return;
        auto mix = [&](unsigned char dst, unsigned char src) {
            return (unsigned char)std::lround((float(src) * a + float(dst) * below * (1.0f - a)) / out);
        };
        p[0] = mix(p[0], c.r);
        p[1] = mix(p[1], c.g);
        p[2] = mix(p[2], c.b);
        p[3] = (unsigned char)std::lround(out * 255.0f);
    }
    void disc(float cx, float cy, float radius, Color4B c, bool soft = false) {
        // The box reaches one pixel past the radius so that the partly covered rim is visited too.
        for (int y = int(cy - radius - 1); y <= int(cy + radius + 1); ++y) {
            for (int x = int(cx - radius - 1); x <= int(cx + radius + 1); ++x) {
                float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
                // Distances are taken from pixel centres, and coverage falls from 1 to 0 across
                // one pixel: 1 at half a pixel inside the radius, 0.5 on it, 0 at half a pixel
                // outside. This smooths the outline.
                float edge = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
                float fade = soft ? std::clamp(1.0f - d / radius, 0.0f, 1.0f) : 1.0f;
                blend(x, y, c, edge * fade);
            }
        }
    }
    // The far edges are excluded, and a width or height of zero or less draws nothing.
    void rect(int x0, int y0, int w, int h, Color4B c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) blend(x, y, c);
    }
    Texture2D* texture() { return Texture2D::createWithPixels(m_width, m_height, std::move(m_pixels)); }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width, m_height;
    std::vector<unsigned char> m_pixels;
};

// Takes three fifths of each channel, 200 becoming 120, and keeps the alpha.
Color4B darker(Color4B c) { return Color4B(uint8_t(c.r * 3 / 5), uint8_t(c.g * 3 / 5), uint8_t(c.b * 3 / 5), c.a); }

/// Seven-segment digits: which of the segments a..g each digit lights.
constexpr unsigned char SEGMENTS[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

}  // namespace

Texture2D* makeDisc(int radius, Color4B color, bool soft) {
    Canvas canvas(radius * 2, radius * 2);
    canvas.disc(float(radius), float(radius), float(radius), color, soft);
    return canvas.texture();
}

Texture2D* makeBox(int width, int height, Color4B color, int border) {
    Canvas canvas(width, height);
    canvas.rect(0, 0, width, height, border > 0 ? darker(color) : color);
    // The inner part is blended over the darker fill, so a translucent colour shows some of it
    // through. A border of half the size or more leaves no inner part, and the box is dark
    // throughout.
    if (border > 0) canvas.rect(border, border, width - 2 * border, height - 2 * border, color);
    return canvas.texture();
}

Texture2D* makeGradient(int width, int height, Color4B top, Color4B bottom) {
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 gives the first row exactly the top colour and the last exactly
        // the bottom one. A single row would divide by zero, so it takes the top colour.
        float t = height > 1 ? float(y) / float(height - 1) : 0.0f;
        auto lerp = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t)); };
        Color4B c(lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), lerp(top.a, bottom.a));
        canvas.rect(0, y, width, 1, c);
    }
    return canvas.texture();
}

Texture2D* makeFigure(int width, int height) {
    Canvas canvas(width, height);
    Color4B skin(86, 160, 60, 255), cloth(120, 80, 40, 255), eye(255, 240, 120, 255);
    float head = float(width) * 0.3f;
    canvas.disc(float(width) / 2, head + 1, head, skin);
    // Painted after the head, so the cloth covers the chin. At 60 x 80 the head reaches down to 37
    // and the cloth runs from 32 to 67, exactly where the feet begin; both use height / 6, so
    // change them together.
    canvas.rect(width / 5, int(head * 1.8f), width * 3 / 5, height - int(head * 1.8f) - height / 6, cloth);
    canvas.rect(width / 4, height - height / 6, width / 6, height / 6, skin);
    canvas.rect(width - width / 4 - width / 6, height - height / 6, width / 6, height / 6, skin);
    canvas.disc(float(width) * 0.4f, head, head * 0.18f, eye);
    canvas.disc(float(width) * 0.6f, head, head * 0.18f, eye);
    return canvas.texture();
}

// The picture is three radii high, the string taking the last: radius 28 gives 56 x 84. Callers
// placing it by its centre must allow for that.
Texture2D* makeBalloon(int radius, Color4B color) {
    int stringLength = radius;
    Canvas canvas(radius * 2, radius * 2 + stringLength);
    canvas.disc(float(radius), float(radius), float(radius), color);
    canvas.disc(float(radius) * 0.7f, float(radius) * 0.6f, float(radius) * 0.25f, Color4B(255, 255, 255, 120));
    canvas.rect(radius, radius * 2, 1, stringLength, Color4B(230, 230, 230, 255));
    return canvas.texture();
}

// Digit d fills the cell starting at d * width, so a reader can cut the strip into ten equal
// parts.
Texture2D* makeDigitStrip(int width, int height, Color4B color) {
    Canvas canvas(width * 10, height);
    int t = std::max(2, width / 6);  // stroke thickness
    int mid = (height - t) / 2;
    for (int digit = 0; digit < 10; ++digit) {
        // Half a stroke is left free on each side, so neighbours don't touch: at width 24 the
        // stroke is 4, digit 0 spans 2 to 22 and digit 1 starts at 26.
        int x0 = digit * width + t / 2, w = width - t;
        unsigned char s = SEGMENTS[digit];
        if (s & 0x01) canvas.rect(x0, 0, w, t, color);                          // a: top
        // Upper and lower verticals both run through the middle bar's height, so they join without
        // a gap even when that bar is unlit.
        if (s & 0x02) canvas.rect(x0 + w - t, 0, t, mid + t, color);            // b: top right
        if (s & 0x04) canvas.rect(x0 + w - t, mid, t, height - mid, color);     // c: bottom right
        if (s & 0x08) canvas.rect(x0, height - t, w, t, color);                 // d: bottom
        if (s & 0x10) canvas.rect(x0, mid, t, height - mid, color);             // e: bottom left
        if (s & 0x20) canvas.rect(x0, 0, t, mid + t, color);                    // f: top left
        if (s & 0x40) canvas.rect(x0, mid, w, t, color);                        // g: middle
    }
    return canvas.texture();
}

}  // namespace demo
