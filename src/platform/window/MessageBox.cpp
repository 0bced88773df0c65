// The start failure's message box, through SDL.
#include "platform/window/MessageBox.h"

#include <SDL.h>

namespace six {

void showStartFailure(std::string reason) {
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
        reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    const std::string text = "Six Squares cannot start.\n\n" + reason + ".";
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Six Squares", text.c_str(), nullptr);
}

} // namespace six
