#pragma once
// The pictures the layouts show, each drawn into its screen's folder under the layout root
// ("ingame", "daojuxuanze", "shezhi", ...), which the game has among its search paths.

#include <cairo.h>

#include <functional>
#include <string>

#include "art/Color.h"
#include "art/Pack.h"

namespace layouts {

/// Draws a w x h picture and writes it as <layout root>/<folder>/<file>.
void savePicture(const art::Pack& pack, const std::string& folder, const std::string& file, int w, int h,
                 const std::function<void(cairo_t*)>& draw);
/// A button picture and its pressed look ("<stem>.png" and "<stem>_down.png"); `decorate` draws the
/// face's sign on top.
void saveButton(const art::Pack& pack, const std::string& folder, const std::string& stem, int w, int h,
                const art::Rgb& color, const std::function<void(cairo_t*, double dy)>& decorate = nullptr);

void makePlayScreenPictures(const art::Pack& pack);  // ingame, daojuxuanze, shezhi, warning, youxishibai, zhanjitongji
void makeTitlePictures(const art::Pack& pack);       // fengmian
void makeShopPictures(const art::Pack& pack);        // mofawu_jinbi, mofawu_mofa

}  // namespace layouts
