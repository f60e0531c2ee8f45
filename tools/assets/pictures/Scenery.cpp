/*
 * Paints landscapes with cairo from two palettes, one for the sky's lights and one for the land.
 * Scenes are built from back to front, so each layer hides the foot of the one behind it. The
 * ridge line of a hill band can also be computed on its own, which is how the castle, trees and
 * grass find their ground. Scatter comes from generators with a fixed or given seed, so the same
 * arguments repeat the same picture. Shapes share cairo's one current path, which is why it is
 * cleared so often between them.
 */
#include "pictures/Scenery.h"

#include <cmath>

#include "art/Draw.h"
#include "art/Rng.h"

namespace pictures {

using art::Rgb;

// The values are matched by position: top, middle, horizon, light, stars. Reordering the struct's
// fields would silently recolour all three skies.
SkyPalette daySky() { return {Rgb::hex(0x4DABF7), Rgb::hex(0x9BD3FF), Rgb::hex(0xE7F5FF), SkyPalette::Light::SUN, false}; }
SkyPalette duskSky() {
    return {Rgb::hex(0x5F3DC4), Rgb::hex(0xF76707), Rgb::hex(0xFFD8A8), SkyPalette::Light::SETTING_SUN, false};
}
SkyPalette nightSky() { return {Rgb::hex(0x0B1633), Rgb::hex(0x1B2B57), Rgb::hex(0x33477A), SkyPalette::Light::MOON, true}; }

// Twelve colours by position: three hills, then wall, wall shade, roof and window, then leaves and
// trunk, then grass, dark grass and soil. The two flags are lit windows and fireflies.
ScenePalette dayScene() {
    return {Rgb::hex(0xA5D8B0), Rgb::hex(0x69DB7C), Rgb::hex(0x40C057), Rgb::hex(0xF1E6D6), Rgb::hex(0xCDBBA6),
            Rgb::hex(0xF06595), Rgb::hex(0x4DABF7), Rgb::hex(0x2F9E44), Rgb::hex(0x8B5A2B), Rgb::hex(0x51CF66),
            Rgb::hex(0x2B8A3E), Rgb::hex(0x8D6E4A), false, false};
}
ScenePalette duskScene() {
    return {Rgb::hex(0xC48B7A), Rgb::hex(0xA9A24E), Rgb::hex(0x7F8F3A), Rgb::hex(0xF4C9A4), Rgb::hex(0xC9926F),
            Rgb::hex(0xC2255C), Rgb::hex(0xFFD43B), Rgb::hex(0x6B7A2A), Rgb::hex(0x6E4426), Rgb::hex(0x94A23C),
            Rgb::hex(0x5C6B22), Rgb::hex(0x6E4B33), true, false};
}
ScenePalette nightScene() {
    return {Rgb::hex(0x2C3E66), Rgb::hex(0x24476B), Rgb::hex(0x1D3B4F), Rgb::hex(0x7D8BB0), Rgb::hex(0x56628A),
            Rgb::hex(0x6741D9), Rgb::hex(0xFFE066), Rgb::hex(0x163A3A), Rgb::hex(0x3B2A20), Rgb::hex(0x2B5A45),
            Rgb::hex(0x173A2E), Rgb::hex(0x2E2620), true, true};
}

// Adds only the lights. The palette's three sky colours are not painted here, so the caller has to
// lay them down first. Stars come before the moon so that its disc covers those behind it.
void drawSkyExtras(cairo_t* cr, double width, double height, const SkyPalette& sky, double scale) {
    if (sky.stars) {
        // Each star takes four numbers from this generator in a fixed order, so one more draw
        // inside the loop would move all the stars after it.
        art::Rng rng(31);
        for (int i = 0; i < 90; ++i) {
            double x = rng.range(0, width), y = rng.range(0, height * 0.62);
            // At scale 1 this gives 1.2 to 3.6. The visible dot uses 0.6 of it, about 0.7 to 2.2
            // pixels, and the rest is glow.
            double r = rng.range(0.6, 1.8) * scale * 2;
            art::glow(cr, x, y, r * 2.5, art::WHITE, 0.35);
            cairo_new_path(cr);
            art::ellipse(cr, x, y, r * 0.6, r * 0.6);
            art::setColor(cr, art::WHITE, rng.range(0.6, 1.0));
            cairo_fill(cr);
        }
    }
    switch (sky.light) {
    case SkyPalette::Light::SUN: {
        double x = width * 0.8, y = height * 0.16, r = 70 * scale;
        art::glow(cr, x, y, r * 2.6, Rgb::hex(0xFFF3BF), 0.7);
        cairo_new_path(cr);
        art::ellipse(cr, x, y, r, r);
        // The gradient's centre sits up and to the left of the disc's, which makes the sun look
        // like a lit ball.
        art::fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.2, Rgb::hex(0xFFFBE6), Rgb::hex(0xFFD43B));
        cairo_new_path(cr);
        break;
    }
    case SkyPalette::Light::SETTING_SUN: {
        double x = width * 0.3, y = height * 0.5, r = 90 * scale;
        art::glow(cr, x, y, r * 3.0, Rgb::hex(0xFFC078), 0.8);
        cairo_new_path(cr);
        art::ellipse(cr, x, y, r, r);
        art::fillRadial(cr, x, y - r * 0.2, r * 1.1, Rgb::hex(0xFFF4E6), Rgb::hex(0xFF6B6B));
        cairo_new_path(cr);
        break;
    }
    case SkyPalette::Light::MOON: {
        double x = width * 0.24, y = height * 0.14, r = 56 * scale;
        art::glow(cr, x, y, r * 2.8, Rgb::hex(0xD0EBFF), 0.45);
        cairo_new_path(cr);
        art::ellipse(cr, x, y, r, r);
        art::setColor(cr, Rgb::hex(0xFFF9DB));
        cairo_fill(cr);
        // the shadowed part makes it a crescent
        art::ellipse(cr, x + r * 0.45, y - r * 0.2, r * 0.88, r * 0.88);
        // This is the top colour of nightSky(), written out again. The shadow disc reaches past
        // the moon's edge, so it has to match the sky there; change both together.
        art::setColor(cr, Rgb::hex(0x0B1633), 0.92);
        cairo_fill(cr);
        break;
    }
    }
}

namespace {

/// A band of rolling hills from `top` (with waves of `amplitude`) down to the picture's bottom.
void hills(cairo_t* cr, double width, double height, double top, double amplitude, double wavelength, double phase,
           const Rgb& color, const Rgb& rim) {
    // The outline starts at the bottom left, follows the ridge in steps of 8 pixels and closes
    // along the bottom. A width that is a multiple of 8 puts the last sample on the right edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, height);
    for (double x = 0; x <= width + 1; x += 8) {
        // Has to stay the same formula as hillY(), or whatever stands on the ridge would float or
        // sink. The second, smaller wave breaks the regular rhythm of the first.
        double y = top - amplitude * std::sin(x / wavelength * 2 * M_PI + phase) -
                   amplitude * 0.4 * std::sin(x / wavelength * 5.3 + phase * 2);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    // The rim stroke below reuses the hill's path, so it counts on the fill leaving that path in
    // place.
    art::fillVertical(cr, color.lighter(0.08), color.darker(0.12), top - amplitude, height);
    art::setColor(cr, rim, 0.6);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

// Gives the ridge's y at one x, for the same numbers that were passed to hills(). The result stays
// within 1.4 amplitudes of `top`. For x = 60, amplitude 30, wavelength 380 and phase 2.4 the waves
// add about 7.4 and 7.2, so the ridge lies 14.7 pixels below `top`.
double hillY(double x, double top, double amplitude, double wavelength, double phase) {
    return top - amplitude * std::sin(x / wavelength * 2 * M_PI + phase) -
           amplitude * 0.4 * std::sin(x / wavelength * 5.3 + phase * 2);
}

// (x, baseY) is the foot of the trunk, which runs 2 units below it so that the tree looks rooted.
// The crown's top is 92 units above it.
void tree(cairo_t* cr, double x, double baseY, double scale, const ScenePalette& palette) {
    cairo_new_path(cr);
    art::roundedRect(cr, x - 6 * scale, baseY - 40 * scale, 12 * scale, 42 * scale, 3 * scale);
    art::fillAndOutline(cr, palette.trunk, art::INK, 1.5 * scale);
    cairo_new_path(cr);
    const double cy = baseY - 62 * scale;
    art::ellipse(cr, x, cy, 34 * scale, 30 * scale);
    art::ellipse(cr, x - 22 * scale, cy + 10 * scale, 20 * scale, 18 * scale);
    art::ellipse(cr, x + 22 * scale, cy + 10 * scale, 20 * scale, 18 * scale);
    art::setColor(cr, palette.treeLeaves);
    // Preserving the path lets the three overlapping ellipses be filled as one crown and then
    // outlined without building them again.
    cairo_fill_preserve(cr);
    art::setColor(cr, art::INK, 0.7);
    cairo_set_line_width(cr, 1.5 * scale);
    cairo_stroke(cr);
    art::shine(cr, x - 10 * scale, cy - 12 * scale, 12 * scale, 7 * scale, -20, 0.18);
}

// `h` is the wall alone; the roof adds 1.3 times the width and the flagpole 18 units more. With w
// = 56 and h = 150 the roof's tip is 222.8 above baseY.
void tower(cairo_t* cr, double cx, double baseY, double w, double h, double scale, const ScenePalette& palette) {
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - w / 2, baseY - h, w, h);
    cairo_pattern_t* shade = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
    cairo_pattern_add_color_stop_rgb(shade, 0, palette.wall.r, palette.wall.g, palette.wall.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, palette.wallShade.r, palette.wallShade.g, palette.wallShade.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(shade);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2 * scale);
    cairo_stroke(cr);
    // cone roof with a flag
    cairo_new_path(cr);
    // The eaves reach 0.62 of the width to each side against the wall's 0.5, so the roof
    // overhangs.
    art::polygon(cr, {{cx - w * 0.62, baseY - h}, {cx, baseY - h - w * 1.3}, {cx + w * 0.62, baseY - h}});
    art::fillAndOutline(cr, palette.roof, art::INK, 2 * scale);
    cairo_new_path(cr);
    const double top = baseY - h - w * 1.3;
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx, top - 18 * scale);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 1.5 * scale);
    cairo_stroke(cr);
    art::polygon(cr, {{cx, top - 18 * scale}, {cx + 14 * scale, top - 14 * scale}, {cx, top - 10 * scale}});
    art::fillAndOutline(cr, palette.roof.lighter(0.3), art::INK, 1.0 * scale);
    cairo_new_path(cr);
    // a window
    const double wy = baseY - h * 0.7;
    art::roundedRect(cr, cx - w * 0.16, wy, w * 0.32, h * 0.2, w * 0.16);
    art::fillAndOutline(cr, palette.litWindows ? palette.window : palette.window.darker(0.2), art::INK, 1.5 * scale);
    cairo_new_path(cr);
    // Drawn after the pane so that the light spills over its frame and onto the wall.
    if (palette.litWindows) art::glow(cr, cx, wy + h * 0.1, w * 0.5, palette.window, 0.5);
}

}  // namespace

// The order matters: the towers cover the keep's sides and the gate covers the foot of the middle
// tower. The side towers stand 100 units out and their roofs reach 29.8 further, which makes the
// castle about 260 wide at scale 1.
void drawCastle(cairo_t* cr, double cx, double baseY, double scale, const ScenePalette& palette) {
    const double s = scale;
    // keep behind the towers
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - 70 * s, baseY - 120 * s, 140 * s, 120 * s);
    art::fillAndOutline(cr, palette.wall.darker(0.05), art::INK, 2 * s);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {  // battlements
        // Five blocks of 18 at steps of 30 start at -70 and end at 68, within the keep's 140. Each
        // dips one unit into the wall so that no gap shows.
        cairo_rectangle(cr, cx - 70 * s + i * 30 * s, baseY - 134 * s, 18 * s, 15 * s);
    }
    art::fillAndOutline(cr, palette.wall.darker(0.05), art::INK, 2 * s);
    cairo_new_path(cr);
    // This tower ends 40 units above the ground, and the gate's arch, 64 high, hides the middle of
    // its lower edge.
    tower(cr, cx, baseY - 40 * s, 56 * s, 150 * s, s, palette);
    tower(cr, cx - 100 * s, baseY, 48 * s, 150 * s, s, palette);
    tower(cr, cx + 100 * s, baseY, 48 * s, 130 * s, s, palette);
    // the gate
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 24 * s, baseY);
    cairo_line_to(cr, cx - 24 * s, baseY - 40 * s);
    // With y pointing down, going from pi to 2 pi passes over the top and makes the arch.
    cairo_arc(cr, cx, baseY - 40 * s, 24 * s, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 24 * s, baseY);
    cairo_close_path(cr);
    art::fillAndOutline(cr, Rgb::hex(0x7A4A2A), art::INK, 2 * s);
    cairo_new_path(cr);
}

void drawScenery(cairo_t* cr, double width, double height, const ScenePalette& palette) {
    // The bands are fixed pixel distances from the bottom and do not scale. A height of 640 gives
    // ridges near 310, 430 and 570.
    const double farTop = height - 330, midTop = height - 210, nearTop = height - 70;
    hills(cr, width, height, farTop, 26, 520, 0.8, palette.farHill, palette.farHill.darker(0.3));
    // The wave numbers have to repeat those of the hills() call above. The extra 14 pixels sink
    // the flat foot below the ridge, so that neither side hovers where the hill falls away.
    drawCastle(cr, width * 0.74, hillY(width * 0.74, farTop, 26, 520, 0.8) + 14, 0.85, palette);
    hills(cr, width, height, midTop, 30, 380, 2.4, palette.midHill, palette.midHill.darker(0.35));
    const double treeXs[] = {60, 170, 300, 455, 640};
    const double treeScales[] = {1.0, 0.8, 1.15, 0.9, 1.05};
    for (int i = 0; i < 5; ++i) {
        // Uses the middle band's wave numbers. The trees stand at fixed x positions up to 640,
        // whatever the picture's width.
        tree(cr, treeXs[i], hillY(treeXs[i], midTop, 30, 380, 2.4) + 8, treeScales[i] * 0.9, palette);
    }
    hills(cr, width, height, nearTop, 8, 300, 0.3, palette.grass, palette.grassDark);

    // One generator serves the tufts and then the flowers or fireflies. A different width changes
    // the number of tufts, two draws each, and so moves everything scattered after them.
    art::Rng rng(5);
    cairo_set_line_width(cr, 2.0);
    for (double x = 2; x < width; x += 9) {  // grass tufts along the ground's edge
        double y = hillY(x, nearTop, 8, 300, 0.3) + 4;
        double lean = rng.range(-4, 4);
        // All the tufts collect in one path and are stroked once after the loop.
        cairo_move_to(cr, x - 3, y + 6);
        cairo_line_to(cr, x + lean, y - rng.range(6, 14));
        cairo_line_to(cr, x + 3, y + 6);
    }
    art::setColor(cr, palette.grassDark);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, height - 16, width, 16);
    art::setColor(cr, palette.soil);
    cairo_fill(cr);
    for (int i = 0; i < 28; ++i) {
        // Spots lie from 56 to 24 pixels above the bottom, which keeps them on the grass and clear
        // of the 16 pixel strip of soil.
        double x = rng.range(10, width - 10), y = rng.range(nearTop + 14, height - 24);
        if (palette.fireflies) {
            // Takes one more random number than a flower does, so night spots differ from day
            // spots after the first. The glow hangs 40 to 200 pixels above its spot.
            art::glow(cr, x, y - rng.range(40, 200), 9, Rgb::hex(0xFFF3BF), 0.8);
        } else {
            cairo_new_path(cr);
            const Rgb petals[] = {Rgb::hex(0xFFFFFF), Rgb::hex(0xFFE066), Rgb::hex(0xFFA8A8), Rgb::hex(0xD0BFFF)};
            art::star(cr, x, y, 5, 2.5, 5);
            art::fillAndOutline(cr, petals[i % 4], palette.grassDark, 0.8);
            cairo_new_path(cr);
        }
    }
}

void drawCloud(cairo_t* cr, double cx, double cy, double scale, const Rgb& light, const Rgb& shade, uint64_t seed) {
    art::Rng rng(seed);
    struct Puff { double x, y, r; };
    std::vector<Puff> puffs;
    const int count = 5;
    for (int i = 0; i < count; ++i) {
        // t runs from -2 to 2. The middle puff is raised 16 and has radius 34; the outer ones are
        // raised 2 and have radius 24, before the random shift, which gives the cloud its dome.
        double t = (i - (count - 1) / 2.0);
        puffs.push_back({cx + t * 34 * scale, cy - (16 - std::abs(t) * 7) * scale + rng.range(-4, 4) * scale,
                         (34 - std::abs(t) * 5 + rng.range(-3, 3)) * scale});
    }
    cairo_new_path(cr);
    // The shaded copy goes down first, 7 units lower, so that a rim of it stays visible under the
    // light one.
    for (const Puff& p : puffs) art::ellipse(cr, p.x, p.y + 7 * scale, p.r, p.r);
    art::ellipse(cr, cx, cy + 14 * scale, 80 * scale, 18 * scale);
    art::setColor(cr, shade);
    cairo_fill(cr);
    for (const Puff& p : puffs) art::ellipse(cr, p.x, p.y, p.r, p.r * 0.92);
    art::ellipse(cr, cx, cy + 6 * scale, 76 * scale, 16 * scale);
    art::setColor(cr, light);
    cairo_fill(cr);
    for (const Puff& p : puffs) art::shine(cr, p.x - p.r * 0.25, p.y - p.r * 0.35, p.r * 0.45, p.r * 0.22, -15, 0.35);
}

void drawTiledClouds(cairo_t* cr, double tileWidth, const std::vector<CloudSpec>& clouds, const Rgb& light,
                     const Rgb& shade, uint64_t seed) {
    uint64_t cloudSeed = seed;
    for (const CloudSpec& cloud : clouds) {
        // Each cloud gets its own seed and therefore its own shape, but its three copies share it.
        // Different shapes would break a cloud that crosses the seam.
        ++cloudSeed;
        // With a tile of 1000, a cloud at 980 is also drawn at -20, so the part cut off on the
        // right returns on the left.
        for (double shift : {-tileWidth, 0.0, tileWidth}) {
            drawCloud(cr, cloud.x + shift, cloud.y, cloud.scale, light, shade, cloudSeed);
        }
    }
}

}  // namespace pictures
