/*
 * Draws the princess from parts of fixed pixel size: skirt, bodice, arm and head, plus a loose
 * tear. drawPrincessFigure joins the body parts by putting a pivot of each picture on a joint
 * counted up from the feet. Those pivots are plain numbers that match the drawing coordinates, so
 * moving a shape inside its picture also means moving its pivot.
 */
#include "animations/PrincessParts.h"

#include <cmath>

#include "art/Draw.h"
#include "art/Palette.h"

namespace animations {

using art::Rgb;

namespace {

const Rgb GOWN = Rgb::hex(0xF783AC), GOWN_SHADE = Rgb::hex(0xD6336C), HAIR = Rgb::hex(0xFFD43B),
          HAIR_SHADE = Rgb::hex(0xE8A200), SKIN = Rgb::hex(0xFFE3D1), SKIN_SHADE = Rgb::hex(0xF2B8A0);

}  // namespace

void drawSkirt(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 4);
    cairo_curve_to(cr, 18, 30, 6, 50, 4, 70);
    cairo_curve_to(cr, 30, 76, 60, 76, 86, 70);
    cairo_curve_to(cr, 84, 50, 72, 30, 60, 4);
    cairo_close_path(cr);
    art::fillVertical(cr, GOWN.lighter(0.2), GOWN_SHADE, 4, 74);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Seven half circles, for x from 10 to 82. The step of 12 is twice the radius, so they touch,
    // and 0 to pi is the lower half because y points down.
    for (double x = 10; x < 84; x += 12) {  // frills
        cairo_new_path(cr);
        cairo_arc(cr, x + 4, 70, 6, 0, M_PI);
        art::fillAndOutline(cr, Rgb::hex(0xFFF0F6), art::INK, 1.5);
    }
    cairo_new_path(cr);
    for (double x : {30.0, 45.0, 60.0}) {
        cairo_move_to(cr, x < 45 ? x + 2 : x - 2, 12);
        cairo_line_to(cr, x + (x - 45) * 0.6, 66);
    }
    art::setColor(cr, GOWN_SHADE.darker(0.1), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawBodice(cairo_t* cr) {
    cairo_new_path(cr);
    art::polygon(cr, {{8, 4}, {36, 4}, {32, 38}, {12, 38}});
    art::fillVertical(cr, GOWN.lighter(0.25), GOWN, 4, 38);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    art::ellipse(cr, 22, 6, 12, 5);  // collar
    art::fillAndOutline(cr, Rgb::hex(0xFFF0F6), art::INK, 1.5);
    cairo_new_path(cr);
    art::heart(cr, 22, 22, 10);  // brooch
    art::fillAndOutline(cr, Rgb::hex(0xFF4D6D), art::INK, 1.2);
    cairo_new_path(cr);
}

void drawPrincessArm(cairo_t* cr) {
    cairo_new_path(cr);
    art::roundedRect(cr, 3, 10, 9, 34, 4.5);
    art::fillVertical(cr, SKIN, SKIN_SHADE, 10, 44);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    art::ellipse(cr, 7.5, 8, 7, 7);  // puffy sleeve
    art::fillAndOutline(cr, GOWN.lighter(0.3), art::INK, 1.8);
    cairo_new_path(cr);
}

void drawPrincessHead(cairo_t* cr, bool crying) {
    const double cx = 32, cy = 38;
    // Layers build up from the back: hair, face, fringe, features and crown. Changing the order
    // would bury the face under the hair.
    cairo_new_path(cr);
    art::smoothClosed(cr, {{cx - 20, cy - 12}, {cx, cy - 26}, {cx + 22, cy - 12}, {cx + 24, cy + 22}, {cx + 14, cy + 30},
                           {cx - 16, cy + 30}, {cx - 24, cy + 20}});  // hair behind
    art::fillVertical(cr, HAIR, HAIR_SHADE, cy - 26, cy + 30);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    art::ellipse(cr, cx - 2, cy + 2, 17, 18);  // face
    art::fillRadial(cr, cx - 6, cy - 2, 22, SKIN.lighter(0.3), SKIN);
    art::setColor(cr, art::INK);
    cairo_stroke(cr);
    // fringe
    cairo_move_to(cr, cx - 19, cy - 2);
    cairo_curve_to(cr, cx - 16, cy - 20, cx + 10, cy - 24, cx + 17, cy - 4);
    cairo_curve_to(cr, cx + 6, cy - 12, cx - 6, cy - 8, cx - 19, cy - 2);
    art::fillAndOutline(cr, HAIR, art::INK, 1.8);
    cairo_new_path(cr);
    // eyes look to the left
    for (double ex : {cx - 10.0, cx + 2.0}) {
        if (crying) {
            // An arch over the top of a circle makes a closed eye. cairo_arc draws a line from any
            // leftover point, so the path must be empty here.
            cairo_arc(cr, ex, cy + 3, 4, M_PI * 1.1, M_PI * 1.9);
            art::setColor(cr, art::INK);
            cairo_set_line_width(cr, 2.0);
            cairo_stroke(cr);
        } else {
            art::ellipse(cr, ex, cy + 3, 3.6, 4.8);
            art::setColor(cr, Rgb::hex(0x3B5BDB));
            cairo_fill(cr);
            art::ellipse(cr, ex - 1.2, cy + 1.5, 1.3, 1.5);
            art::setColor(cr, art::WHITE);
            cairo_fill(cr);
        }
    }
    art::ellipse(cr, cx - 14, cy + 11, 3.5, 2.2);  // blush
    art::ellipse(cr, cx + 7, cy + 11, 3.5, 2.2);
    art::setColor(cr, Rgb::hex(0xFF8FAB), 0.7);
    cairo_fill(cr);
    if (crying) {
        art::ellipse(cr, cx - 4, cy + 14, 3.5, 3);
        art::fillAndOutline(cr, Rgb::hex(0xC92A2A), art::INK, 1.2);
    } else {
        cairo_arc(cr, cx - 4, cy + 12, 3.5, 0.2 * M_PI, 0.8 * M_PI);
        art::setColor(cr, art::INK);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // crown
    art::polygon(cr, {{cx - 12, cy - 20}, {cx - 12, cy - 32}, {cx - 6, cy - 25}, {cx, cy - 35}, {cx + 6, cy - 25},
                      {cx + 12, cy - 32}, {cx + 12, cy - 20}});
    art::fillVertical(cr, art::GOLD.lighter(0.3), art::GOLD_DARK, cy - 35, cy - 20);
    art::setColor(cr, art::INK);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    art::ellipse(cr, cx, cy - 24, 2.5, 2.5);
    art::setColor(cr, Rgb::hex(0xE64980));
    cairo_fill(cr);
}

void drawTear(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 1);
    cairo_curve_to(cr, 10, 8, 11, 12, 6, 14);
    cairo_curve_to(cr, 1, 12, 2, 8, 6, 1);
    art::fillAndOutline(cr, Rgb::hex(0x74C0FC), Rgb::hex(0x1864AB), 1.2);
}

void drawPrincessFigure(cairo_t* cr, double cx, double feetY, double scale, bool alarmed, bool mirrored) {
    // Scaling comes before the move to the joint, so boneX needs no factor of its own, and a
    // negative x scale flips joints, rotation and picture together about cx. A joint at 14 with
    // scale 2 lands at cx + 28, or at cx - 28 when mirrored.
    auto place = [&](double boneX, double boneY, double rotation, double pivotX, double pivotY, auto draw) {
        cairo_save(cr);
        cairo_translate(cr, cx, feetY);
        cairo_scale(cr, mirrored ? -scale : scale, scale);
        cairo_translate(cr, boneX, -boneY);
        cairo_rotate(cr, rotation * M_PI / 180);
        cairo_translate(cr, -pivotX, -pivotY);
        draw();
        cairo_restore(cr);
    };
    // This arm lies behind the gown, the last one in front of it. The arm picture hangs down from
    // its pivot, so -20 points the hand down and outwards, while -150 raises it to about 35 above
    // the shoulder.
    place(14, 96, alarmed ? -150 : -20, 7.5, 4, [&] { drawPrincessArm(cr); });
    // The skirt starts at height 72 and the bodice ends at 70, so they overlap by 2. The frills
    // reach y 76, which is 72 below the pivot, so their lower edge meets the ground line.
    place(0, 72, 0, 45, 4, [&] { drawSkirt(cr); });
    place(0, 70, 0, 22, 38, [&] { drawBodice(cr); });
    place(0, 104, 0, 30, 70, [&] { drawPrincessHead(cr, false); });
    place(-15, 98, alarmed ? 150 : 25, 7.5, 4, [&] { drawPrincessArm(cr); });
}

}  // namespace animations
