// e2e_pixel_probe FILE.png X Y: prints the pixel at (X, Y) (origin top left) as "R G B A", or fails
// with exit code 1 when the picture cannot be read or the point is outside it.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: e2e_pixel_probe FILE.png X Y\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "e2e_pixel_probe: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 1;
    int x = std::atoi(argv[2]);
    int y = std::atoi(argv[3]);
    int status = 0;
    if (x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) {
        std::fprintf(stderr, "e2e_pixel_probe: %d,%d is outside the %d x %d picture\n", x, y, rgba->w, rgba->h);
        status = 1;
    } else {
        const auto* p = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4;
        std::printf("%d %d %d %d\n", p[0], p[1], p[2], p[3]);
    }
    SDL_FreeSurface(rgba);
    return status;
}
