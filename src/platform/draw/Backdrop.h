// The backdrop in the bars beside the table, drawn before the table itself.
#pragma once

#include "runtime/Letterbox.h"

#include <SDL.h>

namespace six {

// Clears the output to black and fills the bars around the table at `box` with the table
// texture's outermost strip stretched out to the output's edges and darkened, so the table lies
// on a larger board of its own frame.
void drawBackdrop(SDL_Renderer* renderer, SDL_Texture* table, const Letterbox& box, int outputW,
                  int outputH);

} // namespace six
