#include "pictures/DigitStrips.h"

#include <string>

#include "art/Canvas.h"
#include "art/StrokeFont.h"

namespace pictures {

namespace {

struct Strip {
    const char* name;
    int cellWidth;
    int cellHeight;   ///< the picture's height
    int inkHeight;    ///< the rows the digits are drawn in, from the top
    double outline;
    art::Rgb top, bottom, ink;
};

// "shuzi" serves labels of 29 x 35 (money and score in play) and of 29 x 36 (the shop's coins): the
// picture is 36 high and its digits stay within the top 35 rows, so both read it whole.
const Strip STRIPS[] = {
    {"shuzi", 29, 36, 35, 2.0, art::Rgb::hex(0xFFFFFF), art::Rgb::hex(0xFFF3BF), art::Rgb::hex(0x3B2314)},
    {"jinbiziti", 28, 33, 33, 2.0, art::Rgb::hex(0xFFF3A0), art::Rgb::hex(0xF59F00), art::Rgb::hex(0x5C3A00)},
    {"num_shengyu", 18, 22, 22, 1.5, art::Rgb::hex(0xFFFFFF), art::Rgb::hex(0xD0EBFF), art::Rgb::hex(0x1C3A5E)},
    {"countdown", 60, 70, 70, 3.5, art::Rgb::hex(0xFFE3E3), art::Rgb::hex(0xE03131), art::Rgb::hex(0x4A0E0E)},
    {"warningcountdown", 85, 102, 102, 5.0, art::Rgb::hex(0xFFF9DB), art::Rgb::hex(0xFD7E14), art::Rgb::hex(0x3D1A00)},
    {"fenshuziti", 38, 45, 45, 2.5, art::Rgb::hex(0xFFEC99), art::Rgb::hex(0xFF922B), art::Rgb::hex(0x4A2300)},
    {"num_3", 45, 62, 62, 3.5, art::Rgb::hex(0xFFDEEB), art::Rgb::hex(0xD6336C), art::Rgb::hex(0x3F0A24)},
};

}  // namespace

void makeDigitStrips(const art::Pack& pack) {
    for (const Strip& strip : STRIPS) {
        art::Canvas canvas(strip.cellWidth * 10, strip.cellHeight);
        art::TextStyle style;
        style.gradient = true;
        style.fill = strip.top;
        style.fillBottom = strip.bottom;
        style.outline = strip.ink;
        style.outlineWidth = strip.outline;
        style.weight = 0.17;
        // The tallest letter that leaves room for the stroke and the outline inside the cell.
        const double margin = 2 * strip.outline + 1.0;
        double height = (strip.inkHeight - margin) / (1.0 + style.weight);
        const double widthLimit = (strip.cellWidth - margin) / (0.6 + style.weight);
        if (height > widthLimit) height = widthLimit;
        for (int digit = 0; digit < 10; ++digit) {
            const double cx = strip.cellWidth * (digit + 0.5);
            art::drawTextCentered(canvas.cr(), std::string(1, char('0' + digit)), cx, strip.inkHeight / 2.0, height,
                                  style);
        }
        canvas.savePng(pack.res(std::string("font/") + strip.name + ".png"));
    }
}

}  // namespace pictures
