// The marker on the selected chip button.
#include "betting/trumtien.h"

namespace six {

void Trumtien::onUpdate() {}

} // namespace six
