// The smallest SDL program the game can be compared with: the game's window and renderer
// flags, a black frame cleared and presented about sixty times a second, and the audio
// device opened as the game opens it (--sound). With --texture it also draws one
// window-size picture each frame, the least any game with a background draws.
// Runs until it is closed or sent SIGTERM.
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool sound = false, texture = false;
    for (int i = 1; i < argc; ++i) {
        sound = sound || std::strcmp(argv[i], "--sound") == 0;
        texture = texture || std::strcmp(argv[i], "--texture") == 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO | (sound ? SDL_INIT_AUDIO : 0)) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Pulpora bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                          720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* picture = nullptr;
    if (texture) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture || !pixels) {
            std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
            return 1;
        }
        SDL_FillRect(pixels, nullptr, 0xff3080c0u);
        SDL_UpdateTexture(picture, nullptr, pixels->pixels, pixels->pitch);
        SDL_FreeSurface(pixels);
    }
    SDL_AudioDeviceID audio = 0;
    if (sound) {
        // Silence at the game's output format.
        SDL_AudioSpec want{}, got{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (audio) SDL_PauseAudioDevice(audio, 0);
    }
    for (bool running = true; running;) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    if (audio) SDL_CloseAudioDevice(audio);
    if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
