// The page's own SVG renderer for the largest images: the browser fills large areas and
// gradients several times faster than the game's rasterizer compiled to wasm. The page decodes
// those images before the game starts (web/pre.js); the rest, and any the browser could not
// decode, the game rasterizes itself.
#pragma once

#include "platform/SdlHandles.h"

#include <filesystem>

namespace six {

// The image file drawn by the browser at the size the game's rasterizer would give it for a
// width and a height (its own proportions kept, within them); nullptr when the page has not
// decoded that file, or outside a page.
SurfacePtr rasterizeInPage(const std::filesystem::path& file, int width, int height);

} // namespace six
