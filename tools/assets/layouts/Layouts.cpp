/*
 * Clears the layout folder, then has each maker write its pictures or layouts, so nothing new gets
 * cleared away.
 */
#include "layouts/Layouts.h"

#include "layouts/LayoutBuilder.h"
#include "layouts/UiPictures.h"

namespace layouts {

void makeAll(const art::Pack& pack) {
    pack.clearFolder(layoutFolder());
    makePlayScreenPictures(pack);
    makeTitlePictures(pack);
    makeShopPictures(pack);
    makeMainUi(pack);
    makeSmallLayouts(pack);
    makeCover(pack);
    makeShop(pack);
}

}  // namespace layouts
