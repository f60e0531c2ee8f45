// The spells' and props' animations: the time spell's clock ("jishiqi"), the lightning
// ("shandian"), hearts ("taoxintexiao"), the star spell's magic circle ("mofazhenbaozha"), the double
// coin ("jinbizhuan"), the drop spell's falling streaks ("xialuoxian"), the magic from a broken bottle
// flying to the corner ("mofapinxiaoshi"), the pending spell's icon with one movement per spell
// ("shandianmofashu"), the shield ("fanghuzhao"), the black hole ("quanpinxiaochu") and the fire
// spirit's fireball ("huoqiu").

#include <cmath>
#include <string>

#include "animations/AnimationSet.h"
#include "art/Draw.h"
#include "art/Palette.h"
#include "art/StrokeFont.h"
#include "art/UiKit.h"
#include "gesture/SymbolPictures.h"
#include "skeleton/Skeleton.h"

namespace animations {

namespace {

using art::Rgb;
using skel::Key;

void setBounds(skel::Skeleton& s, double halfWidth, double halfHeight) {
    s.bounds[0] = -halfWidth;
    s.bounds[1] = -halfHeight;
    s.bounds[2] = 2 * halfWidth;
    s.bounds[3] = 2 * halfHeight;
}

skel::Skeleton clock() {
    skel::Skeleton s;
    s.name = "jishiqi";
    setBounds(s, 90, 90);
    s.part({"face", 170, 170, 85, 85, [](cairo_t* cr) {
                art::glow(cr, 85, 85, 85, Rgb::hex(0xD0EBFF), 0.7);
                art::ellipse(cr, 85, 85, 70, 70);
                art::fillAndOutline(cr, art::PARCHMENT, art::INK, 3);
                cairo_new_path(cr);
                art::ellipse(cr, 85, 85, 70, 70);
                art::setColor(cr, art::GOLD);
                cairo_set_line_width(cr, 8);
                cairo_stroke(cr);
                // Twelve marks, 30 degrees apart, run out to radius 60. Those at the quarters
                // start at 48 instead of 54, so they are 12 long and the others 6.
                for (int i = 0; i < 12; ++i) {
                    double a = i * M_PI / 6;
                    double r0 = i % 3 == 0 ? 48 : 54;
                    cairo_move_to(cr, 85 + r0 * std::cos(a), 85 + r0 * std::sin(a));
                    cairo_line_to(cr, 85 + 60 * std::cos(a), 85 + 60 * std::sin(a));
                }
                art::setColor(cr, art::INK);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                art::ellipse(cr, 85, 8, 12, 8);  // the bell on top
                art::fillAndOutline(cr, art::GOLD, art::INK, 2);
            }});
    // The pivot is near the thick lower end, 58 pixels below the tip, so the hand turns around
    // that end and not its middle. The short hand is built the same way with 38.
    s.part({"long", 12, 64, 6, 58, [](cairo_t* cr) {
                art::polygon(cr, {{6, 0}, {10, 56}, {6, 62}, {2, 56}});
                art::fillAndOutline(cr, Rgb::hex(0x1C7ED6), art::INK, 1.5);
            }});
    s.part({"short", 14, 44, 7, 38, [](cairo_t* cr) {
                art::polygon(cr, {{7, 0}, {12, 36}, {7, 42}, {2, 36}});
                art::fillAndOutline(cr, Rgb::hex(0xE03131), art::INK, 1.5);
            }});
    s.bone("root");
    s.bone("face", "root", 0, 0, 0).with(skel::show("face"));
    // The resting angle of 60 equals the track's first key. From there the short hand moves on to
    // 90 while the long one makes a full turn: 30 degrees, a twelfth of a circle, as on a real
    // clock.
    s.bone("hour", "root", 0, 0, 1).rot(60).with(skel::show("short"));
    s.bone("minute", "root", 0, 0, 2).with(skel::show("long"));
    // Played at a tenth of the speed: one turn of the long hand is the spell's ten seconds.
    s.movement("jishi", 60, true)
        .track("minute", {Key(0).rot(0), Key(60).rot(360)})
        .track("hour", {Key(0).rot(60), Key(60).rot(90)})
        .track("face", {Key(0).scale(1), Key(30).scale(1.05), Key(60).scale(1)});
    return s;
}

// Draws a zigzag of eleven points at equal heights from top to bottom. The sideways shifts are
// computed from `seed`, not random, so a seed gives the same bolt on each run.
void drawBolt(cairo_t* cr, double width, double height, unsigned seed) {
    std::vector<art::Point> points;
    double x = width / 2;
    for (int i = 0; i <= 10; ++i) {
        points.push_back({x, height * i / 10.0});
        // Picks the x of the next point; the first stays in the middle. The remainder is 0 to 6,
        // so the shift is at most three ninths of the width. With seed 1 and i 0, 37 % 7 is 2,
        // giving -1 * 140 / 9 and an x of about 54.4. The cast to int must come before the
        // subtraction, as an unsigned 2 - 3 would wrap to a huge number.
        x = width / 2 + (int((seed * 37 + unsigned(i) * 53) % 7) - 3) * width / 9.0;
    }
    art::glow(cr, width / 2, height * 0.9, width * 0.5, Rgb::hex(0xA5D8FF), 0.8);
    cairo_new_path(cr);
    art::polyline(cr, points);
    art::setColor(cr, Rgb::hex(0x74C0FC), 0.6);
    cairo_set_line_width(cr, 22);
    // Keeps the path for the next stroke. The three go from wide to narrow, 22, 9 and 4, so the
    // edges of the wider ones stay in view; the last one uses up the path.
    cairo_stroke_preserve(cr);
    art::setColor(cr, Rgb::hex(0xFFF3BF));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    art::setColor(cr, art::WHITE);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

skel::Skeleton lightning() {
    skel::Skeleton s;
    s.name = "shandian";
    setBounds(s, 360, 640);
    for (unsigned i = 0; i < 3; ++i) {
        s.part({"bolt" + std::to_string(i), 140, 640, 70, 0, [i](cairo_t* cr) { drawBolt(cr, 140, 640, i + 1); }});
    }
    s.part({"flash", 90, 160, 45, 80, [](cairo_t* cr) {
                cairo_rectangle(cr, 0, 0, 90, 160);
                art::setColor(cr, Rgb::hex(0xE7F5FF));
                cairo_fill(cr);
            }});
    s.bone("root");
    // The 90 x 160 picture stretched 8.1 times is 729 x 1296, a little over the 720 x 1280 bounds,
    // so no edge shows.
    s.bone("flash", "root", 0, 0, 0).scale(8.1, 8.1).alpha(0).with(skel::show("flash"));
    auto& m = s.movement("shandian", 40, false);
    // A held key keeps its value until the next one, so the first flashes switch on and off
    // abruptly instead of fading. The key at 16 isn't held, which lets the last flash die away by
    // 22.
    m.track("flash", {Key(0).alpha(170).hold(), Key(3).alpha(0).hold(), Key(6).alpha(140).hold(), Key(9).alpha(0).hold(),
                      Key(16).alpha(90), Key(22).alpha(0)});
    const double xs[3] = {-210, 30, 220};
    for (int i = 0; i < 3; ++i) {
        const std::string bone = "bolt" + std::to_string(i);
        // The picture hangs from its top edge at y 640, the upper bound, and doubling its 640
        // pixels takes it down to -640.
        s.bone(bone, "root", xs[i], 640, 1).scale(1, 2.0).alpha(0).with(skel::show(bone));
        const int at = i * 4;
        std::vector<Key> strike;
        // The first bolt strikes at frame 0 and would get two keys there, so just the later ones
        // begin with a hidden key. The third has `at` 8: it appears at 8, dims at 12, is full
        // again from 14 to 22 and is gone at 34, inside the movement's 40 frames.
        if (at > 0) strike.push_back(Key(0).alpha(0).hold());
        strike.insert(strike.end(), {Key(at).alpha(255).hold(), Key(at + 4).alpha(60).hold(), Key(at + 6).alpha(255).hold(),
                       Key(at + 14).alpha(255), Key(at + 26).alpha(0)});
        m.track(bone, strike);
    }
    return s;
}

skel::Skeleton hearts() {
    skel::Skeleton s;
    s.name = "taoxintexiao";
    s.atlas = true;
    setBounds(s, 300, 300);
    s.part({"big", 200, 200, 100, 100, [](cairo_t* cr) {
                art::glow(cr, 100, 100, 100, Rgb::hex(0xFFC9C9), 0.8);
                art::heart(cr, 100, 104, 150);
                art::fillRadial(cr, 80, 80, 110, Rgb::hex(0xFFA8A8), Rgb::hex(0xE03131));
                art::setColor(cr, art::INK);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
                art::shine(cr, 66, 72, 18, 10, -35, 0.6);
            }});
    s.part({"small", 50, 50, 25, 25, [](cairo_t* cr) {
                art::heart(cr, 25, 26, 42);
                art::fillAndOutline(cr, Rgb::hex(0xFF6B6B), art::INK, 2);
            }});
    s.bone("root");
    s.bone("big", "root", 0, 0, 1).with(skel::show("big"));
    auto& m = s.movement("taoxin", 50, false);
    m.track("big", {Key(0).scale(0.2).alpha(255), Key(10).scale(1.15), Key(16).scale(0.95), Key(22).scale(1.05),
                    Key(38).alpha(255), Key(50).scale(1.3).alpha(0)});
    for (int i = 0; i < 8; ++i) {
        const std::string bone = "heart" + std::to_string(i);
        s.bone(bone, "root", 0, 0, 2).alpha(0).with(skel::show("small"));
        const double a = i * M_PI / 4 + 0.2;
        // Start frames run 0, 3, 6, 9 and repeat, so hearts i and i + 4, on opposite sides, leave
        // together. The latest ends at 9 + 34 = 43, before the movement's 50.
        const int at = (i % 4) * 3;
        std::vector<Key> rise;
        if (at > 0) rise.push_back(Key(0).pos(40 * std::cos(a), 40 * std::sin(a)).alpha(0).scale(0.4).rot(0));
        rise.insert(rise.end(), {Key(at).pos(40 * std::cos(a), 40 * std::sin(a)).alpha(0).scale(0.4).rot(0),
                       Key(at + 6).alpha(255),
                       Key(at + 34).pos(250 * std::cos(a), 250 * std::sin(a) + 60).alpha(0).scale(1.2).rot(i * 20)});
        m.track(bone, rise);
    }
    return s;
}

void drawMagicCircle(cairo_t* cr, double size) {
    const double c = size / 2, r = size * 0.46;
    art::glow(cr, c, c, c, Rgb::hex(0xE5DBFF), 0.6);
    cairo_new_path(cr);
    // For a size of 320 the rings have radii 147.2 and 120.7. Both are stroked twice on one path,
    // the narrow light line over the wide violet one, which leaves a dark edge of 1.75 on either
    // side.
    for (double rr : {r, r * 0.82}) {
        art::ellipse(cr, c, c, rr, rr);
        art::setColor(cr, Rgb::hex(0x7048E8));
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        art::setColor(cr, Rgb::hex(0xE5DBFF));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 12; ++i) {  // runes between the rings
        double a = i * M_PI / 6;
        // 0.91 is midway between the ring factors 1 and 0.82, so it has to follow if either
        // changes.
        art::star(cr, c + r * 0.91 * std::cos(a), c + r * 0.91 * std::sin(a), 7, 3, 4);
        art::setColor(cr, Rgb::hex(0xFFE066));
        cairo_fill(cr);
    }
    art::star(cr, c, c, r * 0.78, r * 0.3, 5);
    art::setColor(cr, Rgb::hex(0x7048E8));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    art::setColor(cr, Rgb::hex(0xFFF3BF), 0.5);
    cairo_fill(cr);
}

skel::Skeleton magicCircle() {
    skel::Skeleton s;
    s.name = "mofazhenbaozha";
    s.atlas = true;
    setBounds(s, 300, 300);
    s.part({"circle", 320, 320, 160, 160, [](cairo_t* cr) { drawMagicCircle(cr, 320); }});
    s.part({"flash", 160, 160, 80, 80, [](cairo_t* cr) {
                art::star(cr, 80, 80, 78, 20, 8);
                art::setColor(cr, art::WHITE);
                cairo_fill(cr);
            }});
    s.bone("root");
    s.bone("circle", "root", 0, 0, 1).with(skel::show("circle"));
    s.bone("flash", "root", 0, 0, 2).alpha(0).with(skel::show("flash"));
    // The circle swells and spins, then fades from frame 38. The flash's second hidden key, at 20,
    // keeps it out until then; it peaks at 26, while the circle is still opaque, and is gone at
    // 40.
    s.movement("baozha", 50, false)
        .track("circle", {Key(0).scale(0.2).rot(0).alpha(255), Key(20).scale(1.2).rot(120), Key(38).alpha(255),
                          Key(50).scale(1.6).rot(200).alpha(0)})
        .track("flash", {Key(0).alpha(0).scale(0.2), Key(20).alpha(0), Key(26).alpha(255).scale(2.4), Key(40).alpha(0).scale(3.2)});
    return s;
}

skel::Skeleton doubleCoin() {
    skel::Skeleton s;
    s.name = "jinbizhuan";
    s.atlas = true;
    setBounds(s, 100, 100);
    s.part({"coin", 130, 130, 65, 65, [](cairo_t* cr) { art::drawCoin(cr, 65, 65, 60); }});
    s.part({"times2", 120, 60, 60, 30, [](cairo_t* cr) {
                art::TextStyle style;
                style.fill = Rgb::hex(0xFFF3BF);
                style.fillBottom = Rgb::hex(0xFAB005);
                style.gradient = true;
                style.outline = Rgb::hex(0x5C3A00);
                style.outlineWidth = 4;
                art::drawTextCentered(cr, "*2", 60, 30, 42, style);
            }});
    s.part({"twinkle", 30, 30, 15, 15, [](cairo_t* cr) {
                art::star(cr, 15, 15, 14, 3, 4);
                art::setColor(cr, art::WHITE);
                cairo_fill(cr);
            }});
    s.bone("root");
    s.bone("coin", "root", 0, 10, 1).with(skel::show("coin"));
    s.bone("times2", "root", 30, -50, 2).with(skel::show("times2"));
    s.bone("twinkle", "root", -40, 50, 3).with(skel::show("twinkle"));
    // Narrowing x to 0.08 and back looks like a coin turning edge-on, twice a loop; the 130-pixel
    // picture is about 10 wide at its thinnest. The twinkle is brightest at 15 and 45 and
    // transparent at 0, 30 and 60, so its return from (45, 20) to (-40, 50) when the loop restarts
    // isn't seen.
    s.movement("zhuan", 60, true)
        .track("coin", {Key(0).scale(1, 1), Key(15).scale(0.08, 1), Key(30).scale(1, 1), Key(45).scale(0.08, 1),
                        Key(60).scale(1, 1)})
        .track("times2", {Key(0).scale(1), Key(30).scale(1.15), Key(60).scale(1)})
        .track("twinkle", {Key(0).alpha(0).scale(0.3).pos(-40, 50), Key(15).alpha(255).scale(1.2), Key(30).alpha(0),
                           Key(31).pos(45, 20), Key(45).alpha(255).scale(1.2), Key(60).alpha(0).scale(0.3)});
    return s;
}

skel::Skeleton fallingStreaks() {
    skel::Skeleton s;
    s.name = "xialuoxian";
    setBounds(s, 360, 640);
    s.part({"streak", 14, 200, 7, 100, [](cairo_t* cr) {
                cairo_rectangle(cr, 2, 0, 10, 200);
                cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 200);
                cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0);
                cairo_pattern_add_color_stop_rgba(fade, 1, 0.85, 0.95, 1, 0.9);
                cairo_set_source(cr, fade);
                cairo_fill(cr);
                cairo_pattern_destroy(fade);
            }});
    s.bone("root");
    auto& m = s.movement("xialuo", 30, true);
    // The streak is 200 high with its pivot in the middle, so at 760 its lower edge is at 660,
    // above the bound of 640, and at -760 it is out of view likewise. That hides the jump back to
    // the top.
    const double top = 760, bottom = -760;
    for (int i = 0; i < 12; ++i) {
        const std::string bone = "line" + std::to_string(i);
        const double x = -330 + i * 60;
        // The 7 shares no factor with 30, so the twelve phases differ: 0, 7, 14, 21, 28, 5 and so
        // on. None of them is 1, which would put the key at 31 - phase on frame 30, together with
        // the closing key.
        const int phase = (i * 7) % 30;
        s.bone(bone, "root", x, top, 1).with(skel::show("streak"));
        // Each streak runs top to bottom once per loop, starting `phase` frames into its run.
        const double start = top + (bottom - top) * phase / 30.0;
        // With phase 7 the streak starts at 760 - 1520 * 7 / 30 = 405.3, reaches the bottom at
        // frame 23, is back at the top at 24 and comes down to 405.3 at 30, which matches the
        // loop's start.
        std::vector<Key> keys{Key(0).py(start)};
        if (phase > 0) {
            // Held, so that the streak jumps to the top in the next frame rather than sliding up
            // across the screen.
            keys.push_back(Key(30 - phase).py(bottom).hold());
            keys.push_back(Key(31 - phase).py(top));
        }
        keys.push_back(Key(30).py(phase > 0 ? start : bottom));
        m.track(bone, keys);
    }
    return s;
}

skel::Skeleton fleeingMagic() {
    skel::Skeleton s;
    s.name = "mofapinxiaoshi";
    s.atlas = true;
    setBounds(s, 60, 60);
    s.part({"orb", 70, 70, 35, 35, [](cairo_t* cr) {
                art::glow(cr, 35, 35, 35, Rgb::hex(0xE599F7), 1.0);
                art::ellipse(cr, 35, 35, 16, 16);
                art::fillRadial(cr, 30, 30, 20, art::WHITE, Rgb::hex(0xBE4BDB));
            }});
    s.part({"spark", 20, 20, 10, 10, [](cairo_t* cr) {
                art::star(cr, 10, 10, 9, 3, 4);
                art::setColor(cr, Rgb::hex(0xF3D9FA));
                cairo_fill(cr);
            }});
    s.bone("root");
    s.bone("orb", "root", 0, 0, 2).with(skel::show("orb"));
    auto& m = s.movement("xiaoshi", 75, false);
    // No key moves the orb: it swells, shrinks and fades on the spot, so the flight to the corner
    // isn't part of this movement.
    m.track("orb", {Key(0).scale(0.4).alpha(255), Key(10).scale(1.2), Key(60).scale(1.0), Key(75).scale(0.2).alpha(0)});
    for (int i = 0; i < 4; ++i) {
        const std::string bone = "trail" + std::to_string(i);
        s.bone(bone, "root", -14.0 - i * 10, 0, 1).with(skel::show("spark"));
        // Odd and even sparks swing to opposite sides, 6 up or down, and then change over. Each
        // reaches its first peak three frames after the one before, so the row ripples; after that
        // peak a spark fades until 75.
        m.track(bone, {Key(0).alpha(0).py(0), Key(6 + i * 3).alpha(255).py(i % 2 ? 6 : -6), Key(40 + i * 3).py(i % 2 ? -6 : 6),
                       Key(75).alpha(0)});
    }
    return s;
}

skel::Skeleton spellIcon() {
    skel::Skeleton s;
    s.name = "shandianmofashu";
    setBounds(s, 60, 60);
    s.part({"glow", 120, 120, 60, 60, [](cairo_t* cr) { art::glow(cr, 60, 60, 60, Rgb::hex(0xFFF3BF), 0.9); }});
    s.part({"ring", 116, 116, 58, 58, [](cairo_t* cr) {
                const double dash[] = {10, 8};
                art::ellipse(cr, 58, 58, 52, 52);
                cairo_set_dash(cr, dash, 2, 0);
                art::setColor(cr, Rgb::hex(0xFAB005));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }});
    s.bone("root");
    s.bone("glow", "root", 0, 0, 0).with(skel::show("glow"));
    s.bone("ring", "root", 0, 0, 1).with(skel::show("ring"));
    // One display per spell (symbols 10 to 16), the symbol icons of the pack; movement k shows spell 10 + k.
    skel::Bone& icon = s.bone("tubiao", "root", 0, 0, 2);
    for (int symbol = 10; symbol <= 16; ++symbol) {
        skel::Display d;
        // These displays name image files, where the other bones show parts drawn here. The order
        // of adding fixes the index that show(k) uses: symbol 10 becomes display 0 and symbol 16
        // display 6.
        d.image = std::string(GestureRecognizer::kSymbolIcons[size_t(symbol)]) + ".png";
        icon.with(d);
    }
    // The order must match the displays above, as k picks both the name and the picture:
    // "shandian" is k 2 and shows symbol 12. The seven movements differ in nothing else.
    const char* names[7] = {"luoxuan", "xingxing", "shandian", "aixin", "oumiga", "fai", "beita"};
    for (int k = 0; k < 7; ++k) {
        s.movement(names[k], 60, true)
            .track("tubiao", {Key(0).show(k).scale(1), Key(30).scale(1.1), Key(60).scale(1)})
            .track("glow", {Key(0).alpha(140), Key(30).alpha(255), Key(60).alpha(140)})
            .track("ring", {Key(0).rot(0), Key(60).rot(180)});
    }
    return s;
}

void drawDome(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 132);
    // The upper and lower edges share their end points, which makes a crescent: in the middle the
    // upper one is at y 40.5 and the lower one at 78. Moving the control points changes its
    // thickness.
    cairo_curve_to(cr, 60, 10, 520, 10, 574, 132);
    cairo_curve_to(cr, 500, 60, 80, 60, 6, 132);
    cairo_close_path(cr);
    art::fillVertical(cr, Rgb::hex(0xC5F6FA), Rgb::hex(0x15AABF), 20, 132, 0.75);
    art::setColor(cr, Rgb::hex(0x0B7285));
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    // Turns the kept path into the clip and empties it, so the hexagons start afresh and are cut
    // off at the dome's edge. The restore lifts the clip.
    cairo_clip(cr);
    art::setColor(cr, art::WHITE, 0.45);
    cairo_set_line_width(cr, 1.5);
    for (double x = 20; x < 580; x += 34) {  // a honeycomb glint
        for (double y = 20; y < 140; y += 30) {
            // Odd rows shift by 17, half of the 34 spacing, to interlock like a comb: y 20 is row
            // 0, 50 row 1, 80 row 2 and 110 row 3.
            double ox = (int(y / 30) % 2) * 17;
            std::vector<art::Point> hex;
            for (int i = 0; i < 6; ++i) hex.push_back({x + ox + 12 * std::cos(i * M_PI / 3), y + 12 * std::sin(i * M_PI / 3)});
            art::polygon(cr, hex);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

skel::Skeleton shield() {
    skel::Skeleton s;
    s.name = "fanghuzhao";
    s.atlas = true;
    setBounds(s, 290, 70);
    s.part({"dome", 580, 140, 290, 70, drawDome});
    s.part({"piece", 60, 40, 30, 20, [](cairo_t* cr) {
                art::polygon(cr, {{4, 30}, {24, 4}, {56, 12}, {44, 36}});
                art::fillAndOutline(cr, Rgb::hex(0x99E9F2), Rgb::hex(0x0B7285), 2, 0.85);
            }});
    s.bone("root");
    s.bone("dome", "root", 0, 0, 1).with(skel::show("dome"));
    s.movement("daiji", 60, true).track("dome", {Key(0).alpha(190).scale(1, 1), Key(30).alpha(255).scale(1.01, 1.04),
                                                 Key(60).alpha(190).scale(1, 1)});
    s.movement("chuxian", 30, false).track("dome", {Key(0).alpha(0).scale(0.1, 0.4), Key(18).alpha(255).scale(1.06, 1.1),
                                                    Key(30).scale(1, 1)});
    auto& shatter = s.movement("posui", 30, false);
    shatter.track("dome", {Key(0).alpha(255).scale(1), Key(4).scale(1.05), Key(8).alpha(0)});
    for (int i = 0; i < 8; ++i) {
        const std::string bone = "piece" + std::to_string(i);
        const double x = -250 + i * 70;
        // Lays the pieces along an arch like the dome's: the leftmost sits at 40 - 250 * 0.12 =
        // 10, the one at x 30 at 36.4.
        const double y = 40 - std::abs(x) * 0.12;
        s.bone(bone, "root", x, y, 2).alpha(0).with(skel::show("piece"));
        // The pieces spread by the factor 1.3 and drop by 60, 80 or 100, with neighbours turning
        // in opposite directions. Piece 0 goes from (-250, 10) to (-325, -50).
        shatter.track(bone, {Key(0).alpha(0).pos(x, y).rot(0), Key(4).alpha(255),
                             Key(30).alpha(0).pos(x * 1.3, y - 60 - (i % 3) * 20).rot((i % 2 ? 1 : -1) * 120)});
    }
    return s;
}

void drawSwirl(cairo_t* cr, double size, const Rgb& color, double alpha) {
    const double c = size / 2;
    // Four arms a quarter turn apart, each winding outward by 2.6 radians, about 149 degrees. For
    // size 300 the radius grows from 18 to 145.5.
    for (int arm = 0; arm < 4; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            double t = i / 40.0;
            double a = arm * M_PI / 2 + t * 2.6;
            double r = c * (0.12 + 0.85 * t);
            double x = c + r * std::cos(a), y = c + r * std::sin(a);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        art::setColor(cr, color, alpha);
        cairo_set_line_width(cr, size * 0.07);
        cairo_stroke(cr);
    }
}

skel::Skeleton blackHole() {
    skel::Skeleton s;
    s.name = "quanpinxiaochu";
    s.atlas = true;
    setBounds(s, 170, 170);
    s.part({"halo", 340, 340, 170, 170, [](cairo_t* cr) {
                art::ellipse(cr, 170, 170, 168, 168);
                // Both colours are the same and just the alpha falls, from 0.6 to 0, so the halo
                // melts away without a rim.
                art::fillRadial(cr, 170, 170, 168, Rgb::hex(0x5F3DC4), Rgb::hex(0x5F3DC4), 0.6, 0.0);
            }});
    s.part({"swirl", 300, 300, 150, 150, [](cairo_t* cr) { drawSwirl(cr, 300, Rgb::hex(0x9775FA), 0.9); }});
    s.part({"swirl2", 220, 220, 110, 110, [](cairo_t* cr) { drawSwirl(cr, 220, Rgb::hex(0xE5DBFF), 0.7); }});
    s.part({"core", 90, 90, 45, 45, [](cairo_t* cr) {
                art::ellipse(cr, 45, 45, 40, 40);
                art::fillRadial(cr, 45, 45, 40, Rgb::hex(0x000000), Rgb::hex(0x3B1F7A));
                art::setColor(cr, Rgb::hex(0xD0BFFF));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }});
    s.bone("root");
    s.bone("halo", "root", 0, 0, 0).with(skel::show("halo"));
    s.bone("swirl", "root", 0, 0, 1).with(skel::show("swirl"));
    s.bone("swirl2", "root", 0, 0, 2).with(skel::show("swirl2"));
    s.bone("core", "root", 0, 0, 3).with(skel::show("core"));
    // The smaller swirl turns one and a half times as fast as the larger. Its -540 degrees still
    // loop without a jump, because the four arms look the same after each quarter turn and 540 is
    // six of those; a new end angle has to be a multiple of 90 as well.
    s.movement("xuanzhuan", 60, true)
        .track("swirl", {Key(0).rot(0), Key(60).rot(-360)})
        .track("swirl2", {Key(0).rot(0), Key(60).rot(-540)})
        .track("core", {Key(0).scale(1), Key(30).scale(1.12), Key(60).scale(1)})
        .track("halo", {Key(0).scale(0.95).alpha(200), Key(30).scale(1.05).alpha(255), Key(60).scale(0.95).alpha(200)});
    return s;
}

skel::Skeleton fireball() {
    skel::Skeleton s;
    s.name = "huoqiu";
    setBounds(s, 40, 40);
    s.part({"ball", 80, 80, 40, 40, [](cairo_t* cr) {
                art::glow(cr, 40, 40, 40, Rgb::hex(0xFFA94D), 0.9);
                cairo_new_path(cr);
                cairo_move_to(cr, 40, 6);
                cairo_curve_to(cr, 56, 20, 66, 34, 62, 50);
                cairo_curve_to(cr, 58, 68, 22, 68, 18, 50);
                cairo_curve_to(cr, 14, 34, 28, 26, 40, 6);
                art::fillVertical(cr, Rgb::hex(0xFFE066), Rgb::hex(0xF03E3E), 6, 66);
                art::setColor(cr, Rgb::hex(0x862E00));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
                art::ellipse(cr, 40, 48, 10, 10);
                art::setColor(cr, Rgb::hex(0xFFF9DB));
                cairo_fill(cr);
            }});
    s.bone("root");
    s.bone("ball", "root", 0, 0, 1).with(skel::show("ball"));
    // A quick flicker: halfway through its 12 frames the flame is thinner, taller and leaning the
    // other way, and the last key equals the first so that the loop has no seam.
    s.movement("ran", 12, true)
        .track("ball", {Key(0).scale(1, 1).rot(-6), Key(6).scale(0.92, 1.1).rot(6), Key(12).scale(1, 1).rot(-6)});
    return s;
}

}  // namespace

// The builders are local to this file, so a new effect isn't written out until it is added here.
void makeSpellEffects(const art::Pack& pack) {
    skel::write(clock(), pack);
    skel::write(lightning(), pack);
    skel::write(hearts(), pack);
    skel::write(magicCircle(), pack);
    skel::write(doubleCoin(), pack);
    skel::write(fallingStreaks(), pack);
    skel::write(fleeingMagic(), pack);
    skel::write(spellIcon(), pack);
    skel::write(shield(), pack);
    skel::write(blackHole(), pack);
    skel::write(fireball(), pack);
}

}  // namespace animations
