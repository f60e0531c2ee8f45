#pragma once
// The layouts section: the UI layouts with their timelines and pictures.

#include "art/Pack.h"

namespace layouts {

void makeMainUi(const art::Pack& pack);       // mainUI
void makeSmallLayouts(const art::Pack& pack);  // gongzhuku, wenzizhuan
void makeCover(const art::Pack& pack);         // fengmian
void makeShop(const art::Pack& pack);          // mofawu

/// Every layout with its pictures.
void makeAll(const art::Pack& pack);

}  // namespace layouts
