// Renders the game's SVG icon as a square PNG of a given size, for the icon theme's
// fixed sizes. Used by the build; not part of the game.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <icon.svg> <size> <out.png>\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "icon size out of range: %s\n", argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon || IMG_SavePNG(icon, argv[3]) != 0) {
        std::fprintf(stderr, "cannot render %s at %d: %s\n", argv[1], size, IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(icon);
    return 0;
}
