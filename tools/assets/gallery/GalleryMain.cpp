// brakkmarch-gallery [DIR] [ASSETS]: writes the asset pack's contact sheets into DIR (default
// "gallery"), reading the pack from ASSETS (default: the build's asset root).

#include <engine/platform/FileUtils.h>

#include "Gallery.h"

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "gallery";
    engine::FileUtils::getInstance().setDefaultResourceRootPath(argc > 2 ? argv[2] : BRAKKMARCH_ASSETS_DIR);
    return runGallery(dir);
}
