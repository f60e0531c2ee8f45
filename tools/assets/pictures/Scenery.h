#pragma once
// The landscape pieces the backgrounds and the intro cut-scene share: skies with their sun, moon and
// stars, the princess's castle on its hills, trees, grass and clouds that tile horizontally.

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "art/Color.h"

namespace pictures {

struct SkyPalette {
    art::Rgb top, middle, horizon;
    enum class Light { SUN, SETTING_SUN, MOON } light = Light::SUN;
    bool stars = false;
};

struct ScenePalette {
    art::Rgb farHill, midHill, nearHill;
    art::Rgb wall, wallShade, roof, window;
    art::Rgb treeLeaves, trunk;
    art::Rgb grass, grassDark, soil;
    bool litWindows = false;
    bool fireflies = false;
};

SkyPalette daySky();
SkyPalette duskSky();
SkyPalette nightSky();
ScenePalette dayScene();
ScenePalette duskScene();
ScenePalette nightScene();

/// The sun, the setting sun or the moon and stars of `sky`, for a sky of width x height at `scale`.
void drawSkyExtras(cairo_t* cr, double width, double height, const SkyPalette& sky, double scale);
/// Hills, castle, trees and the grass the orcs land on, filling the bottom of a width x height picture
/// whose top part stays clear for the sky.
void drawScenery(cairo_t* cr, double width, double height, const ScenePalette& palette);
/// The princess's castle, its gate's middle at (cx, baseY), `scale` 1 being about 260 pixels wide.
void drawCastle(cairo_t* cr, double cx, double baseY, double scale, const ScenePalette& palette);

struct CloudSpec {
    double x, y, scale;
};
/// Clouds that wrap around at `tileWidth`, so two copies side by side join seamlessly.
void drawTiledClouds(cairo_t* cr, double tileWidth, const std::vector<CloudSpec>& clouds, const art::Rgb& light,
                     const art::Rgb& shade, uint64_t seed);
/// One cartoon cloud centred on (cx, cy).
void drawCloud(cairo_t* cr, double cx, double cy, double scale, const art::Rgb& light, const art::Rgb& shade,
               uint64_t seed);

}  // namespace pictures
