// brakkmarch-assets SECTION ROOT: writes one section of the game's asset pack under ROOT/res.
//   pictures    backgrounds, balloons, symbol icons, digit strips, dialog and play pictures, particles
//   animations  every skeletal animation with its pictures (and atlases for the atlas group)
//   layouts     the UI layouts with their pictures
//   sounds      every sound effect and piece of music
// The sections write disjoint files, so they can run side by side.

#include <cstdio>
#include <exception>
#include <string>

#include "animations/Animations.h"
#include "art/Pack.h"
#include "audio/Sounds.h"
#include "layouts/Layouts.h"
#include "pictures/Pictures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brakkmarch-assets pictures|animations|layouts|sounds ROOT\n");
        return 2;
    }
    const std::string section = argv[1];
    const art::Pack pack(argv[2]);
    try {
        if (section == "pictures") pictures::makeAll(pack);
        else if (section == "animations") animations::makeAll(pack);
        else if (section == "layouts") layouts::makeAll(pack);
        else if (section == "sounds") audio::makeAll(pack);
        else {
            std::fprintf(stderr, "brakkmarch-assets: unknown section \"%s\"\n", section.c_str());
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brakkmarch-assets: %s: %s\n", section.c_str(), error.what());
        return 1;
    }
    return 0;
}
