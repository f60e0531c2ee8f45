#pragma once
// The pictures section: every stand-alone picture the game loads by name.

#include "art/Pack.h"

namespace pictures {

void makeBackgrounds(const art::Pack& pack);
void makePlayPictures(const art::Pack& pack);
void makeDialogPictures(const art::Pack& pack);
void makeScreenPictures(const art::Pack& pack);
void makeParticles(const art::Pack& pack);

/// Everything of the section.
void makeAll(const art::Pack& pack);

}  // namespace pictures
