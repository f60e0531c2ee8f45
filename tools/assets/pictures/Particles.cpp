// "huafuhao": the sparkles under the player's finger while a symbol is drawn. A property list in the
// engine's particle keys, with its star texture beside it.

#include <string>

#include "art/Canvas.h"
#include "art/Draw.h"
#include "pictures/Pictures.h"

namespace pictures {

namespace {

// std::to_string writes six decimals, so 0.55 becomes 0.550000. The key goes in unescaped and must
// hold no XML characters.
std::string real(const char* key, double value) {
    return std::string("  <key>") + key + "</key><real>" + std::to_string(value) + "</real>\n";
}

}  // namespace

// Writes the star and the property list that names it as a pair, so a new picture name has to
// change in both places.
void makeParticles(const art::Pack& pack) {
    art::Canvas spark(32, 32);
    cairo_t* cr = spark.cr();
    // The glow's radius of 16 just reaches the canvas edges, and the star is filled over it.
    art::glow(cr, 16, 16, 16, art::WHITE, 0.8);
    art::star(cr, 16, 16, 14, 4, 4);
    art::setColor(cr, art::WHITE);
    cairo_fill(cr);
    spark.savePng(pack.res("pic/huafuhao_star.png"));

    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // At 90 particles a second, each living at most 0.55 + 0.2 = 0.75 seconds, about 68 exist at
    // once, which stays under this cap of 80.
    plist += "  <key>maxParticles</key><integer>80</integer>\n";
    plist += real("duration", -1) + real("emissionRate", 90) + real("life", 0.55) + real("lifeVariance", 0.2);
    // 90 plus or minus 180 covers the full circle, so sparks leave in every direction.
    plist += real("speed", 70) + real("speedVariance", 35) + real("angle", 90) + real("angleVariance", 180);
    plist += real("gravityx", 0) + real("gravityy", -90);
    plist += real("sourcePositionVariancex", 6) + real("sourcePositionVariancey", 6);
    plist += real("startSize", 34) + real("endSize", 8);
    plist += real("startColorRed", 1.0) + real("startColorGreen", 0.95) + real("startColorBlue", 0.55) +
             real("startColorAlpha", 1.0);
    plist += real("endColorRed", 1.0) + real("endColorGreen", 0.45) + real("endColorBlue", 0.85) +
             real("endColorAlpha", 0.0);
    plist += "  <key>textureFileName</key><string>huafuhao_star.png</string>\n";
    plist += "  <key>positionType</key><integer>0</integer>\n";
    plist += "</dict>\n</plist>\n";
    pack.writeText("pic/huafuhao.plist", plist);
}

}  // namespace pictures
