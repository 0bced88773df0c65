// Opening the window, its renderer, the font lookup and the raster store, each target its own
// way: the desktop
// in DesktopWindowOpen.cpp, the page's canvas in PageWindowOpen.cpp.
#pragma once

#include "platform/draw/FontSet.h"
#include "platform/raster/RasterStore.h"
#include "platform/sdl/SdlHandles.h"

#include <filesystem>
#include <future>
#include <optional>

namespace six {

// Sets the hints that choose the video driver (before SDL's video starts).
void chooseVideoDriver();
// The fonts looked up while the window is made (on a thread of their own where there are any).
std::future<FontSet> lookUpFonts(const std::filesystem::path& assetsDir);
// Opens the window (hidden on the desktop until its first frame) sized to show the table.
WindowPtr openWindow(double tableWidth, double tableHeight);
// Makes the window's renderer; throws std::runtime_error when none can draw in it.
RendererPtr openRenderer(SDL_Window* window);
// Where rasters made once are kept for the next start; none where there is nowhere lasting.
std::optional<RasterStore> openRasterStore();

} // namespace six
