#include "app/ResourceManifest.h"

#include <set>

#include "gesture/SymbolPictures.h"

namespace {

// Names and suffixes as the screens and the play layer ask for them.
const ResourceName FIXED_RESOURCES[] = {
    // controller: logo splash and title music
    {"Tumblewick-final", SUFFIX_PNG}, {"TumblewickLogo", SUFFIX_WAV}, {"coverfinal", SUFFIX_MP3},
    // tips dialog
    {"xinxikuang", SUFFIX_PNG}, {"anniuqueding", SUFFIX_PNG}, {"guanbi", SUFFIX_PNG},
    // backgrounds of the three periods, the clouds and the title's sky
    {"di_biantian", SUFFIX_PNG}, {"di_wanxia", SUFFIX_PNG}, {"di_yewan", SUFFIX_PNG},
    {"baitian", SUFFIX_PNG}, {"wanxia", SUFFIX_PNG}, {"yewan", SUFFIX_PNG},
    {"yun_baitian", SUFFIX_PNG}, {"yun_wanxia", SUFFIX_PNG}, {"lantianback", SUFFIX_PNG},
    // balloons' string and the heart spell's balloon of symbol 0; the airship battle's check mark and time bar
    {"rope", SUFFIX_PNG}, {"taoxinqiqiu_hengxian", SUFFIX_PNG}, {"duihao", SUFFIX_PNG},
    {"FT-jindutiao", SUFFIX_PNG}, {"FT-jindutiao11", SUFFIX_PNG}, {"FT-jindutiao22", SUFFIX_PNG},
    {"FT-jindutiao33", SUFFIX_PNG},
    // the finger's trail and sparkles
    {"guesturepath", SUFFIX_PNG}, {"huafuhao", SUFFIX_PLIST},
    // play layout extras the code adds
    {"shengyu", SUFFIX_PNG}, {"warning/tiao", SUFFIX_PNG}, {"tuichu.png", 0},
    // loading overlay, intro, tutorial
    {"loading0", SUFFIX_PNG}, {"loading1", SUFFIX_PNG}, {"guangdian", SUFFIX_PNG}, {"tiaoguo.png", 0},
    {"hand", SUFFIX_PNG}, {"jiaoxue", SUFFIX_PNG},
    // layouts
    {"mainUI", SUFFIX_LAYOUT}, {"fengmian", SUFFIX_LAYOUT}, {"mofawu", SUFFIX_LAYOUT}, {"gongzhuku", SUFFIX_LAYOUT},
    {"wenzizhuan", SUFFIX_LAYOUT},
    // the fireball, registered by the search-path set-up itself
    {"huoqiu", SUFFIX_ANIMATION},
    // stage tables
    {"stage1", SUFFIX_YBD}, {"stage2", SUFFIX_YBD}, {"stage3", SUFFIX_YBD},
    // music and sound effects
    {"gaming", SUFFIX_MP3}, {"normalbutton", SUFFIX_MP3}, {"normalbutton", SUFFIX_WAV},
    {"upgradebutton", SUFFIX_MP3}, {"upgradebutton", SUFFIX_WAV}, {"bomedrop", SUFFIX_MP3},
    {"bomedispear", SUFFIX_MP3}, {"change", SUFFIX_MP3}, {"ballon", SUFFIX_MP3}, {"cutspeed", SUFFIX_MP3},
    {"star", SUFFIX_MP3}, {"thunder", SUFFIX_MP3}, {"heart", SUFFIX_MP3}, {"changefrog", SUFFIX_MP3},
    {"doublecoin", SUFFIX_MP3}, {"drop", SUFFIX_MP3}, {"fireattack", SUFFIX_MP3}, {"blackhole", SUFFIX_MP3},
    {"gamelose", SUFFIX_MP3}, {"deathCountDown", SUFFIX_MP3}, {"result_couting", SUFFIX_MP3},
};

const CharMapUse CHAR_MAPS[] = {
    {"shuzi", 29, 35, '0', 10, "the money and score labels in play"},
    {"shuzi", 29, 36, '0', 10, "the shop's coin label"},
    {"jinbiziti", 28, 33, '0', 10, "prices of props, upgrades and magic; the coins of the results"},
    {"num_shengyu", 18, 22, '0', 10, "the prop counts"},
    {"countdown", 60, 70, '0', 10, "the revive countdown"},
    {"warningcountdown", 85, 102, '0', 10, "the start countdown"},
    {"fenshuziti", 38, 45, '0', 10, "the kill counts and score of the results"},
    {"num_3", 45, 62, '0', 10, "the combo count"},
};

std::vector<ResourceName> buildManifest() {
    std::vector<ResourceName> all(std::begin(FIXED_RESOURCES), std::end(FIXED_RESOURCES));
    for (const char* balloon : GestureRecognizer::kBalloonPictures) all.push_back({balloon, SUFFIX_PNG});
    for (const char* icon : GestureRecognizer::kSymbolIcons) all.push_back({icon, SUFFIX_PNG});
    for (const CharMapUse& use : CHAR_MAPS) all.push_back({use.image, SUFFIX_PNG});
    for (int i = 0; i < ANIMATION_COUNT; ++i) {
        const std::string name = ANIMATION_NAMES[size_t(i)];
        all.push_back({name, SUFFIX_ANIMATION});
        if (i >= ANIMATION_GROUP_B_START) {
            // the atlas the loading screen registers with the data file ("%s0.png", "%s0.plist")
            all.push_back({name + "0", SUFFIX_PNG});
            all.push_back({name + "0", SUFFIX_PLIST});
        }
    }
    // The char-map images appear once per use; keep the first of each file.
    std::vector<ResourceName> unique;
    std::set<std::string> seen;
    for (const ResourceName& r : all) {
        if (seen.insert(r.fileName()).second) unique.push_back(r);
    }
    return unique;
}

}  // namespace

const std::vector<ResourceName>& resourceManifest() {
    static const std::vector<ResourceName> manifest = buildManifest();
    return manifest;
}

const std::vector<CharMapUse>& charMapUses() {
    static const std::vector<CharMapUse> uses(std::begin(CHAR_MAPS), std::end(CHAR_MAPS));
    return uses;
}
