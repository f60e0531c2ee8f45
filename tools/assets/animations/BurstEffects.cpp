// One-shot effects of bursting and scoring: the smoke puff ("yanwu"), a balloon bursting
// ("qiqiubaozha") or going limp on its string ("qiqiubie"), the sparkle burst on a drawn airship
// window ("baozhatexiao"), the combo banner ("combo"), a mushroom cloud ("moguyun") and the little
// coin that flies from a fallen orc ("jinbizhua_xiao").

#include <cmath>
#include <string>

#include "animations/AnimationSet.h"
#include "art/Draw.h"
#include "art/Palette.h"
#include "art/StrokeFont.h"
#include "art/Wording.h"
#include "art/UiKit.h"
#include "skeleton/Skeleton.h"

namespace animations {

namespace {

using art::Rgb;
using skel::Key;

// Fills the bounds as left, bottom, width and height of a square centred on the skeleton's origin:
// a half of 60 gives -60, -60, 120, 120.
void setBounds(skel::Skeleton& s, double half) {
    s.bounds[0] = -half;
    s.bounds[1] = -half;
    s.bounds[2] = 2 * half;
    s.bounds[3] = 2 * half;
}

// Builds a cloud from six circles around a larger middle one, all in a single path. The outermost
// edge lies 2.1 r, or 0.462 of the size, from the centre: about 37 pixels for size 80, which
// leaves room in the 40 pixel half for the 2 pixels of outline outside it.
void drawPuff(cairo_t* cr, double size, const Rgb& color) {
    const double c = size / 2, r = size * 0.22;
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        art::ellipse(cr, c + r * 1.1 * std::cos(a), c + r * 1.1 * std::sin(a), r, r);
    }
    // The six outer circles have their centres 1.1 r out and a radius of r, so they stop 0.1 r
    // short of the middle; this one closes that hole.
    art::ellipse(cr, c, c, r * 1.4, r * 1.4);
    // The outline goes first and the fill over it. The fill hides the inner half of the stroke and
    // the arcs where circles overlap, so only the cloud's outer contour stays visible. The other
    // order would show all seven circles.
    art::setColor(cr, color.darker(0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    art::setColor(cr, color);
    cairo_fill(cr);
    art::shine(cr, c - r * 0.6, c - r * 0.7, r * 0.6, r * 0.35, -20, 0.6);
}

// One large puff swells and fades in the middle while four small ones drift out of it along the
// diagonals.
skel::Skeleton smoke() {
    skel::Skeleton s;
    s.name = "yanwu";
    setBounds(s, 60);
    s.part({"puff", 80, 80, 40, 40, [](cairo_t* cr) { drawPuff(cr, 80, Rgb::hex(0xF1F3F5)); }});
    s.part({"small", 40, 40, 20, 20, [](cairo_t* cr) { drawPuff(cr, 40, Rgb::hex(0xDEE2E6)); }});
    s.bone("root");
    s.bone("puff", "root", 0, 0, 1).with(skel::show("puff"));
    auto& m = s.movement("yanwu", 24, false);
    m.track("puff", {Key(0).scale(0.3).alpha(255), Key(10).scale(1.0), Key(24).scale(1.3).alpha(0)});
    for (int i = 0; i < 4; ++i) {
        const std::string bone = "bit" + std::to_string(i);
        s.bone(bone, "root", 0, 0, 2).alpha(0).with(skel::show("small"));
        // The angles are 45, 135, 225 and 315 degrees. At 45 degrees the bit ends at about (34,
        // 34), 48 from the centre, and is fully transparent on the movement's last frame.
        const double a = (45 + i * 90) * M_PI / 180;
        m.track(bone, {Key(0).pos(0, 0).alpha(0).scale(0.4), Key(4).alpha(255),
                       Key(24).pos(48 * std::cos(a), 48 * std::sin(a)).alpha(0).scale(1.0)});
    }
    return s;
}

// Three layers of the burst end one after another: the flash is gone by frame 12, the ring by 16
// and the shreds by 20, the movement's last frame.
skel::Skeleton balloonBurst() {
    skel::Skeleton s;
    s.name = "qiqiubaozha";
    s.atlas = true;
    setBounds(s, 80);
    s.part({"flash", 130, 130, 65, 65, [](cairo_t* cr) {
                art::star(cr, 65, 65, 62, 26, 10);
                art::fillAndOutline(cr, Rgb::hex(0xFFF9DB), Rgb::hex(0xFAB005), 3);
            }});
    s.part({"shred", 26, 18, 13, 9, [](cairo_t* cr) {
                cairo_move_to(cr, 2, 12);
                cairo_curve_to(cr, 8, 2, 16, 16, 24, 6);
                cairo_line_to(cr, 22, 14);
                cairo_curve_to(cr, 14, 20, 8, 10, 2, 12);
                art::fillAndOutline(cr, Rgb::hex(0xFFFFFF), art::INK, 1.5);
            }});
    s.part({"ring", 120, 120, 60, 60, [](cairo_t* cr) {
                art::ellipse(cr, 60, 60, 54, 54);
                art::setColor(cr, art::WHITE);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
            }});
    s.bone("root");
    s.bone("ring", "root", 0, 0, 0).with(skel::show("ring"));
    s.bone("flash", "root", 0, 0, 1).with(skel::show("flash"));
    auto& m = s.movement("baozha", 20, false);
    m.track("flash", {Key(0).scale(0.3).alpha(255).rot(0), Key(5).scale(1.0), Key(12).alpha(0).scale(1.1).rot(20)});
    m.track("ring", {Key(0).scale(0.2).alpha(255), Key(16).scale(1.25).alpha(0)});
    for (int i = 0; i < 6; ++i) {
        const std::string bone = "shred" + std::to_string(i);
        s.bone(bone, "root", 0, 0, 2).with(skel::show("shred"));
        // The 15 degree offset keeps the six shreds off the axes, and the 20 taken from the height
        // makes them sink as they fly, since y points up. Shred 0 ends at about (67.6, -1.9)
        // instead of (67.6, 18.1). Starting each one 40 degrees further round keeps copies of the
        // same picture from looking alike.
        const double a = (i * 60 + 15) * M_PI / 180;
        m.track(bone, {Key(0).pos(0, 0).rot(i * 40).alpha(255), Key(20).pos(70 * std::cos(a), 70 * std::sin(a) - 20)
                                                              .rot(i * 40 + 180).alpha(0)});
    }
    return s;
}

skel::Skeleton limpBalloon() {
    skel::Skeleton s;
    s.name = "qiqiubie";
    setBounds(s, 50);
    // The pivot (22, 38) is the low point where both sides of the outline meet, so the balloon
    // swings and shrinks about its tied end and not about its middle.
    s.part({"rubber", 44, 40, 22, 38, [](cairo_t* cr) {
                cairo_move_to(cr, 22, 38);
                cairo_curve_to(cr, 6, 30, 2, 14, 10, 6);
                cairo_curve_to(cr, 18, 12, 24, 2, 32, 6);
                cairo_curve_to(cr, 42, 12, 36, 30, 22, 38);
                art::fillAndOutline(cr, Rgb::hex(0xE9ECEF), art::INK, 2);
                // Starts from an empty path so that the knot's colour and thinner outline apply to
                // the small triangle alone.
                cairo_new_path(cr);
                art::polygon(cr, {{22, 38}, {18, 30}, {26, 30}});
                art::fillAndOutline(cr, Rgb::hex(0xCED4DA), art::INK, 1.5);
            }});
    s.part({"whoosh", 60, 30, 30, 15, [](cairo_t* cr) {
                for (double y : {6.0, 15.0, 24.0}) {
                    // Each move starts a separate subpath, so the single stroke after the loop
                    // draws three wavy lines with nothing joining them.
                    cairo_move_to(cr, 8, y);
                    cairo_curve_to(cr, 22, y - 4, 38, y + 4, 52, y);
                }
                art::setColor(cr, art::WHITE, 0.9);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }});
    s.bone("root");
    s.bone("rubber", "root", 0, 0, 1).with(skel::show("rubber"));
    // Key heights are positions under the parent bone, not offsets from this one, so the track
    // begins at the same 30 before it rises to 50.
    s.bone("whoosh", "root", 0, 30, 2).with(skel::show("whoosh"));
    // The swing dies down from key to key, -10, 12, -8, 6 and 0 degrees, while the balloon shrinks
    // to 0.7 and fades out.
    s.movement("bie", 30, false)
        .track("rubber", {Key(0).scale(1.3).rot(-10).alpha(255), Key(6).scale(1.0).rot(12), Key(14).rot(-8), Key(22).rot(6),
                          Key(30).scale(0.7).rot(0).alpha(0)})
        .track("whoosh", {Key(0).alpha(255).scale(0.5).py(30), Key(16).alpha(0).scale(1.4).py(50)});
    return s;
}

skel::Skeleton sparkleBurst() {
    skel::Skeleton s;
    s.name = "baozhatexiao";
    setBounds(s, 100);
    s.part({"star", 40, 40, 20, 20, [](cairo_t* cr) {
                art::star(cr, 20, 20, 18, 7, 5);
                art::fillAndOutline(cr, Rgb::hex(0xFFE066), Rgb::hex(0xE8590C), 2);
            }});
    s.part({"flash", 120, 120, 60, 60, [](cairo_t* cr) { art::glow(cr, 60, 60, 60, Rgb::hex(0xFFF3BF), 1.0); }});
    s.bone("root");
    s.bone("flash", "root", 0, 0, 0).with(skel::show("flash"));
    auto& m = s.movement("texiao", 30, false);
    m.track("flash", {Key(0).scale(0.2).alpha(255), Key(8).scale(1.2), Key(30).scale(1.5).alpha(0)});
    for (int i = 0; i < 8; ++i) {
        const std::string bone = "star" + std::to_string(i);
        s.bone(bone, "root", 0, 0, 1).with(skel::show("star"));
        // Eight stars leave at steps of 45 degrees. A star of radius 18 at distance 80 reaches 98,
        // just inside the bounds of 100. The final turn of 144 degrees is two fifths of a circle,
        // so a five-pointed star ends in the pose it started from.
        const double a = i * M_PI / 4;
        m.track(bone, {Key(0).pos(0, 0).scale(0.4).rot(0).alpha(255), Key(20).pos(80 * std::cos(a), 80 * std::sin(a)).scale(1.0),
                       Key(30).alpha(0).rot(144)});
    }
    return s;
}

// Used both to choose the combo wording and to draw it. The two must agree, because a thicker
// outline or weight in one of them alone would make the measured width wrong.
art::TextStyle comboStyle() {
    art::TextStyle style;
    style.gradient = true;
    style.fill = Rgb::hex(0xFFF3BF);
    style.fillBottom = Rgb::hex(0xFF922B);
    style.outline = Rgb::hex(0x5C1A00);
    style.outlineWidth = 5;
    style.weight = 0.2;
    return style;
}

skel::Skeleton comboBanner(const art::Language& language) {
    skel::Skeleton s;
    s.name = "combo";
    s.bounds[0] = -130;
    s.bounds[1] = -50;
    s.bounds[2] = 260;
    s.bounds[3] = 100;
    // The limit of 250 leaves 5 pixels on each side of the 260 pixel picture. The size 54 here
    // must match the one passed to drawWordsCentered below.
    const std::string word = language.wordsWithin("picture.combo", 54, comboStyle(), 250);
    // The lambda holds its own copy of the word, since it is stored in the skeleton and may be run
    // after this function has returned.
    s.part({"word", 260, 90, 130, 45, [word](cairo_t* cr) { art::drawWordsCentered(cr, word, 130, 45, 54, comboStyle()); }});
    s.part({"burst", 280, 120, 140, 60, [](cairo_t* cr) {
                cairo_save(cr);
                cairo_translate(cr, 140, 60);
                cairo_scale(cr, 2.2, 1.0);
                art::star(cr, 0, 0, 58, 40, 14);
                art::setColor(cr, Rgb::hex(0xE64980));
                cairo_fill_preserve(cr);
                // The path was built under the 2.2 to 1 stretch, and cairo_restore brings back the
                // matrix but leaves the path alone. Stroking after it gives an even 3 pixel
                // outline; under the stretch the line would be 6.6 pixels thick at the sides.
                cairo_restore(cr);
                art::setColor(cr, art::INK);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }});
    s.bone("root");
    s.bone("burst", "root", 0, 0, 0).with(skel::show("burst"));
    s.bone("word", "root", 0, 0, 1).with(skel::show("word"));
    // Both tracks state full opacity again at frame 56, so the banner stays readable until then
    // and fades only over the last 14 frames.
    s.movement("combo", 70, false)
        .track("word", {Key(0).scale(0.2).alpha(255).py(0), Key(8).scale(1.2), Key(14).scale(1.0), Key(56).alpha(255),
                        Key(70).alpha(0).py(30)})
        .track("burst", {Key(0).scale(0.1).rot(0), Key(10).scale(1.0).rot(8), Key(56).rot(-4).alpha(255),
                         Key(70).alpha(0)});
    return s;
}

// The stem grows from the ground while the cap rides up on it, both arriving at frame 20; the
// cloud then drifts and fades until frame 60.
skel::Skeleton mushroomCloud() {
    skel::Skeleton s;
    s.name = "moguyun";
    setBounds(s, 150);
    s.part({"cap", 220, 130, 110, 65, [](cairo_t* cr) {
                cairo_save(cr);
                cairo_translate(cr, 110, 65);
                cairo_scale(cr, 1.6, 1.0);
                // Moves the centre of the 110 pixel puff, (55, 55), onto the origin of the
                // stretch, so the widened cloud sits exactly on the part's pivot (110, 65).
                cairo_translate(cr, -55, -55);
                drawPuff(cr, 110, Rgb::hex(0xFFA94D));
                cairo_restore(cr);
            }});
    // The pivot is the middle of the bottom edge, so scaling the height from 0.1 to 1 makes the
    // stem grow upwards with its foot fixed at -110. At frame 0 it is 12 tall and ends at -98,
    // next to the cap's starting height of -100.
    s.part({"stem", 60, 120, 30, 120, [](cairo_t* cr) {
                art::polygon(cr, {{20, 0}, {40, 0}, {52, 120}, {8, 120}});
                art::fillVertical(cr, Rgb::hex(0xFFD8A8), Rgb::hex(0xE8590C), 0, 120);
                art::setColor(cr, Rgb::hex(0xA33B00));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }});
    s.part({"base", 200, 70, 100, 35, [](cairo_t* cr) {
                cairo_save(cr);
                // Squashes a 200 pixel puff to the part's height of 70, which puts its centre at
                // the pivot (100, 35).
                cairo_scale(cr, 1.0, 0.35);
                drawPuff(cr, 200, Rgb::hex(0xADB5BD));
                cairo_restore(cr);
            }});
    s.bone("root");
    s.bone("base", "root", 0, -110, 0).with(skel::show("base"));
    s.bone("stem", "root", 0, -110, 1).with(skel::show("stem"));
    s.bone("cap", "root", 0, 30, 2).with(skel::show("cap"));
    s.movement("moguyun", 60, false)
        .track("stem", {Key(0).scale(0.6, 0.1).alpha(255), Key(20).scale(1, 1), Key(60).alpha(0)})
        .track("cap", {Key(0).py(-100).scale(0.2).alpha(255), Key(20).py(30).scale(1.0), Key(40).scale(1.1), Key(60).alpha(0).py(60)})
        .track("base", {Key(0).scale(0.3, 0.5).alpha(255), Key(16).scale(1.2, 1), Key(60).alpha(0).scale(1.5, 1)});
    return s;
}

// The coin seems to spin because only its width changes, between full and a tenth, with a full
// face every 18 frames. The narrowest width is 0.1 and not 0, so an edge remains visible. Both
// tracks end with the values they began with, which lets the movement loop without a jump.
skel::Skeleton flyingCoin() {
    skel::Skeleton s;
    s.name = "jinbizhua_xiao";
    s.atlas = true;
    setBounds(s, 24);
    s.part({"coin", 40, 40, 20, 20, [](cairo_t* cr) { art::drawCoin(cr, 20, 20, 17); }});
    s.part({"twinkle", 20, 20, 10, 10, [](cairo_t* cr) {
                art::star(cr, 10, 10, 9, 2.5, 4);
                art::setColor(cr, art::WHITE);
                cairo_fill(cr);
            }});
    s.bone("root");
    s.bone("coin", "root", 0, 0, 1).with(skel::show("coin"));
    // Hanging from the coin's bone, the twinkle follows its flips. It is brightest at frames 18
    // and 54, when the coin shows its full face.
    s.bone("twinkle", "coin", 8, 8, 2).with(skel::show("twinkle"));
    // Long enough (1.2 s) for the coin's whole flight, which ends by removing it.
    s.movement("zhuan", 72, true)
        .track("coin", {Key(0).scale(1, 1), Key(9).scale(0.1, 1), Key(18).scale(1, 1), Key(27).scale(0.1, 1),
                        Key(36).scale(1, 1), Key(45).scale(0.1, 1), Key(54).scale(1, 1), Key(63).scale(0.1, 1),
                        Key(72).scale(1, 1)})
        .track("twinkle", {Key(0).alpha(0).scale(0.4), Key(18).alpha(255).scale(1.2), Key(36).alpha(0).scale(0.4),
                           Key(54).alpha(255).scale(1.2), Key(72).alpha(0).scale(0.4)});
    return s;
}

}  // namespace

void makeBurstEffects(const art::Pack& pack) {
    skel::write(smoke(), pack);
    skel::write(balloonBurst(), pack);
    skel::write(limpBalloon(), pack);
    skel::write(sparkleBurst(), pack);
    // The banner is the one effect here that contains words, so it is built for each language and
    // written to that language's own pack. The burst behind the word is drawn the same way every
    // time; only combo_word.png depends on the language.
    for (const art::Language& language : art::languages(pack)) {
        skel::write(comboBanner(language), language.pack);
        art::keepOnlyWorded(language, "armature/combo", {"combo_word.png"});
    }
    skel::write(mushroomCloud(), pack);
    skel::write(flyingCoin(), pack);
}

}  // namespace animations
