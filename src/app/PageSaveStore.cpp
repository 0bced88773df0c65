// The page's save folder lives in the browser's memory: after every file the game puts in place
// the page copies the folder to its lasting store (web/pre.js's persistFiles).
#include "runtime/FileReplacement.h"

#include <emscripten.h>

namespace six {
namespace {

void persistPageFiles() {
    EM_ASM({
        if (Module.persistFiles)
            Module.persistFiles();
    });
}

// Set before main runs, so before the game's first write.
struct SetHook {
    SetHook() { setAfterReplace(&persistPageFiles); }
} setHook;

} // namespace
} // namespace six
