/*
 * Turns a bare resource name and a suffix kind into a file name, and lists the animation names.
 */
#include "app/ResourcePaths.h"

namespace {
// Indexed by FileSuffix value, so the order must match the enum; slot 0 is a placeholder that
// getFilePath() never reads.
const char* const SUFFIXES[] = {
    nullptr, ".png", ".jpg", ".anu", ".json", ".ybd", ".wav", ".mp3", ".plist", ".tmx", ".skel.json", ".layout.json",
};
}  // namespace

std::string getFilePath(const std::string& name, int suffix) {
    if (suffix < SUFFIX_PNG || suffix > SUFFIX_LAYOUT) return name;
    return name + SUFFIXES[suffix];
}

// Position decides the group: index 22, "fanghuzhao", must stay equal to ANIMATION_GROUP_B_START.
const std::array<const char*, ANIMATION_COUNT> ANIMATION_NAMES = {
    // group A: data file only
    "feiting", "feitingchuang", "gongzhu", "gongzhuku", "jishiqi", "mofaqiu", "moguyun", "shouren1", "shouren2",
    "shouren3", "baozhatexiao", "yanwu", "qingwadong", "qiqiubie", "mofayaoshui", "shandianmofashu", "shandian",
    "shourenCG", "xialuoxian", "logo", "combo", "hongquanzhuan",
    // group B: data file with an atlas
    "fanghuzhao", "huojingling", "zhdan", "qiqiubaozha", "quanpinxiaochu", "mofapinxiaoshi", "jinbizhuan",
    "zhishengji", "taoxintexiao", "mofazhenbaozha", "jinbizhua_xiao",
};
