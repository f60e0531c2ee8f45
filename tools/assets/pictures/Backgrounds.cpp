// Day, dusk and night: the sky bases ("di_*", drawn at half size and shown at scale 2), the scenery in
// front of them ("baitian", "wanxia", "yewan"), the scrolling cloud strips and the title's sky.

#include <cmath>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Draw.h"
#include "art/Palette.h"
#include "art/Rng.h"
#include "pictures/Pictures.h"
#include "pictures/Scenery.h"

namespace pictures {

namespace {

// Fills the half-size canvas with a gradient of three colors, the middle one at 0.55 of the
// height, which is y 352, and then adds the palette's extras at half scale to match.
void skyBase(const art::Pack& pack, const std::string& name, const SkyPalette& sky) {
    art::Canvas canvas(360, 640);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 360, 640);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 640);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, sky.top.r, sky.top.g, sky.top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.55, sky.middle.r, sky.middle.g, sky.middle.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the local one.
    cairo_pattern_destroy(gradient);
    drawSkyExtras(cr, 360, 640, sky, 0.5);
    canvas.savePng(pack.res("background/" + name + ".png"));
}

void scenery(const art::Pack& pack, const std::string& name, const ScenePalette& palette) {
    art::Canvas canvas(720, 840);
    drawScenery(canvas.cr(), 720, 840, palette);
    canvas.savePng(pack.res("background/" + name + ".png"));
}

// Places one cloud in every 120 pixels and shifts it by up to 20 either way, so neighbours stay 80
// to 160 apart and no large gap opens. The seed fixes the strip, so it comes out the same on each
// run.
void cloudStrip(const art::Pack& pack, const std::string& name, const art::Rgb& light, const art::Rgb& shade,
                uint64_t seed) {
    art::Canvas canvas(720, 240);
    art::Rng rng(seed);
    std::vector<CloudSpec> clouds;
    for (int i = 0; i < 6; ++i) {
        // The braces guarantee that the numbers are drawn from left to right: x, y, then scale.
        // Another order would change the clouds for the same seed.
        clouds.push_back({i * 120.0 + rng.range(-20, 20), rng.range(70, 170), rng.range(0.7, 1.15)});
    }
    // The next seed keeps the numbers used for drawing apart from those used for placing.
    drawTiledClouds(canvas.cr(), 720, clouds, light, shade, seed + 1);
    canvas.savePng(pack.res("background/" + name + ".png"));
}

// Drawn at full size, unlike the sky bases. The clouds go down in nine rows from y 180 to y 1180,
// each up to 30 off its row, while x is free across the width.
void titleSky(const art::Pack& pack) {
    art::Canvas canvas(720, 1280);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 720, 1280);
    art::fillVertical(cr, art::Rgb::hex(0x3D8BFD), art::Rgb::hex(0xD8F0FF), 0, 1280);
    cairo_new_path(cr);
    art::Rng rng(77);
    std::vector<CloudSpec> clouds;
    for (int i = 0; i < 9; ++i) {
        clouds.push_back({rng.range(0, 720), 180.0 + i * 125.0 + rng.range(-30, 30), rng.range(0.8, 1.5)});
    }
    drawTiledClouds(cr, 720, clouds, art::WHITE, art::Rgb::hex(0xBFD9F2), 78);
    canvas.savePng(pack.res("background/lantianback.png"));
}

}  // namespace

// Day, dusk and night each get a sky base and a scenery; cloud strips are made for day and dusk.
void makeBackgrounds(const art::Pack& pack) {
    skyBase(pack, "di_biantian", daySky());
    skyBase(pack, "di_wanxia", duskSky());
    skyBase(pack, "di_yewan", nightSky());
    scenery(pack, "baitian", dayScene());
    scenery(pack, "wanxia", duskScene());
    scenery(pack, "yewan", nightScene());
    cloudStrip(pack, "yun_baitian", art::WHITE, art::Rgb::hex(0xC5DDF0), 11);
    cloudStrip(pack, "yun_wanxia", art::Rgb::hex(0xFFD8C2), art::Rgb::hex(0xC77DA0), 12);
    titleSky(pack);
}

}  // namespace pictures
