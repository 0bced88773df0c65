// The video driver on Windows: SDL's own, the one there is.
#include "platform/window/WindowOpen.h"

namespace six {

void chooseVideoDriver() {}

} // namespace six
