// The least a window drawn with SDL's accelerated renderer can hold: a
// 1280 x 720 window, the renderer the game takes with --renderer gpu, one
// opaque picture the size of the window drawn and presented for a number of
// frames, then an exit. Its peak resident memory is what the GL driver, SDL
// and the window system cost by themselves (bench/window/gl_memory.sh sets it
// beside the game's).
//
// With "software" it takes SDL's software renderer instead (presenting as the
// game does, through the window system's own framebuffer): the floor of the
// software walk.
//
//   emberkin_gl_floor [FRAMES [software]]     (default 300; needs a display)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    const bool software = argc > 2 && std::strcmp(argv[2], "software") == 0;
    if (frames <= 0 || argc > 3 || (argc > 2 && !software)) {
        std::fprintf(stderr, "usage: emberkin_gl_floor [FRAMES > 0 [software]]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "emberkin_gl_floor: no video: %s\n", SDL_GetError());
        return 1;
    }
    constexpr int kWidth = 1280, kHeight = 720;
    SDL_Window* window =
        SDL_CreateWindow("Emberkin floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const Uint32 flags =
        software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "emberkin_gl_floor: no renderer: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    int status = 1;
    if (picture) {
        std::vector<Uint32> px(std::size_t(kWidth) * kHeight);
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | Uint32(i * 2654435761u);
        SDL_UpdateTexture(picture, nullptr, px.data(), kWidth * 4);
        px = {};
        for (int i = 0; i < frames; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyTexture(picture);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0)
            std::printf("renderer %s frames %d\n", info.name, frames);
        status = 0;
    } else {
        std::fprintf(stderr, "emberkin_gl_floor: no texture: %s\n", SDL_GetError());
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
