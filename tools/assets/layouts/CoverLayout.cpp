// "fengmian": the title layout. Its node "fengmian" holds the start button "start"; the sky behind it
// is the title screen's own scrolling picture. The timeline (0-60, played once) brings the title in:
// the logo grows in its place, under the health notice at the top, and the orc drifts in from the
// right, its balloons clear of the tagline.

#include "app/GameTexts.h"
#include "layouts/LayoutBuilder.h"
#include "layouts/Layouts.h"

namespace layouts {

void makeCover(const art::Pack& pack) {
    N title = node("fengmian").size(720, 1280)
        .add(image("dimian", "fengmian_ground.png", 360, 220))
        .add(image("gongzhu", "fengmian_princess.png", 150, 310))
        .add(image("shouren", "fengmian_orc.png", 590, 520))
        // The ribbon's middle is 45 units above the picture's foot (TitlePictures.cpp).
        .add(image("biaoti", "fengmian_title.png", 360, 890)
                 .add(words("biaotiwenzi", texts::TITLE_RIBBON, 320, 45, 34).set("textColor", Json::array({255, 255, 255}))))
        .add(words("fubiaoti", "cover.tagline", 360, 770, 30).set("textColor", Json::array({26, 54, 110})))
        .add(button("start", "fengmian_start.png", "fengmian_start_down.png", 330, 510)
                 .titled("cover.start", 40));
    N root = layout("fengmianRoot", 720, 1280).add(title);

    Timeline intro(60);
    intro.track("fengmian/biaoti", {K(0).scale(0).alpha(0), K(20).scale(1.08).alpha(255), K(28).scale(0.97), K(34).scale(1)});
    intro.track("fengmian/fubiaoti", {K(0).alpha(0), K(30).alpha(0), K(44).alpha(255)});
    intro.track("fengmian/shouren", {K(0).x(900), K(18).x(900), K(46).x(580), K(56).x(590)});
    intro.track("fengmian/gongzhu", {K(0).x(-120), K(20).x(-120), K(40).x(150)});
    intro.track("fengmian/start", {K(0).show(false).scale(0.1), K(36).show(true), K(50).scale(1.12), K(60).scale(1)});
    writeLayout(pack, "fengmian", root, &intro);
}

}  // namespace layouts
