/*
 * Rebuilds the pictures section in one run: the target folders are cleared first and then each
 * maker writes its own files, so the clearing has to stay ahead of the makers.
 */
#include "pictures/Pictures.h"

#include "pictures/Balloons.h"
#include "pictures/DigitStrips.h"
#include "pictures/SymbolIcons.h"

namespace pictures {

void makeAll(const art::Pack& pack) {
    for (const char* folder : {"background", "balloon", "pic", "other", "propdialog"}) pack.clearFolder(folder);
    pack.clearFiles("font", ".png");  // the font folder also holds the packed font
    makeBackgrounds(pack);
    makeBalloons(pack);
    makeSymbolIcons(pack);
    makeDigitStrips(pack);
    makePlayPictures(pack);
    makeDialogPictures(pack);
    makeScreenPictures(pack);
    makeParticles(pack);
}

}  // namespace pictures
