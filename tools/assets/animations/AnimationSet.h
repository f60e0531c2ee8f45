#pragma once
// The groups of animations the section makes, one source file each.

#include "art/Pack.h"

namespace animations {

void makeOrcs(const art::Pack& pack);          // shouren1, shouren2, shouren3
void makeCritters(const art::Pack& pack);      // gongzhu, gongzhuku, qingwadong, mofayaoshui, huojingling
void makeFlyers(const art::Pack& pack);        // mofaqiu, zhishengji, zhdan, feiting, feitingchuang, hongquanzhuan
void makeBurstEffects(const art::Pack& pack);  // yanwu, qiqiubaozha, qiqiubie, baozhatexiao, combo, moguyun, jinbizhua_xiao
void makeSpellEffects(const art::Pack& pack);  // jishiqi, shandian, taoxintexiao, mofazhenbaozha, jinbizhuan, xialuoxian,
                                               // mofapinxiaoshi, shandianmofashu, fanghuzhao, quanpinxiaochu, huoqiu
void makeShowpieces(const art::Pack& pack);    // logo, shourenCG

}  // namespace animations
