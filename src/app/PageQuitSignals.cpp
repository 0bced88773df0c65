// The quit requests in the page: a tab that closes ends everything at once, so no signal comes to
// catch, and the start failure's message is shown on the page itself, with no box to end.
#include "app/QuitSignals.h"

namespace six {

void catchQuitSignals() {}

void showEndedByQuit(void (*show)(std::string), const std::string& text) {
    show(text);
}

} // namespace six
