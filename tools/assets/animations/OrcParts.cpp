/*
 * Draws the orcs as separate body parts with cairo and can put them together into one whole
 * figure. orcLook holds the colours and measurements of a kind, and orcFrame turns them into
 * picture sizes, pivots and joint positions. The part functions call both for themselves, so a
 * part is drawn around the same pivot it is later hung from. drawOrcFigure does that hanging, from
 * back to front. The current path belongs to the cairo context and outlasts save and restore,
 * which is why the drawing code keeps clearing it.
 */
#include "animations/OrcParts.h"

#include <cmath>

#include "art/Draw.h"
#include "art/Palette.h"

namespace animations {

using art::Rgb;

// Values are filled in by position and must follow the field order of OrcLook: five colours, then
// torso width and height, head size, arm width, leg length and grip. The thin orc thus has a torso
// of 44 by 48 and fists 22 to either side of the middle.
OrcLook orcLook(OrcKind kind) {
    switch (kind) {
    case OrcKind::THIN:
        return {Rgb::hex(0x82B74B), Rgb::hex(0x5E8C32), Rgb::hex(0x8D5A2B), Rgb::hex(0x6B4220), Rgb::hex(0xC9A66B),
                44, 48, 50, 16, 36, 22};
    case OrcKind::WARLOCK:
        return {Rgb::hex(0x74A846), Rgb::hex(0x527A2E), Rgb::hex(0x6741D9), Rgb::hex(0x4527A0), Rgb::hex(0xFFD43B),
                50, 52, 48, 17, 34, 24};
    case OrcKind::FAT:
        return {Rgb::hex(0x5F9434), Rgb::hex(0x426B22), Rgb::hex(0x868E96), Rgb::hex(0x5C636A), Rgb::hex(0xC98A00),
                70, 52, 54, 21, 30, 30};
    }
    return orcLook(OrcKind::THIN);
}

// Joints are in bone space, with y up from the feet, while pivots are in picture space, with y
// down from the top. neckY and shoulderY count from the hips, so a user adds hipY or attaches them
// to a bone at the hips.
OrcFrame orcFrame(OrcKind kind) {
    const OrcLook look = orcLook(kind);
    OrcFrame f;
    f.hipY = look.legLength - 2;
    f.neckY = look.torsoHeight - 6;
    f.shoulderX = look.torsoWidth * 0.36;
    f.shoulderY = look.torsoHeight - 12;
    f.legX = look.torsoWidth * 0.2;
    // The raised arms reach from the shoulders to the bar.
    const double shoulderHeight = f.hipY + f.shoulderY;
    // Shoulder to grip as a right triangle. The thin orc's shoulder is at x 15.84 and height 34 +
    // 36 = 70, so dx is -6.16, dy is 80 and the arm is about 80.2 long.
    const double dx = f.shoulderX - look.gripX, dy = GRIP_HEIGHT - shoulderHeight;
    f.armLength = std::sqrt(dx * dx + dy * dy);
    // dx comes first, so the angle is measured from the vertical. A negative result, about -4.4
    // degrees for the thin orc, tips the raised left arm outwards, because the grip lies further
    // out than the shoulder.
    f.armLean = std::atan2(dx, dy) * 180.0 / M_PI;

    f.torsoW = int(look.torsoWidth) + 8;
    f.torsoH = int(look.torsoHeight) + 14;
    f.headW = int(look.headSize * 1.5);
    f.headH = int(look.headSize * 1.45) + 8;
    f.armW = int(look.armWidth) + 10;
    f.armH = int(f.armLength) + 18;
    f.legW = int(look.armWidth) + 14;
    f.legH = int(look.legLength) + 10;
    // Torso, head and arm rise from their pivot, so it is counted from the bottom edge; the leg
    // hangs from its pivot, which therefore lies near the top.
    f.torsoPivotY = f.torsoH - 6;
    f.headPivotY = f.headH - 6;
    f.armPivotY = f.armH - 8;
    f.legPivotY = 5;
    return f;
}

void drawOrcTorso(cairo_t* cr, OrcKind kind) {
    const OrcLook look = orcLook(kind);
    const OrcFrame f = orcFrame(kind);
    const double cx = f.torsoW / 2.0, hip = f.torsoPivotY, top = hip - look.torsoHeight, w = look.torsoWidth;
    cairo_new_path(cr);
    // shoulders wide, waist narrower (a fat orc is round)
    if (kind == OrcKind::FAT) {
        art::ellipse(cr, cx, hip - look.torsoHeight * 0.48, w / 2, look.torsoHeight * 0.55);
    } else {
        art::smoothClosed(cr, {{cx - w * 0.5, top + 6}, {cx, top}, {cx + w * 0.5, top + 6}, {cx + w * 0.38, hip - 4},
                               {cx, hip + 2}, {cx - w * 0.38, hip - 4}});
    }
    art::fillVertical(cr, look.skin.lighter(0.1), look.skinShade, top, hip);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    switch (kind) {
    case OrcKind::THIN: {
        // chest marks, belt and loincloth
        art::setColor(cr, look.skinShade.darker(0.2));
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, cx - 9, top + 16);
        cairo_curve_to(cr, cx - 4, top + 20, cx - 2, top + 20, cx, top + 17);
        cairo_move_to(cr, cx + 9, top + 16);
        cairo_curve_to(cr, cx + 4, top + 20, cx + 2, top + 20, cx, top + 17);
        cairo_stroke(cr);
        art::roundedRect(cr, cx - w * 0.4, hip - 14, w * 0.8, 8, 3);
        art::fillAndOutline(cr, look.cloth.darker(0.2), art::INK, 2);
        cairo_new_path(cr);
        art::polygon(cr, {{cx - w * 0.32, hip - 7}, {cx + w * 0.32, hip - 7}, {cx + w * 0.22, hip + 5}, {cx, hip + 2},
                          {cx - w * 0.22, hip + 5}});
        art::fillAndOutline(cr, look.cloth, art::INK, 2);
        cairo_new_path(cr);
        art::roundedRect(cr, cx - 4, hip - 15, 8, 10, 2);
        art::fillAndOutline(cr, look.trim, art::INK, 1.5);
        break;
    }
    case OrcKind::WARLOCK: {
        // a long robe over the body, with a golden trim and a rune
        cairo_new_path(cr);
        art::polygon(cr, {{cx - w * 0.42, top + 8}, {cx + w * 0.42, top + 8}, {cx + w * 0.5, hip + 6},
                          {cx - w * 0.5, hip + 6}});
        art::fillVertical(cr, look.cloth.lighter(0.15), look.clothShade, top, hip);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_move_to(cr, cx, top + 8);
        cairo_line_to(cr, cx, hip + 6);
        art::setColor(cr, look.trim);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        art::star(cr, cx, top + 26, 7, 3, 5);
        art::fillAndOutline(cr, look.trim, art::INK, 1.2);
        break;
    }
    case OrcKind::FAT: {
        // an iron chest plate with rivets and a belly peeking out below it
        cairo_new_path(cr);
        // The plate is 26 high from top + 6, so it ends at top + 32, and the belt begins at hip -
        // 16, which is top + 36. The 4 pixels between them are the visible belly.
        art::roundedRect(cr, cx - w * 0.36, top + 6, w * 0.72, look.torsoHeight * 0.5, 10);
        art::fillVertical(cr, look.cloth.lighter(0.35), look.clothShade, top, top + look.torsoHeight * 0.5);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        for (double rx : {-0.26, 0.26}) {
            art::ellipse(cr, cx + w * rx, top + 12, 2.5, 2.5);
            art::fillAndOutline(cr, look.trim, art::INK, 1);
            cairo_new_path(cr);
        }
        art::roundedRect(cr, cx - w * 0.42, hip - 16, w * 0.84, 9, 4);
        art::fillAndOutline(cr, Rgb::hex(0x6B4220), art::INK, 2);
        cairo_new_path(cr);
        art::roundedRect(cr, cx - 6, hip - 18, 12, 12, 3);
        art::fillAndOutline(cr, look.trim, art::INK, 1.5);
        break;
    }
    }
    // Leaves no path behind, whichever branch ran, so the next shape cannot join up with this one.
    cairo_new_path(cr);
}

void drawOrcHead(cairo_t* cr, OrcKind kind, OrcFace face) {
    const OrcLook look = orcLook(kind);
    const OrcFrame f = orcFrame(kind);
    const double s = look.headSize;
    const double cx = f.headW / 2.0, neck = f.headPivotY, cy = neck - s * 0.5;
    cairo_new_path(cr);
    // pointy ears
    for (int side : {-1, 1}) {
        art::polygon(cr, {{cx + side * s * 0.36, cy - s * 0.12}, {cx + side * s * 0.74, cy - s * 0.3},
                          {cx + side * s * 0.4, cy + s * 0.12}});
        art::fillAndOutline(cr, look.skin, art::INK, 2.2);
        cairo_new_path(cr);
    }
    art::smoothClosed(cr, {{cx, cy - s * 0.5}, {cx + s * 0.42, cy - s * 0.3}, {cx + s * 0.46, cy + s * 0.12},
                           {cx + s * 0.3, cy + s * 0.44}, {cx, cy + s * 0.52}, {cx - s * 0.3, cy + s * 0.44},
                           {cx - s * 0.46, cy + s * 0.12}, {cx - s * 0.42, cy - s * 0.3}});
    art::fillRadial(cr, cx - s * 0.15, cy - s * 0.2, s * 0.8, look.skin.lighter(0.15), look.skinShade);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    // brow
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.12);
    cairo_curve_to(cr, cx - s * 0.12, cy - s * 0.24, cx + s * 0.12, cy - s * 0.24, cx + s * 0.3, cy - s * 0.12);
    art::setColor(cr, look.skinShade.darker(0.35));
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);

    const double eyeY = cy - s * 0.02, eyeX = s * 0.16;
    if (face == OrcFace::DAZED) {
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 2.5);
        for (int side : {-1, 1}) {
            double ex = cx + side * eyeX;
            cairo_move_to(cr, ex - 5, eyeY - 5);
            cairo_line_to(cr, ex + 5, eyeY + 5);
            cairo_move_to(cr, ex + 5, eyeY - 5);
            cairo_line_to(cr, ex - 5, eyeY + 5);
        }
        cairo_stroke(cr);
    } else {
        // Shocked eyes are taller than wide (radii 7.5 and 9), normal ones slightly flat (6 and
        // 5.4). The pupil is raised by 1.8 in the normal face; a shocked one stares straight
        // ahead.
        const double r = face == OrcFace::SHOCKED ? 7.5 : 6.0;
        for (int side : {-1, 1}) {
            double ex = cx + side * eyeX;
            art::ellipse(cr, ex, eyeY, r, r * (face == OrcFace::SHOCKED ? 1.2 : 0.9));
            art::fillAndOutline(cr, Rgb::hex(0xFFF9DB), art::INK, 1.8);
            cairo_new_path(cr);
            // pupils look up at the balloon; red eyes for the warlock
            art::ellipse(cr, ex + side * 0.5, eyeY - (face == OrcFace::SHOCKED ? 0 : 1.8), r * 0.45, r * 0.45);
            art::setColor(cr, kind == OrcKind::WARLOCK ? Rgb::hex(0xC92A2A) : art::INK);
            cairo_fill(cr);
        }
    }
    // nose
    art::ellipse(cr, cx, cy + s * 0.13, s * 0.1, s * 0.07);
    art::setColor(cr, look.skinShade.darker(0.2));
    cairo_fill(cr);
    // mouth and tusks
    const double mouthY = cy + s * 0.3;
    if (face == OrcFace::NORMAL) {
        cairo_move_to(cr, cx - s * 0.18, mouthY);
        cairo_curve_to(cr, cx - s * 0.05, mouthY + 4, cx + s * 0.05, mouthY + 4, cx + s * 0.18, mouthY);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    } else {
        art::ellipse(cr, cx, mouthY + 1, s * 0.11, s * 0.09);
        art::fillAndOutline(cr, Rgb::hex(0x5C1A1A), art::INK, 2.0);
        cairo_new_path(cr);
    }
    for (int side : {-1, 1}) {
        art::polygon(cr, {{cx + side * s * 0.14, mouthY}, {cx + side * s * 0.2, mouthY - s * 0.17},
                          {cx + side * s * 0.23, mouthY + 1}});
        art::fillAndOutline(cr, Rgb::hex(0xFFF8E1), art::INK, 1.5);
        cairo_new_path(cr);
    }

    // headgear
    if (kind == OrcKind::WARLOCK) {
        // Up the left side to a tip right of the middle, down the right side, then back along an
        // arch. The arch rises to about 0.24 s above cy, just over the brow, so the face stays
        // free.
        cairo_move_to(cr, cx - s * 0.5, cy - s * 0.05);
        cairo_curve_to(cr, cx - s * 0.52, cy - s * 0.62, cx - s * 0.1, cy - s * 0.75, cx + s * 0.12, cy - s * 0.86);
        cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.6, cx + s * 0.52, cy - s * 0.5, cx + s * 0.5, cy - s * 0.05);
        cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.3, cx - s * 0.3, cy - s * 0.3, cx - s * 0.5, cy - s * 0.05);
        art::fillVertical(cr, look.cloth.lighter(0.15), look.clothShade, cy - s * 0.86, cy);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    } else if (kind == OrcKind::FAT) {
        cairo_new_path(cr);
        // With y pointing down, pi to 2 pi is the upper half of the circle, and closing the path
        // adds the flat rim. The top is 0.18 s + 0.44 s = 0.62 s above cy, where the gradient
        // starts.
        cairo_arc(cr, cx, cy - s * 0.18, s * 0.44, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        art::fillVertical(cr, Rgb::hex(0xCED4DA), Rgb::hex(0x6C757D), cy - s * 0.62, cy - s * 0.18);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        for (int side : {-1, 1}) {  // horns
            cairo_move_to(cr, cx + side * s * 0.34, cy - s * 0.38);
            cairo_curve_to(cr, cx + side * s * 0.6, cy - s * 0.45, cx + side * s * 0.66, cy - s * 0.62,
                           cx + side * s * 0.62, cy - s * 0.78);
            cairo_curve_to(cr, cx + side * s * 0.52, cy - s * 0.6, cx + side * s * 0.44, cy - s * 0.54,
                           cx + side * s * 0.3, cy - s * 0.52);
            art::fillAndOutline(cr, Rgb::hex(0xFFF3D6), art::INK, 1.8);
            cairo_new_path(cr);
        }
    } else {
        // a tuft of hair
        art::polygon(cr, {{cx - 8, cy - s * 0.46}, {cx - 2, cy - s * 0.66}, {cx + 2, cy - s * 0.5}, {cx + 8, cy - s * 0.68},
                          {cx + 9, cy - s * 0.44}});
        art::fillAndOutline(cr, Rgb::hex(0x3B2A1A), art::INK, 1.5);
        cairo_new_path(cr);
    }
}

void drawOrcArm(cairo_t* cr, OrcKind kind) {
    const OrcLook look = orcLook(kind);
    const OrcFrame f = orcFrame(kind);
    // The arm is drawn straight up, fist at the top. Its length comes from the frame, so that
    // after turning by armLean the fist meets the bar; another length here would miss it. For the
    // thin orc the fist lies at 90 - 80.2, about 10 below the top edge.
    const double cx = f.armW / 2.0, shoulder = f.armPivotY, fist = shoulder - f.armLength, w = look.armWidth;
    cairo_new_path(cr);
    art::roundedRect(cr, cx - w / 2, fist, w, f.armLength + 4, w / 2);
    art::fillVertical(cr, look.skin, look.skinShade, fist, shoulder);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    if (kind == OrcKind::WARLOCK) {  // wide sleeve
        art::polygon(cr, {{cx - w * 0.6, shoulder + 3}, {cx + w * 0.6, shoulder + 3}, {cx + w * 0.85, shoulder - 30},
                          {cx - w * 0.85, shoulder - 30}});
        art::fillAndOutline(cr, look.cloth, art::INK, 2.0);
        cairo_new_path(cr);
    } else if (kind == OrcKind::FAT) {  // a bracer
        art::roundedRect(cr, cx - w * 0.58, fist + w * 0.9, w * 1.16, 10, 3);
        art::fillAndOutline(cr, look.trim.darker(0.2), art::INK, 1.8);
        cairo_new_path(cr);
    }
    art::ellipse(cr, cx, fist + 2, w * 0.62, w * 0.58);
    art::fillAndOutline(cr, look.skin.lighter(0.08), art::INK, 2.2);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.3, fist + 2);
    cairo_line_to(cr, cx + w * 0.3, fist + 2);
    art::setColor(cr, look.skinShade.darker(0.2));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void drawOrcLeg(cairo_t* cr, OrcKind kind) {
    const OrcLook look = orcLook(kind);
    const OrcFrame f = orcFrame(kind);
    const double cx = f.legW / 2.0, hip = f.legPivotY, foot = hip + look.legLength, w = look.armWidth * 0.95;
    cairo_new_path(cr);
    // Ends 6 above the sole, while the boot starts 11 above it, so the boot hides the lower end of
    // the leg.
    art::roundedRect(cr, cx - w / 2, hip - 2, w, look.legLength - 4, w / 2.5);
    art::fillVertical(cr, look.skin, look.skinShade, hip, foot);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    art::roundedRect(cr, cx - w * 0.7, foot - 11, w * 1.4, 11, 5);  // boot
    art::fillAndOutline(cr, Rgb::hex(0x5C3A1E), art::INK, 2.0);
    cairo_new_path(cr);
}

void drawWarlockStaff(cairo_t* cr) {
    cairo_new_path(cr);
    // Fixed coordinates for a picture of 16 by 100 with its pivot at (8, 90) on the shaft.
    // drawOrcFigure and the rig repeat these numbers, so they must change together.
    cairo_move_to(cr, 8, 96);
    cairo_line_to(cr, 8, 16);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    art::setColor(cr, art::WOOD);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    art::glow(cr, 8, 12, 12, Rgb::hex(0xE599F7), 0.9);
    art::ellipse(cr, 8, 12, 6, 6);
    art::fillAndOutline(cr, Rgb::hex(0xCC5DE8), art::INK, 1.8);
    cairo_new_path(cr);
}

void drawHangingBar(cairo_t* cr, double width) {
    cairo_new_path(cr);
    // The bar spans y 4 to 14, so its middle is at 9, the pivot that puts it on GRIP_HEIGHT.
    art::roundedRect(cr, 2, 4, width - 4, 10, 5);
    art::fillVertical(cr, art::WOOD.lighter(0.2), art::WOOD.darker(0.25), 4, 14);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // the knot where the strings are tied
    art::ellipse(cr, width / 2, 7, 5, 5);
    art::fillAndOutline(cr, Rgb::hex(0xC8A878), art::INK, 1.8);
    cairo_new_path(cr);
}

void drawZap(cairo_t* cr, double width, double height) {
    cairo_new_path(cr);
    const double cx = width / 2, cy = height / 2;
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7;
        double r0 = width * 0.22, r1 = width * 0.48;
        // The factor height / width stretches the ring of bolts to the picture's shape and needs a
        // width above zero. At 110 by 150 the outer radius is 52.8 across and 72 down.
        double x0 = cx + r0 * std::cos(a), y0 = cy + r0 * std::sin(a) * height / width;
        double x1 = cx + r1 * std::cos(a + 0.2), y1 = cy + r1 * std::sin(a + 0.2) * height / width;
        // The middle point is pushed 6 pixels sideways, which gives the bolt its kink. For i = 0
        // at 110 by 150 the line runs from (79.2, 75) over (93, 88.2) to (106.7, 89.3).
        double mx = (x0 + x1) / 2 + 6 * std::cos(a + M_PI / 2), my = (y0 + y1) / 2 + 6 * std::sin(a + M_PI / 2);
        art::doubleStroke(cr, {{x0, y0}, {mx, my}, {x1, y1}}, Rgb::hex(0xFFF3BF), 3, Rgb::hex(0x4DABF7), 7);
    }
    art::glow(cr, cx, cy, width * 0.45, Rgb::hex(0xA5D8FF), 0.35);
}

void drawCastingSpark(cairo_t* cr, double size) {
    const double c = size / 2;
    art::glow(cr, c, c, c, Rgb::hex(0xE599F7), 0.9);
    art::star(cr, c, c, c * 0.8, c * 0.3, 4);
    art::fillAndOutline(cr, Rgb::hex(0xF8F0FC), Rgb::hex(0x862E9C), 2);
    cairo_new_path(cr);
    art::star(cr, c + c * 0.55, c - c * 0.5, c * 0.25, c * 0.1, 4);
    art::setColor(cr, art::WHITE);
    cairo_fill(cr);
}

void drawOrcFigure(cairo_t* cr, OrcKind kind, double cx, double feetY, double scale, OrcFace face, double armSpread) {
    const OrcFrame f = orcFrame(kind);
    // cairo applies these steps to a point in reverse: the picture is shifted to put its pivot at
    // the origin, turned, scaled and then moved to the joint. Bone y points up and cairo's down,
    // hence the minus. At scale 2 the thin orc's hips, 34 high, land 68 above feetY.
    auto place = [&](double boneX, double boneY, double rotation, int w, int h, double pivotY, auto draw) {
        cairo_save(cr);
        cairo_translate(cr, cx + boneX * scale, feetY - boneY * scale);
        cairo_scale(cr, scale, scale);
        cairo_rotate(cr, rotation * M_PI / 180);
        cairo_translate(cr, -w / 2.0, -pivotY);
        draw();
        cairo_restore(cr);
    };
    // The calls run from back to front: staff, legs, torso, bar, arms, head. Joints and angles
    // repeat the resting pose of the rig, so a change to one belongs in the other too.
    if (kind == OrcKind::WARLOCK) {
        place(-8, f.hipY + 10, 20, 16, 100, 90, [&] { drawWarlockStaff(cr); });
    }
    for (int side : {-1, 1}) {
        // The left leg turns clockwise and the right one the other way, which moves both feet
        // outwards, about 5 pixels for a leg of 36.
        place(side * f.legX, f.hipY, side * -8.0, f.legW, f.legH, f.legPivotY, [&] { drawOrcLeg(cr, kind); });
    }
    place(0, f.hipY, 0, f.torsoW, f.torsoH, f.torsoPivotY, [&] { drawOrcTorso(cr, kind); });
    // Exactly 1, the default, is the pose in which the fists meet the bar. Another spread scales
    // the lean and leaves the bar out: 5 turns the thin orc's left arm to about -22 degrees.
    if (armSpread == 1.0) {
        const double barWidth = orcLook(kind).gripX * 2 + 30;
        place(0, GRIP_HEIGHT, 0, int(barWidth), 18, 9, [&] { drawHangingBar(cr, barWidth); });
    }
    for (int side : {-1, 1}) {
        place(side * f.shoulderX, f.hipY + f.shoulderY, -side * f.armLean * armSpread, f.armW, f.armH, f.armPivotY,
              [&] { drawOrcArm(cr, kind); });
    }
    place(0, f.hipY + f.neckY, 0, f.headW, f.headH, f.headPivotY, [&] { drawOrcHead(cr, kind, face); });
}

}  // namespace animations
