// The game's title emblem ("logo") and the intro cut-scene ("shourenCG"). The cut-scene's seven
// movements are played one after another by seven instances stacked on top of each other, so every
// movement is a whole picture with its own backdrop:
//   0 the princess's castle on a quiet day     1 orcs drift down on balloons
//   2 the princess sees them                    3 a magic hand appears
//   4 it draws the balloon's sign               5 the balloons burst, the orcs fall
//   6 the title card

#include <cmath>
#include <string>

#include "animations/AnimationSet.h"
#include "animations/OrcParts.h"
#include "animations/PrincessParts.h"
#include "art/Draw.h"
#include "art/Palette.h"
#include "art/StrokeFont.h"
#include "art/SymbolShapes.h"
#include "art/Wording.h"
#include "pictures/Balloons.h"
#include "pictures/Hand.h"
#include "pictures/Scenery.h"
#include "skeleton/Skeleton.h"

namespace animations {

namespace {

using art::Rgb;
using skel::Key;

// The gradient flag makes fillBottom count; without it the letters would be plain fill colour. The
// stroke weight is a share of the height: at 58 high it is 0.2 * 58 = 11.6 pixels, with 6 more on
// each side for the outline.
art::TextStyle titleStyle() {
    art::TextStyle style;
    style.gradient = true;
    style.fill = Rgb::hex(0xFFF3BF);
    style.fillBottom = Rgb::hex(0xFF922B);
    style.outline = Rgb::hex(0x4A1F00);
    style.outlineWidth = 6;
    style.weight = 0.2;
    return style;
}

// The word is a literal, not a catalogue text, so it looks the same in every language and its
// pictures are needed only once. The emblem and the title card both come through here and so share
// one style.
void drawTitleWord(cairo_t* cr, double cx, double cy, double height) {
    art::drawTextCentered(cr, "BRAKKMARCH", cx, cy, height, titleStyle());
}

// Keys hold absolute positions, not offsets from the bone: the last keys of "chuxian" are the
// values the bones are declared with. In the skeleton y points up, while inside a part's drawing
// it points down.
skel::Skeleton logo() {
    skel::Skeleton s;
    s.name = "logo";
    s.bounds[0] = -280;
    s.bounds[1] = -160;
    s.bounds[2] = 560;
    s.bounds[3] = 320;
    s.part({"word", 560, 100, 280, 50, [](cairo_t* cr) { drawTitleWord(cr, 280, 50, 58); }});
    // The balloon is placed at the point where the rope starts, and the orc is painted last so
    // that it covers the rope's lower end. The feet at (60, 236) are also the part's anchor, so
    // the bone's position is where the orc stands.
    s.part({"orc", 120, 240, 60, 236, [](cairo_t* cr) {
                pictures::drawBalloon(cr, 3, 60, 70, 0.8);
                pictures::drawRope(cr, 60, 70, 60, 118, 2.5);
                drawOrcFigure(cr, OrcKind::THIN, 60, 236, 0.75, OrcFace::NORMAL);
            }});
    s.bone("root");
    s.bone("orc", "root", 200, -150, 0).with(skel::show("orc"));
    s.bone("word", "root", 0, -20, 1).with(skel::show("word"));
    // The word drops from 200 past its resting place to -30, bounces to -14 and settles at -20.
    // The orc waits until frame 30 with its feet at -400; its anchor is 236 below the picture's
    // top, so that top is at -164, just under the lower bound of -160.
    s.movement("chuxian", 60, false)
        .track("word", {Key(0).py(200).alpha(0).scale(0.4), Key(24).py(-30).alpha(255).scale(1.05), Key(34).py(-14),
                        Key(44).py(-20).scale(1)})
        .track("orc", {Key(0).py(-400), Key(30).py(-400), Key(60).py(-150)});
    // This movement loops, so the first and last keys of each track must be equal or the picture
    // would jump at the wrap. It starts at the heights where "chuxian" ends.
    s.movement("daiji", 80, true)
        .track("orc", {Key(0).py(-150).rot(-3), Key(40).py(-140).rot(3), Key(80).py(-150).rot(-3)})
        .track("word", {Key(0).scale(1), Key(40).scale(1.03), Key(80).scale(1)});
    return s;
}

// --- the cut-scene ------------------------------------------------------------------------------------------

constexpr int SCENE_W = 360, SCENE_H = 640;  // backdrops are drawn at half size and shown at scale 2

// With withScenery false, only the sky is drawn and `scene` has no effect.
void drawBackdrop(cairo_t* cr, const pictures::SkyPalette& sky, const pictures::ScenePalette& scene, bool withScenery) {
    cairo_rectangle(cr, 0, 0, SCENE_W, SCENE_H);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, SCENE_H);
    cairo_pattern_add_color_stop_rgb(gradient, 0, sky.top.r, sky.top.g, sky.top.b);
    // The middle colour sits at 0.55 * 640 = 352 pixels from the top, so the horizon colour is
    // reached only at the bottom edge.
    cairo_pattern_add_color_stop_rgb(gradient, 0.55, sky.middle.r, sky.middle.g, sky.middle.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context keeps its own reference to the source, so this gives up only the local one.
    cairo_pattern_destroy(gradient);
    pictures::drawSkyExtras(cr, SCENE_W, SCENE_H, sky, 0.5);
    if (withScenery) {
        cairo_save(cr);
        // Scenery of 720 x 840 at half size covers 360 x 420, so moving it down by 640 - 420 = 220
        // puts it flush with the bottom. The move must come before the scaling, which would
        // otherwise halve it to 110.
        cairo_translate(cr, 0, SCENE_H - 420);
        cairo_scale(cr, 0.5, 0.5);
        pictures::drawScenery(cr, 720, 840, scene);
        cairo_restore(cr);
    }
}

/// An orc hanging from one balloon, drawn whole: 140 x 300, the orc's feet at the bottom middle.
void drawHangingOrc(cairo_t* cr, OrcKind kind, int balloon, OrcFace face) {
    // The first number is the balloon's index, which also decides its colour. The feet at (70,
    // 296) must stay equal to the anchor of the three hanging parts in cutscene().
    pictures::drawBalloon(cr, balloon, 70, 96, 1.0);
    pictures::drawRope(cr, 70, 96, 70, 150, 2.5);
    drawOrcFigure(cr, kind, 70, 296, 1.0, face);
}

// The feet are at 200, but the falling parts are anchored at 110, about the middle of the body, so
// the orc tumbles round itself instead of swinging from its feet.
void drawFallingOrc(cairo_t* cr, OrcKind kind) { drawOrcFigure(cr, kind, 70, 200, 1.0, OrcFace::SHOCKED, -2.0); }

void drawSpeechMark(cairo_t* cr) {
    art::star(cr, 50, 50, 48, 34, 12);
    art::fillAndOutline(cr, Rgb::hex(0xFFF3BF), art::INK, 3);
    // The star is still the current path after it has been painted. Without this the lettering's
    // first stroke could trace it again.
    cairo_new_path(cr);
    art::TextStyle style;
    style.fill = Rgb::hex(0xE03131);
    style.outlineWidth = 2.5;
    art::drawTextCentered(cr, "!", 50, 50, 44, style);
}

// The symbol number 2 must match the balloon index in the "balloon" part, as the story is that the
// hand draws that balloon's sign. The symbol's 170 square leaves 25 pixels on each side for the
// stroke and its outline, which reach 6 + 5 = 11 beyond the line.
void drawBigSymbolTrail(cairo_t* cr) {
    art::glow(cr, 110, 110, 110, Rgb::hex(0xFFF3BF), 0.6);
    art::SymbolStyle style;
    style.fill = Rgb::hex(0xFFFFFF);
    style.outline = Rgb::hex(0xE64980);
    style.width = 12;
    style.outlineWidth = 5;
    art::drawSymbol(cr, 2, 110, 110, 170, style);
}

void drawBurst(cairo_t* cr) {
    art::star(cr, 60, 60, 58, 26, 10);
    art::fillAndOutline(cr, Rgb::hex(0xFFF9DB), Rgb::hex(0xFAB005), 3);
}

// Used both to measure the captions and to draw them. If the two differed, the width check in
// cutscene() would no longer hold for the picture.
art::TextStyle captionStyle() {
    art::TextStyle style;
    style.fill = art::WHITE;
    style.outline = Rgb::hex(0x1A1A2E);
    style.outlineWidth = 4;
    return style;
}

// The height of 34 is repeated in the wordsWithin() calls of cutscene(), and the two have to
// change together.
void drawCaption(cairo_t* cr, const std::string& text, double width) {
    art::drawWordsCentered(cr, text, width / 2, 30, 34, captionStyle());
}

// Builds the whole cut-scene for one language; only the two caption lines depend on it. Throws
// when a caption is absent from the catalogue or too wide for its picture.
skel::Skeleton cutscene(const art::Language& language) {
    skel::Skeleton s;
    s.name = "shourenCG";
    s.bounds[0] = -360;
    s.bounds[1] = -640;
    s.bounds[2] = 720;
    s.bounds[3] = 1280;
    const auto day = pictures::dayScene();
    const auto dusk = pictures::duskScene();
    // The backdrop is anchored at its centre and shown at scale 2 on the root, so 360 x 640 covers
    // the 720 x 1280 bounds exactly. The scene is captured by copy, so the drawing stays valid
    // after this function returns.
    s.part({"bg_day", SCENE_W, SCENE_H, SCENE_W / 2.0, SCENE_H / 2.0,
            [day](cairo_t* cr) { drawBackdrop(cr, pictures::daySky(), day, true); }});
    s.part({"bg_dusk", SCENE_W, SCENE_H, SCENE_W / 2.0, SCENE_H / 2.0,
            [dusk](cairo_t* cr) { drawBackdrop(cr, pictures::duskSky(), dusk, true); }});
    s.part({"bg_magic", SCENE_W, SCENE_H, SCENE_W / 2.0, SCENE_H / 2.0, [](cairo_t* cr) {
                pictures::SkyPalette magic{Rgb::hex(0x1B1464), Rgb::hex(0x5F3DC4), Rgb::hex(0xDA77F2),
                                           pictures::SkyPalette::Light::MOON, true};
                drawBackdrop(cr, magic, pictures::nightScene(), false);
            }});
    s.part({"princess", 130, 240, 65, 236, [](cairo_t* cr) { drawPrincessFigure(cr, 65, 236, 1.3, false); }});
    // This picture is 20 taller than the calm one and its feet are 20 lower in it. Both are
    // anchored at the feet, so swapping them leaves her standing on the same spot.
    s.part({"princess_alarm", 130, 260, 65, 256, [](cairo_t* cr) { drawPrincessFigure(cr, 65, 256, 1.3, true); }});
    // The thin and the fat orc hang from balloon 2, the one whose sign is drawn, and the warlock
    // from balloon 5. That is why only a thin and a fat orc fall in movement 5; changing an index
    // here breaks that link.
    s.part({"orc_thin", 140, 300, 70, 296, [](cairo_t* cr) { drawHangingOrc(cr, OrcKind::THIN, 2, OrcFace::NORMAL); }});
    s.part({"orc_warlock", 140, 300, 70, 296,
            [](cairo_t* cr) { drawHangingOrc(cr, OrcKind::WARLOCK, 5, OrcFace::NORMAL); }});
    s.part({"orc_fat", 140, 300, 70, 296, [](cairo_t* cr) { drawHangingOrc(cr, OrcKind::FAT, 2, OrcFace::NORMAL); }});
    s.part({"orc_falling", 140, 220, 70, 110, [](cairo_t* cr) { drawFallingOrc(cr, OrcKind::THIN); }});
    // Drawn directly, because drawFallingOrc() centres the figure at 70 while this wider picture
    // has its middle at 80.
    s.part({"fat_falling", 160, 220, 80, 110, [](cairo_t* cr) { drawOrcFigure(cr, OrcKind::FAT, 80, 200, 1.0, OrcFace::SHOCKED, -2.0); }});
    s.part({"mark", 100, 100, 50, 50, drawSpeechMark});
    // The anchor is the point the hand is drawn from, so the keys of the "hand" bone steer that
    // point and not the picture's centre.
    s.part({"hand", 220, 220, 20, 20, [](cairo_t* cr) { pictures::drawPointingHand(cr, 20, 20, 2.0); }});
    s.part({"sign", 220, 220, 110, 110, drawBigSymbolTrail});
    s.part({"burst", 120, 120, 60, 60, drawBurst});
    // Anchored at the bottom, so the pulse from scale 2.0 to 2.2 in movement 3 grows the balloon
    // upwards while its lower end stays put.
    s.part({"balloon", 80, 104, 40, 104, [](cairo_t* cr) { pictures::drawBalloon(cr, 2, 40, 104, 1.0); }});
    s.part({"title", 620, 110, 310, 55, [](cairo_t* cr) { drawTitleWord(cr, 310, 55, 64); }});
    // The limit of 620 leaves 10 pixels free on each side of the 640 wide picture. A longer
    // translation stops the generator instead of being cut off at the edges.
    const std::string line1 = language.wordsWithin("picture.intro_line1", 34, captionStyle(), 620);
    const std::string line2 = language.wordsWithin("picture.intro_line2", 34, captionStyle(), 620);
    // The part names "line1" and "line2" end up in the picture names that makeShowpieces() keeps,
    // so a renamed part needs its new name there too.
    s.part({"line1", 640, 60, 320, 30, [line1](cairo_t* cr) { drawCaption(cr, line1, 640); }});
    s.part({"line2", 640, 60, 320, 30, [line2](cairo_t* cr) { drawCaption(cr, line2, 640); }});

    // Every bone starts hidden; each movement shows its own.
    auto hidden = [&](const std::string& bone, const std::string& part, double x, double y, int z, double scale = 1) {
        // Every bone hangs directly from the root, so x and y are scene coordinates and moving one
        // bone never drags another along.
        s.bone(bone, "root", x, y, z).alpha(0).scale(scale, scale).with(skel::show(part));
    };
    s.bone("root");
    hidden("bg_day", "bg_day", 0, 0, 0, 2);
    hidden("bg_dusk", "bg_dusk", 0, 0, 0, 2);
    hidden("bg_magic", "bg_magic", 0, 0, 0, 2);
    hidden("princess", "princess", -150, -470, 2);
    hidden("princess_alarm", "princess_alarm", -150, -470, 2);
    // The orcs' feet start above the upper bound of 640, so they are out of sight before they
    // drift in. Each orc's last height in movement 1 (120, 260 and 40) is its first in movement 2,
    // which hides the cut between the two.
    hidden("orc1", "orc_thin", -200, 700, 3);
    hidden("orc2", "orc_warlock", 40, 760, 3, 1.1);
    hidden("orc3", "orc_fat", 220, 720, 3, 1.1);
    hidden("mark", "mark", -60, -200, 4);
    // The highest z of all, so the hand stays in front of the sign it is drawing.
    hidden("hand", "hand", 120, -300, 6);
    hidden("sign", "sign", 0, 120, 5, 1.6);
    hidden("balloon", "balloon", 0, 40, 4, 2.0);
    hidden("fall1", "orc_falling", -150, 300, 3);
    hidden("fall2", "fat_falling", 170, 380, 3, 1.1);
    // Each burst shares its x with a falling orc and sits 220 above that orc's start, where its
    // balloon would be: 520 over 300 here, 600 over 380 for the second.
    hidden("burst1", "burst", -150, 520, 5);
    hidden("burst2", "burst", 170, 600, 5);
    hidden("title", "title", 0, 250, 5);
    hidden("line1", "line1", 0, -20, 5);
    hidden("line2", "line2", 0, -90, 5);

    // Makes a key that shows the bone, by default from frame 0. A movement has to use it, or set
    // alpha itself, for each bone it wants seen, because the bones are declared with alpha 0.
    auto on = [](int at = 0) { return Key(at).alpha(255); };

    // 0: a quiet day at the castle; the princess strolls in the garden
    s.movement("chengbao", 120, false)
        .track("bg_day", {on()})
        .track("princess", {on().px(-240), Key(120).px(-120)});
    // 1: orcs drift down from the sky on their balloons
    s.movement("shourenlai", 110, false)
        .track("bg_day", {on()})
        .track("princess", {on().px(-120)})
        .track("orc1", {on().py(760), Key(110).py(120)})
        .track("orc2", {on().py(840), Key(110).py(260).rot(0)})
        .track("orc3", {on().py(800), Key(110).py(40)});
    // 2: the princess sees them and cries out
    s.movement("jingxia", 100, false)
        .track("bg_dusk", {on()})
        .track("princess_alarm", {on().pos(-120, -470), Key(50).py(-460), Key(56).py(-470)})
        .track("mark", {on(0).scale(0.2), Key(10).scale(1.2), Key(16).scale(1)})
        .track("orc1", {on().py(120), Key(100).py(20)})
        .track("orc2", {on().py(260), Key(100).py(160)})
        .track("orc3", {on().py(40), Key(100).py(-60)});
    // 3: a magic hand appears in the sky
    s.movement("mofashou", 90, false)
        .track("bg_magic", {on()})
        .track("hand", {Key(0).alpha(0).pos(300, -500), Key(40).alpha(255).pos(60, -160), Key(90).pos(40, -140)})
        .track("balloon", {on().scale(2.0), Key(45).scale(2.2), Key(90).scale(2.0)});
    // 4: it draws the sign shown on the balloon
    s.movement("huafuhao", 100, false)
        .track("bg_magic", {on()})
        .track("balloon", {on().scale(2.0)})
        .track("sign", {Key(0).alpha(0).scale(0.2), Key(30).alpha(255).scale(1.6), Key(80).scale(1.7), Key(100).alpha(0)})
        .track("hand", {on().pos(-180, 240), Key(30).pos(0, 40), Key(60).pos(180, 240), Key(100).pos(220, 200)});
    // 5: the balloons burst and the orcs fall
    s.movement("baozha", 90, false)
        .track("bg_day", {on()})
        .track("burst1", {on().scale(0.2), Key(10).scale(1.6), Key(24).alpha(0).scale(2)})
        .track("burst2", {Key(0).alpha(0).scale(0.2), on(4), Key(14).scale(1.6), Key(28).alpha(0).scale(2)})
        .track("fall1", {Key(0).alpha(0), on(6).py(300).rot(0), Key(90).py(-560).rot(-40)})
        .track("fall2", {Key(0).alpha(0), on(8).py(380).rot(0), Key(90).py(-500).rot(30)})
        .track("princess", {on().px(-120)});
    // 6: the title card
    s.movement("biaoti", 150, false)
        .track("bg_day", {on()})
        .track("princess", {on().pos(0, -470)})
        .track("title", {Key(0).alpha(0).scale(0.3), Key(24).alpha(255).scale(1.1), Key(32).scale(1)})
        .track("line1", {Key(0).alpha(0), Key(40).alpha(0), Key(56).alpha(255)})
        .track("line2", {Key(0).alpha(0), Key(60).alpha(0), Key(76).alpha(255)});
    return s;
}

}  // namespace

// The emblem holds no catalogue text, so it is written once, to the main pack.
void makeShowpieces(const art::Pack& pack) {
    skel::write(logo(), pack);
    for (const art::Language& language : art::languages(pack)) {
        skel::write(cutscene(language), language.pack);
        // Has to follow the write, as it prunes the folder just filled. English keeps the whole
        // cut-scene; another language keeps only its two caption pictures.
        art::keepOnlyWorded(language, "armature/shourenCG", {"shourenCG_line1.png", "shourenCG_line2.png"});
    }
}

}  // namespace animations
