// "mainUI": the play layer's layout. Its root holds the in-play bar ("maingame"), the prop panel
// ("daojuxuanze"), the warning banner ("warning"), the stage-clear ribbon, the defeat panel
// ("youxishibai") with its skip button ("Image_82"), the results panel ("zhanjitongji") and the settings
// panel ("shezhi"). The timeline carries out the play layer's animation steps:
//     1-30 prop panel in           31-61 prop panel out (play)     62-82 stage clear
//     83-103 ribbon out            104-134 warning banner in        135-165 banner out (play)
//     166-226 defeat panel         227-288 results                  351-381 settings in
//     382-412 settings out         413-443 settings in over the prop panel
//     444-474 settings out, the prop panel staying (under a shade of their own while they are open)
// Every tracked node has a key before its step, so each frame is a complete state: frame 61, where a
// revive pauses, shows the bare play field.

#include <string>

#include "app/ScreenShade.h"
#include "layouts/LayoutBuilder.h"
#include "layouts/Layouts.h"

namespace layouts {

namespace {

const art::Rgb DARK_TEXT = art::Rgb::hex(0x4A2C17);

/// Where the in-play bar's picture ("ingame_bar.png", 100 high at y 1232) ends below.
constexpr double IN_PLAY_BAR_BOTTOM = 1190;

Json color(const art::Rgb& c) { return Json::array({int(c.r * 255 + 0.5), int(c.g * 255 + 0.5), int(c.b * 255 + 0.5)}); }

N titledRibbon(double x, double y, const std::string& titleKey) {
    return image("biaoti", "daojuxuanze_ribbon.png", x, y).add(words("biaotiwenzi", titleKey, 210, 40, 34));
}

N label(const std::string& name, const std::string& key, double x, double y, double size, double width = 0,
        double height = 0) {
    N t = words(name, key, x, y, size).set("textColor", color(DARK_TEXT));
    if (width > 0) t.size(width, height);
    return t;
}

N inPlayBar() {
    return layout("maingame", 720, 1280)
        .touch(true, true)  // shields the play field until a run starts
        .add(image("topbar", "ingame_bar.png", 360, 1232))
        .add(image("Image_1", "ingame_coin.png", 42, 1234))
        .add(image("Image_2", "ingame_score.png", 316, 1234))
        // The princess and the settings button stand inside the 576 units a 20:9 phone shows of the bar
        // (it cuts 72 at each side), a little smaller than their pictures.
        .add(include("", "gongzhuku.layout.json", 538, 1232).scale(0.85))
        .add(button("Button_1", "ingame_set.png", "ingame_set_down.png", 608, 1234).scale(0.85).touch(false));
}

N propRow(int row, const std::string& icon, const std::string& coin, const std::string& buy, const std::string& tick,
          const std::string& description) {
    const std::string n = std::to_string(row);
    return layout("daoju" + n, 580, 140)
        .at(20, 760 - row * 160)
        .set("backgroundImage", "daojuxuanze_row.png")
        .add(image("tubiao", icon, 60, 70))
        // One line: the row's coin, bag and count sit right below it.
        .add(label("Text_" + n, description, 330, 104, 22, 360, 30))
        .add(image(coin, "daojuxuanze_coin.png", 150, 38))
        .add(button(buy, "daojuxuanze_buy.png", "daojuxuanze_buy_down.png", 505, 60))
        .add(sprite(tick, "daojuxuanze_gou.png", 552, 116));
}

N propPanel() {
    N panel = layout("Panel_1", 620, 840).at(50, 200).set("backgroundImage", "daojuxuanze_board.png");
    panel.add(titledRibbon(310, 798, "props.title"))
        .add(propRow(1, "daojuxuanze_fire.png", "jinbi_8", "Button_3", "gou_7", "item.0.describtion"))
        .add(propRow(2, "daojuxuanze_shield.png", "jinbi_8_15", "Button_3_5", "gou_7_13", "item.1.describtion"))
        .add(propRow(3, "daojuxuanze_hole.png", "jinbi_8_22", "Button_3_7", "gou_7_20", "item.2.describtion"))
        .add(button("Button_1", "daojuxuanze_start.png", "daojuxuanze_start_down.png", 180, 100)
                 .titled("props.start", 32))
        .add(button("Button_2", "daojuxuanze_shop.png", "daojuxuanze_shop_down.png", 440, 100)
                 .titled("props.shop", 32));
    return node("daojuxuanze").size(720, 1280).z(2).add(panel);
}

N settingsPanel() {
    N board = image("Image_62", "shezhi_board.png", 360, 700);
    board.add(titledRibbon(280, 500, "settings.title"))
        .add(image("yinyue", "shezhi_music.png", 84, 384))
        .add(label("yinyuewenzi", "settings.music", 84, 332, 24))
        .add(slider("Slider_1", "shezhi_bar.png", "shezhi_fill.png", "shezhi_ball.png", 320, 384, 50))
        .add(image("yinxiao", "shezhi_sound.png", 84, 272))
        .add(label("yinxiaowenzi", "settings.sound", 84, 220, 24))
        .add(slider("Slider_1_0", "shezhi_bar.png", "shezhi_fill.png", "shezhi_ball.png", 320, 272, 50))
        // The language switch (text/LanguageSwitch.h), between the sliders and the bottom row.
        .add(label("yuyanwenzi", "settings.language", 84, 158, 24))
        .add(button("yuyan_en", "shezhi_lang.png", "shezhi_lang_down.png", 250, 158)
                 .set("disabled", "shezhi_lang_on.png").titled("settings.language_en", 26))
        .add(button("yuyan_zh", "shezhi_lang.png", "shezhi_lang_down.png", 420, 158)
                 .set("disabled", "shezhi_lang_on.png").titled("settings.language_zh", 26))
        // The game adds its return button mirrored at (400, 84): both inside the board's border.
        .add(button("queding", "shezhi_ok.png", "shezhi_ok_down.png", 160, 84));
    // Over the prop panel the settings bring their own shade, the one the paused field has under them
    // (the play layer's, which lies below the whole layout): the prop board and the field darken from
    // the in-play bar's lower edge down, and the bar with its counters stays as it is.
    constexpr engine::Color4B SHADE = screenshade::COLOR;
    N shade = layout("zhezhao", 720, IN_PLAY_BAR_BOTTOM).set("backgroundColor", Json::array({SHADE.r, SHADE.g, SHADE.b}))
                  .set("backgroundOpacity", SHADE.a).hidden();
    // Full screen, so that while it swallows touches nothing below reacts.
    return layout("shezhi", 720, 1280).touch(true, false).hidden().z(7).add(shade).add(board);
}

N warningBanner() {
    return node("warning").size(720, 1280).hidden().z(3)
        .add(image("Image_3_0", "tiao.png", 360, 860))
        .add(image("Image_3", "tiao.png", 360, 500))
        .add(image("biaoyu", "warning_slogan.png", 360, 968))
        .add(image("yuanquanzhuan", "warning_circle.png", 360, 680).add(include("", "wenzizhuan.layout.json", 115, 115).z(-1)));
}

N defeatPanel() {
    return layout("youxishibai", 560, 600).at(80, 380).hidden().z(4)
        .set("backgroundImage", "youxishibai_board.png")
        .add(titledRibbon(280, 580, "defeat.title"))
        .add(node("ProjectNode_3", 160, 400).add(image("quan", "youxishibai_ring.png", 0, 0)))
        .add(image("suixin", "youxishibai_broken.png", 400, 400))
        .add(label("daojishi", "defeat.countdown", 160, 300, 22))
        .add(node("ProjectNode_4", 280, 170)
                 .add(button("Button_1", "youxishibai_relive.png", "youxishibai_relive_down.png", 0, 0)
                          .titled("defeat.revive", 34))
                 .add(label("xiaohao", "defeat.cost", 0, -70, 22)));
}

N skipButton() {
    return image("Image_82", "youxishibai_skip.png", 360, 290).hidden().z(5)
        .add(words("chakan", "defeat.results", 104, 42, 28));
}

N resultsPanel() {
    N panel = layout("zhanjitongji", 600, 860).at(60, 200).hidden().z(6).set("backgroundImage", "zhanjitongji_board.png");
    panel.add(titledRibbon(300, 838, "results.title"));
    for (int k = 1; k <= 5; ++k) {
        const double y = 720 - (k - 1) * 92;
        panel.add(image("zhonglei" + std::to_string(k), "zhanjitongji_kind" + std::to_string(k) + ".png", 120, y));
        panel.add(image("fs" + std::to_string(k), "zhanjitongji_plate.png", 370, y));
    }
    // The score's and the coins' plates come before their icons, which carry the numbers: in front of
    // the board, behind the numbers (a negative z would put them behind the board's own picture). The
    // score's is centred on its number, which grows both ways (five digits still fit); the coins' starts
    // right of its icon.
    panel.add(image("fenshudi", "zhanjitongji_plate.png", 285, 252))
        .add(image("Image_6", "zhanjitongji_score.png", 110, 252))
        .add(image("jinbidi", "zhanjitongji_plate.png", 250, 170))
        .add(image("Image_33", "zhanjitongji_coin.png", 100, 170))
        .add(button("Button_4", "zhanjitongji_ok.png", "zhanjitongji_ok_down.png", 300, 82));
    return panel;
}

Timeline steps() {
    Timeline t(474);
    // 1-30 the prop panel drops in; 31-61 it leaves for play
    t.track("daojuxuanze", {K(0).show(true).y(1280), K(1).y(1280), K(22).y(-30), K(30).y(0), K(31).y(0), K(50).y(1300),
                            K(61).show(false).y(1300), K(412).y(1300), K(413).show(true).y(0)});
    // 62-82 stage clear; 83-103 the ribbon leaves for the next stage
    t.track("guoguan", {K(0).show(false).scale(0.2).x(360), K(62).show(true), K(70).scale(1.15), K(76).scale(1),
                        K(83).x(360), K(100).x(-300).hold(), K(103).show(false).x(360)});
    // 104-134 the warning banner comes in; 135-165 it goes and play begins
    t.track("warning", {K(0).show(false), K(104).show(true), K(165).show(false)});
    t.track("warning/Image_3_0", {K(104).x(-360), K(118).x(360), K(135).x(360), K(152).x(-360)});
    t.track("warning/Image_3", {K(104).x(1080), K(118).x(360), K(135).x(360), K(152).x(1080)});
    t.track("warning/yuanquanzhuan", {K(104).scale(0), K(120).scale(1.2), K(126).scale(1), K(135).scale(1), K(150).scale(0)});
    t.track("warning/biaoyu", {K(104).alpha(0).scale(2), K(118).alpha(255).scale(1), K(135).alpha(255), K(150).alpha(0)});
    // 166-226 the defeat panel drops in, then the skip button
    t.track("youxishibai", {K(0).show(false).y(1400), K(166).show(true), K(188).y(330), K(196).y(400), K(204).y(380),
                            K(227).show(false)});
    t.track("youxishibai/ProjectNode_3", {K(166).alpha(0), K(200).alpha(0), K(212).alpha(255)});
    // The revive countdown's caption comes with its ring.
    t.track("youxishibai/daojishi", {K(166).alpha(0), K(200).alpha(0), K(212).alpha(255)});
    t.track("youxishibai/ProjectNode_4", {K(166).alpha(0), K(206).alpha(0), K(218).alpha(255)});
    t.track("Image_82", {K(0).show(false).alpha(0), K(200).show(true), K(214).alpha(255), K(227).show(false)});
    // 227-288 the results panel rises
    t.track("zhanjitongji", {K(0).show(false).y(-900), K(227).show(true), K(252).y(230), K(260).y(190), K(268).y(200),
                             K(289).show(false)});
    // 351-381 the settings panel opens; 382-412 it closes
    // 413-474 the same over the prop panel, which stays where step 0 left it
    t.track("shezhi", {K(0).show(false), K(351).show(true), K(412).show(false), K(413).show(true), K(474).show(false)});
    t.track("shezhi/Image_62", {K(351).scale(0).alpha(0), K(366).scale(1.1).alpha(255), K(374).scale(0.96), K(381).scale(1).alpha(255),
                                K(382).scale(1).alpha(255), K(396).scale(1.08), K(410).scale(0).alpha(0),
                                K(412).scale(0).alpha(0).hold(), K(413).scale(0).alpha(0), K(428).scale(1.1).alpha(255),
                                K(436).scale(0.96), K(443).scale(1).alpha(255), K(444).scale(1).alpha(255), K(458).scale(1.08),
                                K(472).scale(0).alpha(0)});
    t.track("shezhi/zhezhao", {K(0).show(false).alpha(0), K(413).show(true).alpha(0), K(428).alpha(255), K(458).alpha(255),
                               K(472).alpha(0), K(474).show(false)});
    return t;
}

}  // namespace

void makeMainUi(const art::Pack& pack) {
    N root = layout("mainUI", 720, 1280);
    root.add(inPlayBar())
        .add(propPanel())
        .add(warningBanner())
        .add(image("guoguan", "ingame_clear.png", 360, 760).hidden().z(3))
        .add(defeatPanel())
        .add(skipButton())
        .add(resultsPanel())
        .add(settingsPanel());
    const Timeline timeline = steps();
    writeLayout(pack, "mainUI", root, &timeline);
}

}  // namespace layouts
