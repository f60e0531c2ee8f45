// "fengmian": the title layout. Its node "fengmian" holds the start button "start"; the sky behind it
// is the title screen's own scrolling picture. The timeline (0-60, played once) brings the title in.

#include "layouts/LayoutBuilder.h"
#include "layouts/Layouts.h"

namespace layouts {

void makeCover(const art::Pack& pack) {
    N title = node("fengmian").size(720, 1280)
        .add(image("dimian", "fengmian_ground.png", 360, 220))
        .add(image("gongzhu", "fengmian_princess.png", 150, 310))
        .add(image("shouren", "fengmian_orc.png", 590, 580))
        .add(image("biaoti", "fengmian_title.png", 360, 890))
        .add(text("fubiaoti", "画出气球上的符号，守护公主！", 360, 770, 30).set("textColor", Json::array({26, 54, 110})))
        .add(button("start", "fengmian_start.png", "fengmian_start_down.png", 330, 510)
                 .set("title", "开始游戏").set("titleFont", LAYOUT_FONT).set("titleSize", 40));
    N root = layout("fengmianRoot", 720, 1280).add(title);

    Timeline intro(60);
    intro.track("fengmian/biaoti", {K(0).y(1500).scale(0.6), K(26).y(870).scale(1.05), K(34).y(900), K(40).y(890).scale(1)});
    intro.track("fengmian/fubiaoti", {K(0).alpha(0), K(30).alpha(0), K(44).alpha(255)});
    intro.track("fengmian/shouren", {K(0).y(1500), K(18).y(1500), K(50).y(560), K(60).y(580)});
    intro.track("fengmian/gongzhu", {K(0).x(-120), K(20).x(-120), K(40).x(150)});
    intro.track("fengmian/start", {K(0).show(false).scale(0.1), K(36).show(true), K(50).scale(1.12), K(60).scale(1)});
    writeLayout(pack, "fengmian", root, &intro);
}

}  // namespace layouts
