// The smallest SDL program the game can be compared with: the game's window and renderer
// flags, a black frame cleared and presented sixty times a second, and the audio device
// opened as the game opens it (--sound). With --texture it also draws one window-size
// picture each frame, the least any game with a background draws. --renderer software or
// accelerated picks the renderer as the game's --renderer does (accelerated by default).
// SIGUSR1 makes it print "frames N" (frames presented so far) on stdout.
// Runs until it is closed or sent SIGTERM.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {
volatile std::sig_atomic_t gReport = 0;
volatile std::sig_atomic_t gStop = 0;
}  // namespace

int main(int argc, char** argv) {
    bool sound = false, texture = false, software = false;
    for (int i = 1; i < argc; ++i) {
        sound = sound || std::strcmp(argv[i], "--sound") == 0;
        texture = texture || std::strcmp(argv[i], "--texture") == 0;
        if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) software = std::strcmp(argv[++i], "software") == 0;
    }
    std::signal(SIGUSR1, [](int) { gReport = 1; });
    std::signal(SIGTERM, [](int) { gStop = 1; });
    if (SDL_Init(SDL_INIT_VIDEO | (sound ? SDL_INIT_AUDIO : 0)) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Pulpora bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                          720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // As the game does for its software renderer: no hidden OpenGL window to decide how
    // frames are shown.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = software ? SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE
                                  : SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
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
    // Paced to 60 frames a second on a schedule, as the game paces itself.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    long frames = 0;
    for (bool running = true; running && !gStop;) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ++frames;
        if (gReport) {
            gReport = 0;
            std::printf("frames %ld\n", frames);
            std::fflush(stdout);
        }
        const double due = static_cast<double>(frames) / 60.0;
        const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        if (due > now + 0.001) SDL_Delay(static_cast<Uint32>((due - now) * 1000.0));
    }
    if (audio) SDL_CloseAudioDevice(audio);
    if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
