// The princess ("gongzhu", and "gongzhuku" crying), the frog an orc turns into ("qingwadong"), the
// magic bottle ("mofayaoshui") and the fire spirit ("huojingling").

#include <cmath>
#include <string>

#include "animations/AnimationSet.h"
#include "animations/PrincessParts.h"
#include "art/Draw.h"
#include "art/Palette.h"
#include "skeleton/Skeleton.h"

namespace animations {

namespace {

using art::Rgb;
using skel::Key;

// Builds both princesses from one set of parts and bones; crying selects the face, the pose of the
// front arm and which movements exist. The bounds start at y 0, so the figure stands on the
// origin.
skel::Skeleton princess(const std::string& name, bool crying) {
    skel::Skeleton s;
    s.name = name;
    s.bounds[0] = -45;
    s.bounds[1] = 0;
    s.bounds[2] = 90;
    s.bounds[3] = 172;
    s.part({"skirt", 90, 78, 45, 4, drawSkirt});
    s.part({"bodice", 44, 40, 22, 38, drawBodice});
    s.part({"arm", 15, 46, 7.5, 4, drawPrincessArm});
    s.part({"head", 64, 76, 30, 70, [crying](cairo_t* cr) { drawPrincessHead(cr, crying); }});
    s.bone("root");
    s.bone("armR", "root", 14, 96, 0).rot(-20).with(skel::show("arm"));
    // Pivots sit at the joints. The skirt's is 4 below the top of a picture 78 high, so from its
    // bone at 72 it hangs down to 72 - 74 = -2, about ground level.
    s.bone("skirt", "root", 0, 72, 1).with(skel::show("skirt"));
    s.bone("body", "root", 0, 70, 2).with(skel::show("bodice"));
    s.bone("head", "body", 0, 34, 3).with(skel::show("head"));
    // This arm is drawn in front (last number 4), while armR, at 0, passes behind the skirt. The
    // 150 raises the hand towards the face; the crying movement has no track for this arm, so it
    // keeps the pose set here.
    s.bone("armL", "body", -15, 28, 4).rot(crying ? 150 : 25).with(skel::show("arm"));
    if (!crying) {
        // 0: waiting in the garden, worried, looking up at the sky
        s.movement("daiji", 90, true)
            .track("head", {Key(0).rot(-4), Key(45).rot(3), Key(90).rot(-4)})
            .track("armL", {Key(0).rot(25), Key(45).rot(35), Key(90).rot(25)})
            .track("armR", {Key(0).rot(-20), Key(45).rot(-28), Key(90).rot(-20)})
            .track("skirt", {Key(0).scale(1, 1), Key(45).scale(1.03, 0.99), Key(90).scale(1, 1)});
        // 1: walking along the castle garden
        s.movement("zoulu", 40, true)
            .track("root", {Key(0).py(0), Key(10).py(4), Key(20).py(0), Key(30).py(4), Key(40).py(0)})
            .track("skirt", {Key(0).rot(-3), Key(20).rot(3), Key(40).rot(-3)})
            .track("armL", {Key(0).rot(40), Key(20).rot(-10), Key(40).rot(40)})
            .track("armR", {Key(0).rot(10), Key(20).rot(-40), Key(40).rot(10)})
            .track("head", {Key(0).rot(-2), Key(20).rot(2), Key(40).rot(-2)});
    } else {
        s.part({"tear", 12, 16, 6, 2, drawTear});
        // The tears hang on the head and swing with it. They are transparent until the movement
        // raises their alpha: the left one fades out by frame 30, the right one appears at 10 and
        // fades by 40, so they fall staggered.
        s.bone("tearL", "head", -13, 36, 5).alpha(0).with(skel::show("tear"));
        s.bone("tearR", "head", 3, 36, 5).alpha(0).with(skel::show("tear"));
        // Mirrors the raised left arm: x 15 for -15 and -150 degrees for 150. It is a separate
        // bone because armR hangs on the root and lies behind the skirt.
        s.bone("armR2", "body", 15, 28, 4).rot(-150).with(skel::show("arm"));
        s.movement("ku", 40, true)
            .track("head", {Key(0).rot(-5), Key(10).rot(5), Key(20).rot(-5), Key(30).rot(5), Key(40).rot(-5)})
            .track("tearL", {Key(0).pos(-13, 36).alpha(255), Key(30).pos(-20, 6).alpha(0), Key(40).alpha(0)})
            .track("tearR", {Key(0).alpha(0), Key(10).pos(3, 36).alpha(255), Key(40).pos(10, 6).alpha(0)})
            .track("root", {Key(0).py(0), Key(20).py(2), Key(40).py(0)});
        // armR2 stands in for this arm, so the first one is hidden; otherwise she would show
        // three. The crying movement has no armR track that could bring it back. The lookup relies
        // on the bone added above under exactly this name.
        s.findBone("armR")->opacity = 0;
    }
    return s;
}

// --- the frog -------------------------------------------------------------------------------------------

const Rgb FROG = Rgb::hex(0x69DB7C), FROG_SHADE = Rgb::hex(0x2B8A3E), FROG_BELLY = Rgb::hex(0xD8F5A2);

// Paints from back to front, since each shape covers what lies below it: body, belly, eyes, grin,
// tusks.
void drawFrogBody(cairo_t* cr) {
    cairo_new_path(cr);
    art::ellipse(cr, 35, 30, 30, 22);
    art::fillRadial(cr, 28, 20, 36, FROG.lighter(0.2), FROG_SHADE);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    art::ellipse(cr, 35, 38, 18, 12);
    art::fillAndOutline(cr, FROG_BELLY, art::INK, 1.5);
    cairo_new_path(cr);
    // Each eye is a lid, a white and a pupil stacked at the same x, with the path emptied in
    // between so that no shape is painted again in the next colour. The pupil sits at y 8, above
    // the centre at 10, which makes the frog look up.
    for (double ex : {20.0, 50.0}) {  // bulging eyes on top
        art::ellipse(cr, ex, 10, 10, 10);
        art::fillAndOutline(cr, FROG, art::INK, 2.2);
        cairo_new_path(cr);
        art::ellipse(cr, ex, 10, 6.5, 6.5);
        art::fillAndOutline(cr, art::WHITE, art::INK, 1.2);
        cairo_new_path(cr);
        art::ellipse(cr, ex, 8, 3, 3.8);
        art::setColor(cr, art::INK);
        cairo_fill(cr);
    }
    // With y pointing down, cairo's angles run clockwise on screen, so 0.15 to 0.85 pi is the
    // lower part of the circle: a smile. The last fill has emptied the path; otherwise a line
    // would join the pupil to the arc.
    cairo_arc(cr, 35, 24, 13, 0.15 * M_PI, 0.85 * M_PI);  // grin
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double sx : {14.0, 56.0}) {  // the orc it was: two little tusks
        art::polygon(cr, {{sx < 35 ? 28.0 : 40.0, 31}, {sx < 35 ? 30.0 : 42.0, 25}, {sx < 35 ? 32.0 : 44.0, 31}});
        art::fillAndOutline(cr, art::WHITE, art::INK, 1.0);
        cairo_new_path(cr);
    }
}

// One picture serves both legs: frog() mirrors the right one with a scale of -1, and its tracks
// turn the two by opposite angles to match.
void drawFrogLeg(cairo_t* cr) {
    cairo_new_path(cr);
    art::ellipse(cr, 12, 12, 11, 9);
    art::fillAndOutline(cr, FROG_SHADE.lighter(0.2), art::INK, 2);
    cairo_new_path(cr);
    art::polygon(cr, {{4, 18}, {22, 18}, {26, 24}, {0, 24}});
    art::fillAndOutline(cr, FROG, art::INK, 1.8);
}

void drawFrogArm(cairo_t* cr) {
    cairo_new_path(cr);
    art::roundedRect(cr, 3, 6, 8, 44, 4);
    art::fillAndOutline(cr, FROG, art::INK, 1.8);
    cairo_new_path(cr);
    art::ellipse(cr, 7, 6, 6, 5);
    art::fillAndOutline(cr, FROG.lighter(0.1), art::INK, 1.8);
}

skel::Skeleton frog() {
    skel::Skeleton s;
    s.name = "qingwadong";
    // Centred on its feet; the game ties its balloons at (0, height - 30) = its raised hand.
    s.bounds[0] = -50;
    s.bounds[1] = -50;
    s.bounds[2] = 100;
    s.bounds[3] = 100;
    s.part({"body", 70, 54, 35, 50, drawFrogBody});
    s.part({"leg", 26, 26, 12, 12, drawFrogLeg});
    s.part({"arm", 14, 52, 7, 48, drawFrogArm});
    s.bone("root");
    s.bone("legL", "root", -22, 8, 1).with(skel::show("leg"));
    s.bone("legR", "root", 22, 8, 1).scale(-1, 1).with(skel::show("leg"));
    s.bone("body", "root", 0, 2, 2).with(skel::show("body"));
    // The arm's pivot is at its lower end, so it stands up from the shoulder at 2 + 22 = 24. The
    // hand is 42 above the pivot, about 41 after the tilt, so its centre is near 65 and its top
    // near 70, where the balloons are tied.
    s.bone("arm", "body", 8, 22, 3).rot(-14).with(skel::show("arm"));
    s.movement("dong", 40, true)
        .track("body", {Key(0).py(2).scale(1, 1), Key(20).py(6).scale(1.04, 0.96), Key(40).py(2).scale(1, 1)})
        .track("legL", {Key(0).rot(0), Key(20).rot(25), Key(40).rot(0)})
        .track("legR", {Key(0).rot(0), Key(20).rot(-25), Key(40).rot(0)})
        .track("arm", {Key(0).rot(-14), Key(20).rot(-10), Key(40).rot(-14)});
    s.movement("tiao", 20, false)
        .track("root", {Key(0).py(0), Key(10).py(20), Key(20).py(0)})
        .track("legL", {Key(0).rot(0), Key(10).rot(50), Key(20).rot(0)})
        .track("legR", {Key(0).rot(0), Key(10).rot(-50), Key(20).rot(0)});
    return s;
}

// --- the magic bottle -------------------------------------------------------------------------------------

void drawBottle(cairo_t* cr) {
    const Rgb glass = Rgb::hex(0xE7F5FF), potion = Rgb::hex(0xB45FE8);
    cairo_new_path(cr);
    art::roundedRect(cr, 27, 2, 16, 22, 4);  // neck
    art::fillAndOutline(cr, glass, art::INK, 2.2);
    cairo_new_path(cr);
    art::ellipse(cr, 35, 52, 30, 28);
    art::fillAndOutline(cr, glass, art::INK, 2.5);
    cairo_new_path(cr);
    cairo_save(cr);
    art::ellipse(cr, 35, 52, 27, 25);
    // The clip keeps the potion inside an ellipse 3 smaller than the glass, so the rectangle shows
    // only from its top at 42 down to the ellipse's bottom at 77. The restore below lifts the
    // clip; without it the cork would be cut away.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 42, 70, 40);
    art::fillVertical(cr, potion.lighter(0.3), potion.darker(0.3), 42, 80);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 44);
    cairo_curve_to(cr, 20, 38, 50, 50, 66, 42);
    art::setColor(cr, potion.lighter(0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    art::roundedRect(cr, 25, 0, 20, 8, 3);  // cork
    art::fillAndOutline(cr, art::WOOD, art::INK, 2);
    cairo_new_path(cr);
    art::shine(cr, 22, 40, 7, 12, 20, 0.6);
    art::star(cr, 42, 62, 7, 3, 4);
    art::setColor(cr, art::WHITE, 0.9);
    cairo_fill(cr);
}

void drawShard(cairo_t* cr) {
    cairo_new_path(cr);
    art::polygon(cr, {{2, 14}, {8, 0}, {16, 10}});
    art::fillAndOutline(cr, Rgb::hex(0xD0BFFF), art::INK, 1.5);
}

skel::Skeleton bottle() {
    skel::Skeleton s;
    s.name = "mofayaoshui";
    // Centred on its bottom. The game records a scale of 0.8 and ties the string at
    // (height x 0.8 - 90) = 80, the cork.
    s.bounds[0] = -45;
    // 212.5 x 0.8 is 170, and 170 - 90 gives the 80. This start is minus half the height, so a
    // change to the height must change both numbers, and it moves the string.
    s.bounds[1] = -106.25;
    s.bounds[2] = 90;
    s.bounds[3] = 212.5;
    s.part({"bottle", 70, 82, 35, 82, drawBottle});
    s.part({"glow", 100, 100, 50, 50, [](cairo_t* cr) { art::glow(cr, 50, 50, 50, Rgb::hex(0xE599F7), 0.8); }});
    s.part({"bubble", 10, 10, 5, 5, [](cairo_t* cr) {
                art::ellipse(cr, 5, 5, 4, 4);
                art::fillAndOutline(cr, Rgb::hex(0xF3D9FA), Rgb::hex(0x862E9C), 1.2);
            }});
    s.part({"shard", 18, 16, 9, 8, drawShard});
    s.bone("root");
    s.bone("glow", "root", 0, 30, 0).with(skel::show("glow"));
    s.bone("bottle", "root", 0, 0, 1).with(skel::show("bottle"));
    s.bone("bubble1", "bottle", -8, 20, 2).with(skel::show("bubble"));
    s.bone("bubble2", "bottle", 9, 14, 2).with(skel::show("bubble"));
    // The shards wait unseen in the middle of the bottle. Only the "sui" movement has tracks for
    // them, so they stay hidden while it floats.
    for (int i = 0; i < 5; ++i) s.bone("shard" + std::to_string(i), "root", 0, 28, 3).alpha(0).with(skel::show("shard"));
    s.movement("piao", 60, true)
        .track("glow", {Key(0).alpha(120).scale(0.9), Key(30).alpha(230).scale(1.1), Key(60).alpha(120).scale(0.9)})
        .track("bottle", {Key(0).rot(-4), Key(30).rot(4), Key(60).rot(-4)})
        .track("bubble1", {Key(0).pos(-8, 14).alpha(255), Key(40).pos(-6, 34).alpha(0), Key(60).pos(-8, 14).alpha(0)})
        .track("bubble2", {Key(0).alpha(0).pos(9, 12), Key(20).alpha(255), Key(60).pos(7, 32).alpha(0)});
    auto& burst = s.movement("sui", 24, false);
    // The bottle swells to 1.15 at frame 4, just when the shards reach full alpha, and is gone at
    // 6, so the pieces take over without a gap.
    burst.track("bottle", {Key(0).alpha(255).scale(1), Key(4).scale(1.15), Key(6).alpha(0)});
    burst.track("glow", {Key(0).alpha(255).scale(1), Key(24).alpha(0).scale(2.2)});
    for (int i = 0; i < 5; ++i) {
        const double a = (i * 72 + 20) * M_PI / 180;
        burst.track("shard" + std::to_string(i), {Key(0).alpha(0).pos(0, 28).rot(0), Key(4).alpha(255),
                                                  Key(24).alpha(0).pos(60 * std::cos(a), 28 + 60 * std::sin(a)).rot(i * 90)});
    }
    return s;
}

// --- the fire spirit ------------------------------------------------------------------------------------------

void drawFlame(cairo_t* cr, double w, double h, const Rgb& outer, const Rgb& inner) {
    // The outline is given in fractions of w and h, so one shape serves both the 60 x 70 flame and
    // the 30 x 34 core. It starts and ends at the tip (w / 2, 2), and the two sides use different
    // control points, so the flame is not symmetrical.
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2, 2);
    cairo_curve_to(cr, w * 0.62, h * 0.3, w * 0.98, h * 0.45, w * 0.92, h * 0.72);
    cairo_curve_to(cr, w * 0.86, h * 0.96, w * 0.14, h * 0.96, w * 0.08, h * 0.72);
    cairo_curve_to(cr, w * 0.02, h * 0.45, w * 0.3, h * 0.42, w * 0.5, 2);
    cairo_close_path(cr);
    art::fillVertical(cr, inner, outer, 0, h);
    art::setColor(cr, outer.darker(0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

skel::Skeleton fireSpirit() {
    skel::Skeleton s;
    s.name = "huojingling";
    s.atlas = true;
    s.bounds[0] = -32;
    s.bounds[1] = -36;
    s.bounds[2] = 64;
    s.bounds[3] = 72;
    s.part({"flame", 60, 70, 30, 60, [](cairo_t* cr) { drawFlame(cr, 60, 70, Rgb::hex(0xF76707), Rgb::hex(0xFFE066)); }});
    s.part({"core", 30, 34, 15, 30, [](cairo_t* cr) { drawFlame(cr, 30, 34, Rgb::hex(0xFFD43B), Rgb::hex(0xFFF9DB)); }});
    s.part({"face", 30, 16, 15, 8, [](cairo_t* cr) {
                for (double ex : {8.0, 22.0}) {
                    art::ellipse(cr, ex, 6, 3.5, 4.5);
                    art::setColor(cr, art::INK);
                    cairo_fill(cr);
                    art::ellipse(cr, ex - 1, 4.5, 1.2, 1.4);
                    art::setColor(cr, art::WHITE);
                    cairo_fill(cr);
                }
                cairo_arc(cr, 15, 9, 4, 0.2 * M_PI, 0.8 * M_PI);
                art::setColor(cr, art::INK);
                cairo_set_line_width(cr, 1.6);
                cairo_stroke(cr);
            }});
    s.part({"ember", 10, 10, 5, 5, [](cairo_t* cr) { art::glow(cr, 5, 5, 5, Rgb::hex(0xFFA94D), 1.0); }});
    s.bone("root");
    // The pivot is near the base of the flame, so stretching it to 1.08 lifts the tip from -30 +
    // 58 = 28 to about 33, still under the upper bound of 36. The core and the face are its
    // children and flicker with it.
    s.bone("flame", "root", 0, -30, 1).with(skel::show("flame"));
    s.bone("core", "flame", 0, 2, 2).with(skel::show("core"));
    s.bone("face", "flame", 0, 22, 3).with(skel::show("face"));
    s.bone("ember", "root", 8, 20, 4).with(skel::show("ember"));
    // The face is squeezed to a tenth of its height at frame 26, between full-size keys at 24 and
    // 28, which reads as a blink.
    s.movement("piao", 30, true)
        .track("flame", {Key(0).scale(1, 1).rot(-3), Key(15).scale(0.94, 1.08).rot(3), Key(30).scale(1, 1).rot(-3)})
        .track("core", {Key(0).scale(1, 1), Key(8).scale(1.1, 0.92), Key(15).scale(0.92, 1.1), Key(30).scale(1, 1)})
        .track("face", {Key(0).scale(1, 1), Key(24).scale(1, 1), Key(26).scale(1, 0.1), Key(28).scale(1, 1)})
        .track("ember", {Key(0).pos(8, 20).alpha(255), Key(30).pos(-6, 44).alpha(0)});
    return s;
}

}  // namespace

void makeCritters(const art::Pack& pack) {
    skel::write(princess("gongzhu", false), pack);
    skel::write(princess("gongzhuku", true), pack);
    skel::write(frog(), pack);
    skel::write(bottle(), pack);
    skel::write(fireSpirit(), pack);
}

}  // namespace animations
