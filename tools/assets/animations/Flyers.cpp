// What crosses the sky without balloons: the magic ball ("mofaqiu", symbol on "Layer1"), the gold
// helicopter ("zhishengji", symbol on "fuhao" on its money bag), the bomb ("zhdan", symbol on
// "Layer24"), the airship boss ("feiting", windows "窗户底1" to "窗户底4"), its window on its own
// ("feitingchuang") and the red ring that marks the next window to draw ("hongquanzhuan").

#include <cmath>
#include <string>

#include "animations/AnimationSet.h"
#include "art/Draw.h"
#include "art/Palette.h"
#include "art/StrokeFont.h"
#include "skeleton/Skeleton.h"

namespace animations {

namespace {

using art::Rgb;
using skel::Key;

/// An empty first display: the game adds the symbol picture as display 1 and switches to it.
skel::Display emptySlot() { return skel::Display{}; }

// --- magic ball -------------------------------------------------------------------------------------------

skel::Skeleton magicBall() {
    skel::Skeleton s;
    s.name = "mofaqiu";
    s.bounds[0] = -70;
    s.bounds[1] = -70;
    s.bounds[2] = 140;
    s.bounds[3] = 140;
    // The four numbers after a part's name are its width and height in drawing pixels and then the
    // pivot, the point that sits on the bone. Drawings use cairo's y, which runs down, while bone
    // positions and keys have y running up. A pivot at half the size, here 75 of 150, centres the
    // picture on its bone, so it scales and turns about its middle.
    s.part({"glow", 150, 150, 75, 75, [](cairo_t* cr) { art::glow(cr, 75, 75, 75, Rgb::hex(0xA5D8FF), 0.9); }});
    s.part({"orb", 112, 112, 56, 56, [](cairo_t* cr) {
                art::ellipse(cr, 56, 56, 52, 52);
                // The stroke below reuses this ellipse, so the outline relies on the fill leaving
                // the path in place. cairo_stroke then clears it, and the inner ellipse starts
                // afresh.
                art::fillRadial(cr, 40, 36, 70, Rgb::hex(0xE7F5FF), Rgb::hex(0x5F3DC4), 1.0, 1.0);
                art::setColor(cr, art::INK);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                art::ellipse(cr, 56, 56, 40, 40);
                art::setColor(cr, art::WHITE, 0.35);
                cairo_fill(cr);
                art::shine(cr, 36, 30, 16, 9, -35, 0.7);
            }});
    s.part({"ring", 150, 54, 75, 27, [](cairo_t* cr) {
                art::ellipse(cr, 75, 27, 70, 20);
                art::setColor(cr, Rgb::hex(0xFFE066));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
                // Four stars, at angles 0.3, 1.85, 3.4 and 4.95; the next step, 6.5, is past the
                // limit. The radii 70 and 20 repeat those of the ellipse above, so the stars sit
                // on its line. Change both together.
                for (double a = 0.3; a < 6.2; a += 1.55) {
                    art::star(cr, 75 + 70 * std::cos(a), 27 + 20 * std::sin(a), 8, 3, 4);
                    art::setColor(cr, art::WHITE);
                    cairo_fill(cr);
                }
            }});
    s.part({"burst", 160, 160, 80, 80, [](cairo_t* cr) {
                art::star(cr, 80, 80, 78, 34, 12);
                art::fillAndOutline(cr, Rgb::hex(0xFFF3BF), Rgb::hex(0xFAB005), 3);
            }});
    s.bone("root");
    s.bone("glow", "root", 0, 0, 0).with(skel::show("glow"));
    s.bone("orb", "root", 0, 0, 1).with(skel::show("orb"));
    // As a child of the orb, the symbol bobs and swells with it. Depth 3 puts it over the orb at 1
    // and under the ring at 4, so the ring passes in front of it.
    s.bone("Layer1", "orb", 0, 0, 3).with(emptySlot());
    s.bone("ring", "root", 0, 0, 4).rot(-15).with(skel::show("ring"));
    // Hidden from the start, because "fei" has no track for it; "ji" is what brings its alpha up.
    s.bone("burst", "root", 0, 0, 5).alpha(0).with(skel::show("burst"));
    // In each track the last key equals the first, so the repeat has no jump. The ring's first key
    // also repeats the -15 degrees of its bone, and the y scale of 0.7 flattens the ring while it
    // tips over to 15.
    s.movement("fei", 60, true)
        .track("glow", {Key(0).scale(0.9).alpha(160), Key(30).scale(1.08).alpha(255), Key(60).scale(0.9).alpha(160)})
        .track("orb", {Key(0).py(0), Key(30).py(5), Key(60).py(0)})
        .track("ring", {Key(0).rot(-15).scale(1, 1), Key(30).rot(15).scale(1, 0.7), Key(60).rot(-15).scale(1, 1)});
    // The orb swells until frame 8 and is gone by 16, with the symbol already faded at 10. The
    // burst reaches full strength at 6, covering the change, and fades with the glow by 30, so
    // these tracks all end at alpha 0.
    s.movement("ji", 30, false)
        .track("orb", {Key(0).scale(1).alpha(255), Key(8).scale(1.3), Key(16).scale(0.2).alpha(0)})
        .track("Layer1", {Key(0).alpha(255), Key(10).alpha(0)})
        .track("ring", {Key(0).scale(1).alpha(255), Key(12).scale(1.8).alpha(0)})
        .track("burst", {Key(0).alpha(0).scale(0.2).rot(0), Key(6).alpha(255), Key(30).alpha(0).scale(1.3).rot(60)})
        .track("glow", {Key(0).scale(1).alpha(255), Key(30).scale(1.8).alpha(0)});
    return s;
}

// --- gold helicopter ------------------------------------------------------------------------------------------

void drawHelicopterBody(cairo_t* cr) {
    const Rgb paint = Rgb::hex(0xFCC419);
    cairo_new_path(cr);
    art::roundedRect(cr, 100, 34, 86, 16, 8);  // tail boom, to the right
    art::fillAndOutline(cr, paint.darker(0.1), art::INK, 2.5);
    cairo_new_path(cr);
    art::polygon(cr, {{176, 16}, {192, 16}, {196, 50}, {180, 50}});  // tail fin
    art::fillAndOutline(cr, Rgb::hex(0xE03131), art::INK, 2.2);
    cairo_new_path(cr);
    art::smoothClosed(cr, {{8, 50}, {30, 14}, {80, 8}, {118, 24}, {124, 58}, {96, 84}, {40, 86}, {12, 72}});
    // The outline after this fill strokes the same closed curve, so the path has to survive the
    // fill. The glass below is drawn the same way.
    art::fillVertical(cr, paint.lighter(0.35), paint.darker(0.15), 8, 86);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    art::smoothClosed(cr, {{16, 48}, {30, 24}, {56, 20}, {60, 50}, {34, 58}});  // cockpit glass
    art::fillVertical(cr, Rgb::hex(0xD0EBFF), Rgb::hex(0x74C0FC), 20, 58);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    art::shine(cr, 34, 32, 10, 5, -20, 0.7);
    art::ellipse(cr, 90, 52, 14, 14);  // a coin painted on the side
    art::fillAndOutline(cr, art::GOLD_DARK, art::INK, 2);
    // Empties the path before the text, so that nothing of the coin's ellipse can end up in the
    // next drawing step.
    cairo_new_path(cr);
    art::TextStyle coin;
    coin.fill = Rgb::hex(0xFFF3BF);
    coin.outlineWidth = 1.2;
    art::drawTextCentered(cr, "8", 90, 52, 14, coin);
}

// The sack outline is symmetrical about x = 50: down the left side, along the bottom and up the
// right, with the neck open from x = 30 to 70 until the path is closed. The tied top starts and
// ends on those same two neck points.
void drawMoneyBag(cairo_t* cr) {
    const Rgb sack = Rgb::hex(0xC9A66B);
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 18);
    cairo_curve_to(cr, 4, 30, 0, 80, 20, 88);
    cairo_curve_to(cr, 36, 94, 64, 94, 80, 88);
    cairo_curve_to(cr, 100, 80, 96, 30, 70, 18);
    cairo_close_path(cr);
    art::fillVertical(cr, sack.lighter(0.25), sack.darker(0.2), 18, 94);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    art::polygon(cr, {{30, 18}, {38, 4}, {50, 12}, {62, 4}, {70, 18}});  // tied top
    art::fillAndOutline(cr, sack.lighter(0.1), art::INK, 2.2);
    cairo_new_path(cr);
    // The band runs from y = 14 to 22 and so hides the seam at y = 18, where sack and tied top
    // meet. It has to be drawn after both.
    art::roundedRect(cr, 28, 14, 44, 8, 4);
    art::fillAndOutline(cr, Rgb::hex(0xE03131), art::INK, 1.8);
    cairo_new_path(cr);
    for (double x : {18.0, 82.0}) {  // coins spilling out of the seams
        art::ellipse(cr, x, 84, 7, 5);
        art::fillAndOutline(cr, art::GOLD, art::INK, 1.5);
        cairo_new_path(cr);
    }
}

skel::Skeleton helicopter() {
    skel::Skeleton s;
    s.name = "zhishengji";
    s.atlas = true;
    s.bounds[0] = -110;
    s.bounds[1] = -200;
    s.bounds[2] = 220;
    s.bounds[3] = 400;
    // With the pivot at (66, 48), a drawing point (x, y) lies at (x - 66, 48 - y) from the bone.
    // The child bones below are placed by this: the tail rotor at (120, 10) is drawing point (186,
    // 38), on the tail fin, and the mast at (-4, 38) is point (62, 10), at the roof. If the body
    // drawing or its pivot changes, those offsets must follow.
    s.part({"body", 200, 92, 66, 48, drawHelicopterBody});
    s.part({"rotor", 210, 14, 105, 7, [](cairo_t* cr) {
                art::roundedRect(cr, 2, 3, 206, 8, 4);
                art::fillAndOutline(cr, Rgb::hex(0x495057), art::INK, 1.8);
                cairo_new_path(cr);
                art::ellipse(cr, 105, 7, 8, 6);
                art::fillAndOutline(cr, Rgb::hex(0x868E96), art::INK, 1.5);
            }});
    s.part({"mast", 12, 20, 6, 20, [](cairo_t* cr) {
                art::roundedRect(cr, 2, 0, 8, 20, 3);
                art::fillAndOutline(cr, Rgb::hex(0x868E96), art::INK, 1.5);
            }});
    s.part({"tailrotor", 34, 34, 17, 17, [](cairo_t* cr) {
                // Two bars at right angles make the cross. Each is drawn round the origin after
                // moving it to the pivot (17, 17), and the save and restore keep the second turn
                // from adding to the first.
                for (double a : {0.0, M_PI / 2}) {
                    cairo_save(cr);
                    cairo_translate(cr, 17, 17);
                    cairo_rotate(cr, a);
                    art::roundedRect(cr, -15, -3, 30, 6, 3);
                    art::fillAndOutline(cr, Rgb::hex(0x495057), art::INK, 1.2);
                    cairo_new_path(cr);
                    cairo_restore(cr);
                }
            }});
    s.part({"skid", 120, 26, 60, 4, [](cairo_t* cr) {
                for (double x : {34.0, 86.0}) {
                    cairo_move_to(cr, x, 2);
                    cairo_line_to(cr, x - 6, 18);
                }
                art::setColor(cr, art::INK);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                art::roundedRect(cr, 4, 16, 112, 7, 3.5);
                art::fillAndOutline(cr, Rgb::hex(0x868E96), art::INK, 1.8);
            }});
    // The pivot is near the top end, so turning the bone swings the rope from the helicopter like
    // a pendulum. The rope reaches 100 below its bone. The bag hangs 104 below with 54 of its
    // height above its own pivot, so it covers the rope from 50 downwards, which hides the loose
    // end.
    s.part({"rope", 8, 102, 4, 2, [](cairo_t* cr) {
                cairo_move_to(cr, 4, 0);
                cairo_line_to(cr, 4, 102);
                art::setColor(cr, Rgb::hex(0x5C3D1E));
                cairo_set_line_width(cr, 3.5);
                cairo_stroke(cr);
            }});
    s.part({"bag", 100, 96, 50, 54, drawMoneyBag});
    s.bone("root");
    s.bone("daizi", "root", -2, -46, 0).with(skel::show("rope"));
    s.bone("dai", "daizi", 0, -104, 1).with(skel::show("bag"));
    // The symbol rides on the bag, so it goes when the bag drops (and the game removes the bone).
    s.bone("fuhao", "dai", 0, -4, 2).scale(0.72, 0.72).with(emptySlot());
    // Skid, body and rope are siblings under the root: keys on the root move all three, while keys
    // on the body carry only the mast and the two rotors along.
    s.bone("skid", "root", -6, -42, 3).with(skel::show("skid"));
    s.bone("body", "root", 0, 0, 4).with(skel::show("body"));
    s.bone("tailrotor", "body", 120, 10, 5).with(skel::show("tailrotor"));
    // Depth 3 is behind the body at 4, so the foot of the mast is hidden. Its pivot is at the
    // bottom of the 20 high picture, which puts the rotor, 20 above, exactly on its top.
    s.bone("mast", "body", -4, 38, 3).with(skel::show("mast"));
    s.bone("rotor", "mast", 0, 20, 6).with(skel::show("rotor"));

    // Fakes a rotor seen from the side by narrowing it to 0.15 and widening it again, once for
    // each turn. There are turns * 2 + 1 keys, so the first and last are both full width and a
    // loop joins up. Multiplying before dividing puts the last key exactly on duration: spin(20,
    // 3) gives frames 0, 3, 6, 10, 13, 16 and 20. turns must be at least 1, or this divides by
    // zero, and duration at least turns * 2, or keys share a frame.
    auto spin = [](int duration, int turns) {
        std::vector<Key> keys;
        for (int i = 0; i <= turns * 2; ++i) keys.push_back(Key(duration * i / (turns * 2)).scale(i % 2 ? 0.15 : 1.0, 1));
        return keys;
    };
    // The tail rotor ends at 720 degrees, two whole turns, which looks the same as 0, so the loop
    // has no visible jump.
    s.movement("正常飞", 24, true)
        .track("rotor", spin(24, 4))
        .track("tailrotor", {Key(0).rot(0), Key(24).rot(720)})
        .track("root", {Key(0).py(0), Key(12).py(4), Key(24).py(0)})
        .track("daizi", {Key(0).rot(-5), Key(12).rot(5), Key(24).rot(-5)});
    // Only the rope bone is keyed; bag and symbol hang from it and fall along. Key values are
    // positions in the parent, not offsets, so the first key repeats the bone's own y of -46. The
    // body jumps up as the load goes and settles 4 higher.
    s.movement("袋子掉落", 30, false)
        .track("rotor", spin(30, 5))
        .track("daizi", {Key(0).py(-46).alpha(255).rot(0), Key(30).py(-460).alpha(0).rot(25)})
        .track("body", {Key(0).py(0), Key(6).py(10), Key(16).py(4)});
    // The shake dies down and ends at 0, where the body started, so another movement can follow
    // without a sideways jump.
    s.movement("shouji", 20, false)
        .track("rotor", spin(20, 3))
        .track("body", {Key(0).px(0), Key(4).px(-6), Key(8).px(6), Key(12).px(-4), Key(16).px(3), Key(20).px(0)});
    // Single keys hold one pose for the whole movement: nose tilted by 12 degrees and rope faded
    // out. The tail rotor makes its two turns in 12 frames, twice as fast as in normal flight.
    s.movement("jiasufei", 12, true)
        .track("rotor", spin(12, 4))
        .track("daizi", {Key(0).alpha(0)})
        .track("root", {Key(0).rot(-12)})
        .track("tailrotor", {Key(0).rot(0), Key(12).rot(720)});
    return s;
}

// --- bomb -----------------------------------------------------------------------------------------------------

skel::Skeleton bomb() {
    skel::Skeleton s;
    s.name = "zhdan";
    s.atlas = true;
    s.bounds[0] = -50;
    s.bounds[1] = -55;
    s.bounds[2] = 100;
    s.bounds[3] = 110;
    s.part({"body", 84, 84, 42, 42, [](cairo_t* cr) {
                art::ellipse(cr, 42, 44, 38, 38);
                art::fillRadial(cr, 30, 30, 56, Rgb::hex(0x5C677D), Rgb::hex(0x141A24));
                art::setColor(cr, art::INK);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                art::roundedRect(cr, 30, 2, 24, 12, 3);
                art::fillAndOutline(cr, Rgb::hex(0x868E96), art::INK, 2);
                cairo_new_path(cr);
                art::shine(cr, 28, 26, 10, 6, -40, 0.5);
            }});
    // The curve starts at the pivot (4, 28) and ends at (18, 2). That end lies 14 to the right and
    // 26 up from the bone, which is just where the spark bone is put below. Move the curve's end
    // and the spark must move too.
    s.part({"fuse", 24, 30, 4, 28, [](cairo_t* cr) {
                cairo_move_to(cr, 4, 28);
                cairo_curve_to(cr, 4, 14, 18, 16, 18, 2);
                art::setColor(cr, Rgb::hex(0x5C3D1E));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }});
    s.part({"spark", 34, 34, 17, 17, [](cairo_t* cr) {
                art::glow(cr, 17, 17, 17, Rgb::hex(0xFFE066), 1);
                art::star(cr, 17, 17, 14, 5, 6);
                art::fillAndOutline(cr, Rgb::hex(0xFFF3BF), Rgb::hex(0xF76707), 1.5);
            }});
    s.part({"blast", 180, 180, 90, 90, [](cairo_t* cr) {
                art::star(cr, 90, 90, 88, 50, 11);
                art::fillAndOutline(cr, Rgb::hex(0xFF922B), Rgb::hex(0xC92A2A), 4);
                cairo_new_path(cr);
                art::star(cr, 90, 90, 58, 30, 9);
                art::setColor(cr, Rgb::hex(0xFFE066));
                cairo_fill(cr);
                art::ellipse(cr, 90, 90, 24, 24);
                art::setColor(cr, art::WHITE);
                cairo_fill(cr);
            }});
    s.bone("root");
    s.bone("body", "root", 0, 0, 1).with(skel::show("body"));
    // Depth 0 is behind the body, so the lower end of the fuse is tucked behind the cap.
    s.bone("fuse", "body", 6, 36, 0).with(skel::show("fuse"));
    s.bone("spark", "fuse", 14, 26, 2).with(skel::show("spark"));
    s.bone("Layer24", "body", 0, -4, 3).scale(0.7, 0.7).with(emptySlot());
    s.bone("blast", "root", 0, 0, 4).alpha(0).with(skel::show("blast"));
    // The hop lands at frame 24, and the body is squashed to 1.15 by 0.85 on that same frame
    // before springing back at 30. Keep the two tracks in step if the timing changes.
    s.movement("tiao", 30, false)
        .track("root", {Key(0).py(0).rot(0), Key(12).py(40).rot(-25), Key(24).py(0).rot(10), Key(30).rot(0)})
        .track("body", {Key(0).scale(1, 1), Key(24).scale(1.15, 0.85), Key(30).scale(1, 1)});
    // Only the wobble and the flickering spark are keyed; there is no downward motion in these
    // tracks. First and last keys match for the loop.
    s.movement("diaoluo", 20, true)
        .track("spark", {Key(0).scale(0.7), Key(5).scale(1.25), Key(10).scale(0.8), Key(15).scale(1.2), Key(20).scale(0.7)})
        .track("body", {Key(0).rot(-6), Key(10).rot(6), Key(20).rot(-6)});
    // The blast is at full alpha by frame 3, before the symbol vanishes at 4 and the body at 6, so
    // the bomb disappears behind it.
    s.movement("zha", 30, false)
        .track("body", {Key(0).scale(1).alpha(255), Key(4).scale(1.35), Key(6).alpha(0)})
        .track("Layer24", {Key(0).alpha(255), Key(4).alpha(0)})
        .track("blast", {Key(0).alpha(0).scale(0.3).rot(0), Key(3).alpha(255), Key(18).scale(1.3).rot(25), Key(30).alpha(0).scale(1.5)});
    return s;
}

// --- the airship ------------------------------------------------------------------------------------------------

const Rgb HULL = Rgb::hex(0x8B5A2B), ENVELOPE = Rgb::hex(0xC92A2A);
// Window centres measured from the middle of the gondola. They are 100 apart, the full width of
// the frame part, so neighbouring frames touch at scale 1 but don't overlap.
const double WINDOW_X[4] = {-150, -50, 50, 150};

void drawEnvelope(cairo_t* cr) {
    cairo_new_path(cr);
    art::smoothClosed(cr, {{8, 92}, {60, 24}, {200, 6}, {380, 10}, {500, 50}, {516, 92}, {500, 134}, {380, 174},
                           {200, 178}, {60, 160}});
    art::fillVertical(cr, ENVELOPE.lighter(0.3), ENVELOPE.darker(0.35), 6, 178);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 3.5);
    // The path is kept because it becomes the clip for the stripes. cairo_clip then uses it up, so
    // the stripes start with an empty path.
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Seven stripes, at x = 60 to 480, gathered in one path and stroked once in a half-clear
    // colour. The clip cuts them off at the hull, and the restore lifts it again before the emblem
    // is drawn.
    for (double x = 60; x < 520; x += 70) {  // stripes
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x - 20, 60, x - 20, 120, x, 184);
    }
    art::setColor(cr, Rgb::hex(0x3B0A0A), 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // the horde's emblem: a tusked skull
    art::ellipse(cr, 170, 88, 36, 32);
    art::fillAndOutline(cr, Rgb::hex(0xFFF3D6), art::INK, 3);
    cairo_new_path(cr);
    for (double ex : {157.0, 183.0}) {
        art::ellipse(cr, ex, 84, 8, 9);
        art::setColor(cr, art::INK);
        cairo_fill(cr);
    }
    for (double tx : {160.0, 180.0}) {
        art::polygon(cr, {{tx - 4, 108}, {tx, 96}, {tx + 4, 108}});
        art::fillAndOutline(cr, art::WHITE, art::INK, 1.5);
        cairo_new_path(cr);
    }
    art::shine(cr, 120, 36, 60, 12, -5, 0.35);
}

void drawGondola(cairo_t* cr) {
    cairo_new_path(cr);
    // The ropes lean outwards from the middle of the 420 wide hull: those at 60 and 160 go 20 to
    // the left, those at 260 and 360 go 20 to the right.
    for (double x : {60.0, 160.0, 260.0, 360.0}) {  // rigging up to the envelope
        cairo_move_to(cr, x, 30);
        cairo_line_to(cr, x + (x < 210 ? -20 : 20), 0);
    }
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    art::polygon(cr, {{0, 40}, {420, 40}, {390, 128}, {30, 128}});
    art::fillVertical(cr, HULL.lighter(0.2), HULL.darker(0.3), 40, 128);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    art::setColor(cr, HULL.darker(0.45), 0.6);
    cairo_set_line_width(cr, 1.5);
    // Plank lines at y = 62, 84 and 106; the next would be 128, the bottom edge, and is left out.
    for (double y = 62; y < 128; y += 22) {
        cairo_move_to(cr, 8, y);
        cairo_line_to(cr, 412, y);
    }
    cairo_stroke(cr);
    art::roundedRect(cr, -4, 32, 428, 14, 6);  // rail
    art::fillAndOutline(cr, Rgb::hex(0x5C3D1E), art::INK, 2.5);
    cairo_new_path(cr);
    for (double x = 24; x < 420; x += 40) {
        art::ellipse(cr, x, 116, 3, 3);
        art::fillAndOutline(cr, Rgb::hex(0xADB5BD), art::INK, 1);
        cairo_new_path(cr);
    }
}

skel::Skeleton airship() {
    skel::Skeleton s;
    s.name = "feiting";
    s.bounds[0] = -290;
    s.bounds[1] = -150;
    s.bounds[2] = 580;
    s.bounds[3] = 300;
    s.part({"envelope", 520, 184, 260, 92, drawEnvelope});
    s.part({"fin", 90, 110, 20, 55, [](cairo_t* cr) {
                art::polygon(cr, {{4, 40}, {80, 4}, {88, 55}, {80, 106}, {4, 70}});
                art::fillAndOutline(cr, Rgb::hex(0x495057), art::INK, 3);
            }});
    s.part({"flag", 70, 70, 4, 66, [](cairo_t* cr) {
                cairo_move_to(cr, 4, 68);
                cairo_line_to(cr, 4, 4);
                art::setColor(cr, art::INK);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                art::polygon(cr, {{5, 4}, {66, 14}, {5, 30}});
                art::fillAndOutline(cr, Rgb::hex(0x2B8A3E), art::INK, 2);
            }});
    s.part({"gondola", 430, 132, 215, 84, drawGondola});
    // The radius of 38 is shared with the shutter and matches the inside of the frame: a 12 wide
    // line on radius 44 starts at 38. The frame therefore meets the rim of both, and a new size
    // for one of the three needs the others changed too.
    s.part({"pane", 84, 84, 42, 42, [](cairo_t* cr) {
                art::ellipse(cr, 42, 42, 38, 38);
                art::fillRadial(cr, 30, 30, 50, Rgb::hex(0x4C6EF5), Rgb::hex(0x10153A));
                art::shine(cr, 30, 28, 12, 6, -35, 0.45);
            }});
    s.part({"shutter", 82, 82, 41, 41, [](cairo_t* cr) {
                cairo_save(cr);
                // The clip gives the straight slats a round edge. Five slats of 15 stand 17 apart,
                // which leaves gaps of 2 and fills the height of 82.
                art::ellipse(cr, 41, 41, 38, 38);
                cairo_clip(cr);
                for (int i = 0; i < 5; ++i) {
                    art::roundedRect(cr, 0, i * 17.0, 82, 15, 3);
                    art::fillVertical(cr, art::WOOD.lighter(0.2), art::WOOD.darker(0.2), i * 17.0, i * 17.0 + 15);
                    art::setColor(cr, art::INK);
                    cairo_set_line_width(cr, 1.5);
                    cairo_stroke(cr);
                }
                cairo_restore(cr);
            }});
    s.part({"frame", 100, 100, 50, 50, [](cairo_t* cr) {
                art::ellipse(cr, 50, 50, 44, 44);
                art::setColor(cr, art::INK);
                cairo_set_line_width(cr, 12);
                // The path is kept for a second, narrower stroke. Gold 7 wide over ink 12 wide
                // leaves a dark edge of 2.5 on either side.
                cairo_stroke_preserve(cr);
                art::setColor(cr, Rgb::hex(0xE9C46A));
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
                for (int i = 0; i < 8; ++i) {
                    double a = i * M_PI / 4;
                    art::ellipse(cr, 50 + 44 * std::cos(a), 50 + 44 * std::sin(a), 2.5, 2.5);
                    art::setColor(cr, art::INK);
                    cairo_fill(cr);
                }
            }});
    // The pivot is the hub at (13, 55), so squashing the height in spin() draws both blades in
    // towards it. The hub is drawn last and covers the place where the blades overlap.
    s.part({"propeller", 26, 110, 13, 55, [](cairo_t* cr) {
                art::ellipse(cr, 13, 30, 10, 26);
                art::ellipse(cr, 13, 80, 10, 26);
                art::fillAndOutline(cr, Rgb::hex(0xADB5BD), art::INK, 2);
                cairo_new_path(cr);
                art::ellipse(cr, 13, 55, 7, 7);
                art::fillAndOutline(cr, Rgb::hex(0x495057), art::INK, 2);
            }});
    s.bone("root");
    // The pivot is the foot of the pole. The envelope's top over this x is at about 55 + 92 - 6 =
    // 141, so a foot at 128, drawn at depth 0 behind the envelope, is hidden and the pole seems to
    // rise out of it.
    s.bone("flag", "root", -60, 128, 0).with(skel::show("flag"));
    s.bone("fin", "root", 240, 60, 0).with(skel::show("fin"));
    s.bone("envelope", "root", 0, 55, 1).with(skel::show("envelope"));
    s.bone("propeller", "root", 228, -80, 1).with(skel::show("propeller"));
    // Hangs from the root and not from the envelope, so the envelope bobs while the gondola and
    // its windows keep still. Depth 2 draws the rigging over the lower part of the envelope.
    s.bone("gondola", "root", 0, -80, 2).with(skel::show("gondola"));
    // The three bones of a window share one position and are stacked by depth: pane, shutter,
    // frame. Hiding the shutter uncovers the pane. The numbers in the names run from 1, while w
    // runs from 0.
    for (int w = 0; w < 4; ++w) {
        const std::string n = std::to_string(w + 1);
        s.bone("窗户底" + n, "gondola", WINDOW_X[w], -6, 3).with(skel::show("pane"));
        s.bone("窗盖" + n, "gondola", WINDOW_X[w], -6, 4).with(skel::show("shutter"));
        s.bone("窗框" + n, "gondola", WINDOW_X[w], -6, 5).with(skel::show("frame"));
    }
    // Like the helicopter's spin, but squashing the height, because this propeller is a tall
    // picture seen from its edge.
    auto spin = [](int duration, int turns) {
        std::vector<Key> keys;
        for (int i = 0; i <= turns * 2; ++i) keys.push_back(Key(duration * i / (turns * 2)).scale(1, i % 2 ? 0.15 : 1.0));
        return keys;
    };
    // Rises 5 and returns. The 55 repeats the y of the envelope bone; if that changes and this
    // doesn't, the envelope jumps as soon as a movement starts.
    auto bob = [](int duration) {
        return std::vector<Key>{Key(0).py(55), Key(duration / 2).py(60), Key(duration).py(55)};
    };
    s.movement("feixing", 40, true)
        .track("propeller", spin(40, 4))
        .track("envelope", bob(40))
        .track("flag", {Key(0).rot(-6), Key(20).rot(6), Key(40).rot(-6)});
    s.movement("shouji", 20, false)
        .track("root", {Key(0).px(0), Key(3).px(-8), Key(6).px(8), Key(9).px(-6), Key(12).px(5), Key(16).px(0)});
    // The propeller makes 8 turns in the 40 frames that hold 4 in "feixing". The tracks hold no
    // travel, only the propeller and the flag.
    s.movement("likai", 40, false)
        .track("propeller", spin(40, 8))
        .track("flag", {Key(0).rot(-15), Key(20).rot(10), Key(40).rot(-15)});
    // All three references are used after the later movement() calls, so this relies on them
    // staying valid while more movements are added.
    auto& open = s.movement("开窗", 30, false);
    auto& close = s.movement("guanchuang", 30, false);
    auto& opened = s.movement("kaichuang_zhong", 40, true);
    for (int w = 0; w < 4; ++w) {
        const std::string shutter = "窗盖" + std::to_string(w + 1);
        // Starts are 0, 4, 8 and 12, so the last shutter is done at 12 + 14 = 26, inside the 30
        // frames. A longer delay or slide has to keep to that limit.
        const int start = w * 4;
        // Shutter w starts 4 frames after the one before it (the first key holds it until then).
        open.track(shutter, {Key(start).py(-6).alpha(255), Key(start + 14).py(50).alpha(0)});
        std::vector<Key> closing{Key(0).py(50).alpha(0)};  // they start open
        // Holds the shutter open until its turn; without this key it would start sliding at frame
        // 0. The first shutter starts at 0 and is skipped, as it would get two keys on one frame.
        if (start > 0) closing.push_back(Key(start).py(50).alpha(0));
        closing.push_back(Key(start + 14).py(-6).alpha(255));
        close.track(shutter, closing);
        // One key at alpha 0 keeps the shutter hidden throughout, which carries on from the end of
        // the opening movement.
        opened.track(shutter, {Key(0).alpha(0)});
        // The frames pulse one after the other, with peaks at 10, 15, 20 and 25. The last is back
        // to normal size at 35, before the loop ends at 40.
        opened.track("窗框" + std::to_string(w + 1),
                     {Key(0).scale(1), Key(10 + w * 5).scale(1.06), Key(20 + w * 5).scale(1)});
    }
    open.track("propeller", spin(30, 3)).track("envelope", bob(30));
    close.track("propeller", spin(30, 3)).track("envelope", bob(30));
    opened.track("propeller", spin(40, 4)).track("envelope", bob(40));
    return s;
}

skel::Skeleton airshipWindow() {
    // The full airship is built just to take its window pictures, so the single window and those
    // on the ship come from the same drawings.
    skel::Skeleton s = airship();
    skel::Skeleton w;
    w.name = "feitingchuang";
    w.bounds[0] = -55;
    w.bounds[1] = -55;
    w.bounds[2] = 110;
    w.bounds[3] = 110;
    for (const skel::Part& p : s.parts) {
        // Parts are picked by name. Renaming one in airship() would leave it out here without any
        // error from this loop, while the bones below would still ask for it.
        if (p.name == "pane" || p.name == "shutter" || p.name == "frame") w.part(p);
    }
    w.bone("root");
    w.bone("pane", "root", 0, 0, 1).with(skel::show("pane"));
    w.bone("shutter", "root", 0, 0, 2).with(skel::show("shutter"));
    w.bone("frame", "root", 0, 0, 3).with(skel::show("frame"));
    // The shutter slides up by 56, the same distance as on the ship, where it goes from -6 to 50.
    // Here the bones sit at 0, so the keys start from 0.
    w.movement("开窗", 30, false)
        .track("shutter", {Key(0).py(0).alpha(255), Key(20).py(56).alpha(0)})
        .track("frame", {Key(0).scale(1), Key(20).scale(1.08), Key(30).scale(1)});
    return w;
}

skel::Skeleton targetRing() {
    skel::Skeleton s;
    s.name = "hongquanzhuan";
    s.bounds[0] = -62;
    s.bounds[1] = -62;
    s.bounds[2] = 124;
    s.bounds[3] = 124;
    s.part({"ring", 124, 124, 62, 62, [](cairo_t* cr) {
                // Dashes of 18 with gaps of 10. Both strokes use the same path and pattern, so
                // each red dash lies on an ink dash and leaves 2 of it showing along either side.
                const double dash[] = {18, 10};
                art::ellipse(cr, 62, 62, 52, 52);
                cairo_set_dash(cr, dash, 2, 0);
                art::setColor(cr, art::INK);
                cairo_set_line_width(cr, 10);
                cairo_stroke_preserve(cr);
                art::setColor(cr, Rgb::hex(0xFA5252));
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
                // Back to solid lines, or the outlines of the arrow heads would be dashed as well.
                cairo_set_dash(cr, nullptr, 0, 0);
                for (int i = 0; i < 4; ++i) {  // arrow heads pointing in
                    // The base of each arrow is on radius 60 and its tip on radius 44, with (px,
                    // py) at right angles to that line. For i = 0 the corners are (122, 70), (106,
                    // 62) and (122, 54), pointing left at the centre.
                    double a = i * M_PI / 2;
                    double x = 62 + 60 * std::cos(a), y = 62 + 60 * std::sin(a);
                    double ix = 62 + 44 * std::cos(a), iy = 62 + 44 * std::sin(a);
                    double px = -std::sin(a) * 8, py = std::cos(a) * 8;
                    art::polygon(cr, {{x + px, y + py}, {ix, iy}, {x - px, y - py}});
                    art::fillAndOutline(cr, Rgb::hex(0xFF8787), art::INK, 2);
                    cairo_new_path(cr);
                }
            }});
    s.bone("root");
    s.bone("ring", "root", 0, 0, 1).with(skel::show("ring"));
    // One full turn for each loop, so 360 meets 0 without a jump, with the ring at its largest
    // halfway round.
    s.movement("zhuan", 60, true)
        .track("ring", {Key(0).rot(0).scale(1), Key(30).rot(180).scale(1.12), Key(60).rot(360).scale(1)});
    return s;
}

}  // namespace

void makeFlyers(const art::Pack& pack) {
    // Each skeleton is built anew and passed straight to the writer, and the builders share no
    // changing state. airshipWindow() builds its own airship and doesn't depend on the one written
    // before it.
    skel::write(magicBall(), pack);
    skel::write(helicopter(), pack);
    skel::write(bomb(), pack);
    skel::write(airship(), pack);
    skel::write(airshipWindow(), pack);
    skel::write(targetRing(), pack);
}

}  // namespace animations
