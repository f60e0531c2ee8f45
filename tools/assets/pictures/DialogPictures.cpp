// The tips dialog: its message frame, the confirm button and the close button.

#include "art/Canvas.h"
#include "art/Draw.h"
#include "art/UiKit.h"
#include "pictures/Pictures.h"

namespace pictures {

// Each block owns its canvas and releases it before the next begins. The files go straight under
// "propdialog", not under the layout root.
void makeDialogPictures(const art::Pack& pack) {
    {
        art::Canvas frame(420, 260);
        art::drawBoard(frame.cr(), 0, 0, 420, 260, 18);
        frame.savePng(pack.res("propdialog/xinxikuang.png"));
    }
    {
        art::Canvas confirm(170, 72);
        art::drawButton(confirm.cr(), 0, 0, 170, 72, art::BUTTON_GREEN);
        // The tick is centred at y 32, 4 pixels above the middle of the 72-high picture.
        art::drawTick(confirm.cr(), 85, 32, 40, art::WHITE);
        confirm.savePng(pack.res("propdialog/anniuqueding.png"));
    }
    {
        art::Canvas close(72, 72);
        art::drawRoundButton(close.cr(), 36, 35, 32, art::BUTTON_RED);
        art::drawCross(close.cr(), 36, 34, 34, art::WHITE);
        close.savePng(pack.res("propdialog/guanbi.png"));
    }
}

}  // namespace pictures
