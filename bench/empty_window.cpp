// The empty SDL2 program the start-up benchmark sets the game against: the same start (video,
// events and audio, SDL_image and SDL_ttf, the mixer on the device), a window of the size the
// game opens for a table of the size given (fitted to the screen the same way), opened hidden
// and shown, a renderer asked for as the game asks, and one present of a cleared frame.
//
//   empty_window TABLE_WIDTH TABLE_HEIGHT [software]
//
// With "software" it asks for SDL's software renderer, drawing straight into the window, as the
// game does on a machine without a GPU.
#include "platform/window/WindowFit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    const double tableW = argc > 2 ? std::atof(argv[1]) : 540;
    const double tableH = argc > 2 ? std::atof(argv[2]) : 960;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0)
        return 1;
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    const bool mixer = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {0, 0, 0, 0};
    const six::WindowSize size = six::fittedWindowSize(tableW, tableH, usable.w, usable.h);
    SDL_Window* window =
        SDL_CreateWindow("Empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window)
        return 1;
    const bool software = argc > 3 && std::string_view(argv[3]) == "software";
    if (software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer =
        software
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)
            : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        return 1;
    SDL_ShowWindow(window);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    if (mixer)
        Mix_CloseAudio();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
