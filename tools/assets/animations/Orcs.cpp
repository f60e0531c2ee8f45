// "shouren1" (thin orc), "shouren2" (warlock) and "shouren3" (fat orc). Movement indices are what the
// game plays: 0 hanging (idle), 1 death "Animation2", 2 casting "Animation1_Copy1", 3 falling
// "diaoluozhong", 4 start of the fall "kaishidiaoluo", 5 struck by lightning "shandian".
//
// Bone space has the feet at (0, 0). The bounds are centred there, so an orc standing on the ground
// line stands on its feet, and their height is chosen so that the balloon string the game hangs at
// (content height x scale - 90) starts in the orc's raised fists, 150 above the feet.

#include <string>

#include "animations/AnimationSet.h"
#include "animations/OrcParts.h"
#include "skeleton/Skeleton.h"

namespace animations {

namespace {

using skel::Key;

skel::Skeleton orc(const std::string& name, OrcKind kind, double scale) {
    const OrcFrame f = orcFrame(kind);
    const OrcLook look = orcLook(kind);
    skel::Skeleton s;
    s.name = name;
    // (height x scale - 90) must equal 150 x scale: height = 150 + 90 / scale.
    const double height = 150.0 + 90.0 / scale;
    const double width = look.torsoWidth + 54;
    s.bounds[0] = -width / 2;
    s.bounds[1] = -height / 2;
    s.bounds[2] = width;
    s.bounds[3] = height;

    s.part({"torso", f.torsoW, f.torsoH, f.torsoW / 2.0, f.torsoPivotY, [kind](cairo_t* cr) { drawOrcTorso(cr, kind); }});
    s.part({"head", f.headW, f.headH, f.headW / 2.0, f.headPivotY,
            [kind](cairo_t* cr) { drawOrcHead(cr, kind, OrcFace::NORMAL); }});
    s.part({"head_shock", f.headW, f.headH, f.headW / 2.0, f.headPivotY,
            [kind](cairo_t* cr) { drawOrcHead(cr, kind, OrcFace::SHOCKED); }});
    s.part({"head_daze", f.headW, f.headH, f.headW / 2.0, f.headPivotY,
            [kind](cairo_t* cr) { drawOrcHead(cr, kind, OrcFace::DAZED); }});
    s.part({"arm", f.armW, f.armH, f.armW / 2.0, f.armPivotY, [kind](cairo_t* cr) { drawOrcArm(cr, kind); }});
    s.part({"leg", f.legW, f.legH, f.legW / 2.0, f.legPivotY, [kind](cairo_t* cr) { drawOrcLeg(cr, kind); }});
    s.part({"zap", 110, 150, 55, 75, [](cairo_t* cr) { drawZap(cr, 110, 150); }});
    s.part({"spark", 48, 48, 24, 24, [](cairo_t* cr) { drawCastingSpark(cr, 48); }});
    if (kind == OrcKind::WARLOCK) s.part({"staff", 16, 100, 8, 90, [](cairo_t* cr) { drawWarlockStaff(cr); }});
    const double barWidth = look.gripX * 2 + 30;
    s.part({"bar", int(barWidth), 18, barWidth / 2, 9, [barWidth](cairo_t* cr) { drawHangingBar(cr, barWidth); }});

    const double lean = f.armLean;
    s.bone("root");
    if (kind == OrcKind::WARLOCK) s.bone("staff", "root", -8, f.hipY + 10, 0).rot(20).with(skel::show("staff"));
    s.bone("legL", "root", -f.legX, f.hipY, 1).rot(8).with(skel::show("leg"));
    s.bone("legR", "root", f.legX, f.hipY, 1).rot(-8).with(skel::show("leg"));
    s.bone("body", "root", 0, f.hipY, 2).with(skel::show("torso"));
    // The balloon strings are tied to this bar, which the orc holds; it goes with the last balloon.
    s.bone("bar", "root", 0, GRIP_HEIGHT, 2).with(skel::show("bar"));
    s.bone("armL", "body", -f.shoulderX, f.shoulderY, 3).rot(lean).with(skel::show("arm"));
    s.bone("armR", "body", f.shoulderX, f.shoulderY, 3).rot(-lean).with(skel::show("arm"));
    s.bone("head", "body", 0, f.neckY, 4)
        .with(skel::show("head")).with(skel::show("head_shock")).with(skel::show("head_daze"));
    s.bone("spark", "armL", 0, f.armLength, 6).alpha(0).with(skel::show("spark"));
    s.bone("zap", "root", 0, 75, 7).alpha(0).with(skel::show("zap"));

    // 0: hanging from the string, legs swinging
    s.movement("daiji", 80, true)
        .track("legL", {Key(0).rot(8), Key(40).rot(-6), Key(80).rot(8)})
        .track("legR", {Key(0).rot(-8), Key(40).rot(4), Key(80).rot(-8)})
        .track("body", {Key(0).rot(0), Key(40).rot(2.5), Key(80).rot(0)})
        .track("armL", {Key(0).rot(lean), Key(40).rot(lean - 2.5), Key(80).rot(lean)})
        .track("armR", {Key(0).rot(-lean), Key(40).rot(-lean - 2.5), Key(80).rot(-lean)})
        .track("head", {Key(0).rot(-3).show(0), Key(40).rot(4), Key(80).rot(-3)});

    // 1: the death on the ground: it topples over, dazed, and fades away
    s.movement("Animation2", 42, false)
        .track("root", {Key(0).rot(0).py(0), Key(10).rot(-70).py(8), Key(14).rot(-90).py(6), Key(18).rot(-84),
                        Key(22).rot(-90)})
        .track("head", {Key(0).show(1), Key(10).show(2)})
        .track("armL", {Key(0).rot(lean), Key(14).rot(60)})
        .track("armR", {Key(0).rot(-lean), Key(14).rot(-110)})
        .track("legL", {Key(0).rot(8), Key(14).rot(30)})
        .track("legR", {Key(0).rot(-8), Key(14).rot(-20)})
        .track("root", {Key(30).alpha(255), Key(42).alpha(0)})
        .track("bar", {Key(0).alpha(0)})
        .track("zap", {Key(0).alpha(0)});
    if (kind == OrcKind::WARLOCK) s.movements.back().track("staff", {Key(0).alpha(255), Key(10).alpha(0)});

    // 2: casting: one fist leaves the string and throws a spark
    s.movement("Animation1_Copy1", 40, false)
        .track("armL", {Key(0).rot(lean), Key(10).rot(-75), Key(18).rot(-45), Key(26).rot(-75), Key(40).rot(lean)})
        .track("spark", {Key(0).alpha(0).scale(0.3).rot(0), Key(10).alpha(255).scale(1.2), Key(18).scale(0.8).rot(45),
                         Key(26).scale(1.3).rot(90), Key(34).alpha(0).scale(0.4)})
        .track("head", {Key(0).show(0).rot(0), Key(10).rot(-8), Key(30).rot(-8), Key(40).rot(0)});
    if (kind == OrcKind::WARLOCK) {
        s.movements.back().track("staff", {Key(0).rot(20), Key(12).rot(-25), Key(30).rot(-25), Key(40).rot(20)});
    }

    // 3: falling: flailing arms and kicking legs
    s.movement("diaoluozhong", 16, true)
        .track("bar", {Key(0).alpha(0)})
        .track("head", {Key(0).show(1).rot(-6), Key(8).rot(6), Key(16).rot(-6)})
        .track("armL", {Key(0).rot(-35), Key(8).rot(25), Key(16).rot(-35)})
        .track("armR", {Key(0).rot(25), Key(8).rot(-35), Key(16).rot(25)})
        .track("legL", {Key(0).rot(30), Key(8).rot(-10), Key(16).rot(30)})
        .track("legR", {Key(0).rot(-10), Key(8).rot(-30), Key(16).rot(-10)});

    // 4: the moment the last balloon bursts: a start, arms up in alarm
    s.movement("kaishidiaoluo", 24, false)
        .track("bar", {Key(0).alpha(255).py(GRIP_HEIGHT), Key(10).alpha(0).py(GRIP_HEIGHT + 30)})
        .track("head", {Key(0).show(1)})
        .track("body", {Key(0).py(f.hipY), Key(8).py(f.hipY + 12), Key(24).py(f.hipY)})
        .track("armL", {Key(0).rot(lean), Key(8).rot(-40), Key(24).rot(-30)})
        .track("armR", {Key(0).rot(-lean), Key(8).rot(40), Key(24).rot(30)})
        .track("legL", {Key(0).rot(8), Key(8).rot(28), Key(24).rot(20)})
        .track("legR", {Key(0).rot(-8), Key(8).rot(-28), Key(24).rot(-20)});

    // 5: struck by lightning: shaking in a crackling glow
    auto& struck = s.movement("shandian", 40, false);
    std::vector<Key> shake, flicker;
    for (int frame = 0; frame <= 32; frame += 2) {
        shake.push_back(Key(frame).px(frame % 4 == 0 ? -4 : 4).hold());
        flicker.push_back(Key(frame).alpha(frame % 4 == 0 ? 255 : 110).hold());
    }
    shake.push_back(Key(34).px(0));
    flicker.push_back(Key(34).alpha(0));
    struck.track("root", shake).track("zap", flicker).track("head", {Key(0).show(2)}).track("bar", {Key(0).alpha(0)})
        .track("armL", {Key(0).rot(-30), Key(40).rot(-30)})
        .track("armR", {Key(0).rot(30), Key(40).rot(30)});
    return s;
}

}  // namespace

void makeOrcs(const art::Pack& pack) {
    skel::write(orc("shouren1", OrcKind::THIN, 1.0), pack);
    skel::write(orc("shouren2", OrcKind::WARLOCK, 1.2), pack);
    skel::write(orc("shouren3", OrcKind::FAT, 1.2), pack);
}

}  // namespace animations
