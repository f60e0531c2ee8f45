// "mofawu": the magic house. Two panels on one layout: upgrades ("jinjie": rows "advance1" to
// "advance4", each with "advancebtn%d" and "advanceprice%d", and the tab "Image_13" that switches to
// magic) and magic ("mofa": the scroll view "ScrollView_1" with rows "magicsp1" to "magicsp5", each
// with "magicBtn%d" and "magicprice%d", the hints "gengduo_xia" and "gengduo_shang" that more rows lie
// below or above the view, and the tab "Image_7_31" that switches back). "Button_1" leaves
// the shop; "Image_2" marks where the coins are shown.

#include <string>

#include "gesture/SymbolPictures.h"
#include "layouts/LayoutBuilder.h"
#include "layouts/Layouts.h"

namespace layouts {

namespace {

const Json DARK_TEXT = Json::array({74, 44, 23});

N tabs(const std::string& activePicture, const std::string& activeTitle, const std::string& switchName,
       const std::string& switchPicture, const std::string& switchTitle, bool activeOnLeft, N& panel) {
    const double activeX = activeOnLeft ? 170 : 470, switchX = activeOnLeft ? 470 : 170;
    panel.add(image("biaoqian", activePicture, activeX, 930).z(-1).add(words("biaoqianwenzi", activeTitle, 130, 40, 36)));
    panel.add(image(switchName, switchPicture, switchX, 926).z(-1).touch(true).add(words("qiehuanwenzi", switchTitle, 130, 40, 32)));
    return panel;
}

N upgradePanel() {
    N panel = layout("jinjie", 640, 900).at(40, 120).set("backgroundImage", "jinjie_board.png");
    tabs("jinjie_tab_on.png", "shop.tab_upgrades", "Image_13", "mofa_tab_off.png", "shop.tab_magic", true, panel);
    const char* icons[4] = {"jinjie_time.png", "jinjie_gold.png", "jinjie_fall.png", "jinjie_score.png"};
    const char* titles[4] = {"shop.row_spell_time", "shop.row_gold", "shop.row_slow_fall", "shop.row_score"};
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        panel.add(layout("advance" + n, 600, 190)
                      .at(20, 690 - (k - 1) * 210)
                      .set("backgroundImage", "jinjie_row.png")
                      .add(image("tubiao", icons[k - 1], 70, 95))
                      .add(words("mingcheng", titles[k - 1], 70, 24, 22).set("textColor", DARK_TEXT))
                      .add(button("advancebtn" + n, "jinjie_buy.png", "jinjie_buy_down.png", 510, 64)
                               .titled("shop.upgrade", 28))
                      .add(image("advanceprice" + n, "jinjie_price.png", 170, 26)));
    }
    return panel;
}

N magicPanel() {
    N panel = layout("mofa", 640, 900).at(40, 120).hidden().set("backgroundImage", "mofa_board.png");
    tabs("mofa_tab_on.png", "shop.tab_magic", "Image_7_31", "jinjie_tab_off.png", "shop.tab_upgrades", false, panel);
    // The row order the shop sells: phi, heart, omega, thunder, beta.
    const int symbols[5] = {15, 13, 14, 12, 16};
    // Four rows fill the view exactly, so at either end of the scroll no row straddles its edge (the
    // renderer does not clip: a row across the edge would be drawn whole, outside the board).
    N list = scroll("ScrollView_1", 600, 800, 600, 1000).at(20, 50);
    for (int j = 1; j <= 5; ++j) {
        const std::string n = std::to_string(j);
        const std::string icon = std::string(GestureRecognizer::kSymbolIcons[size_t(symbols[j - 1])]) + ".png";
        list.add(layout("magicsp" + n, 580, 190)
                     .at(10, 1005 - j * 200)
                     .set("backgroundImage", "mofa_row.png")
                     .add(image("fuhao", icon, 70, 95))
                     .add(button("magicBtn" + n, "mofa_buy.png", "mofa_buy_down.png", 500, 54)
                              .set("disabled", "mofa_buy_off.png")
                              .titled("shop.learn", 28))
                     .add(image("magicprice" + n, "mofa_price.png", 170, 40)));
    }
    panel.add(list);
    // The fifth row starts below the view: the shop shows these while there is more to scroll to.
    panel.add(image("gengduo_xia", "mofa_more_down.png", 320, 26).z(2));
    panel.add(image("gengduo_shang", "mofa_more_up.png", 320, 874).z(2).hidden());
    return panel;
}

}  // namespace

void makeShop(const art::Pack& pack) {
    N root = layout("mofawu", 720, 1280)
        .add(image("beijing", "mofawu_bg.png", 360, 640).scale(2.0).z(-2))
        .add(upgradePanel())
        .add(magicPanel())
        // The back button, the title and the coins stay inside the 576 units a 20:9 phone shows (it cuts
        // 72 at each side).
        .add(words("biaoti", "shop.title", 256, 1220, 44))
        // The shop writes the coins three coin widths right of "Image_2": seven digits still fit.
        .add(image("jinbidi", "mofawu_plate.png", 515, 1214).z(-1))
        .add(image("Image_2", "mofawu_coin.png", 370, 1214))
        .add(button("Button_1", "mofawu_back.png", "", 120, 1214));
    writeLayout(pack, "mofawu", root, nullptr);
}

}  // namespace layouts
