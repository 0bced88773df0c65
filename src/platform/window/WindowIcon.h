// The window's icon: the game's own icon, drawn from the SVG built into the program.
#pragma once

#include <SDL.h>
#include <string_view>

namespace six {

// The app icon's SVG text, the same file that is installed for the desktop.
extern const std::string_view kAppIconSvg;

// Gives the window the app icon; a window that cannot take one keeps the desktop's default.
void setWindowIcon(SDL_Window* window);

} // namespace six
