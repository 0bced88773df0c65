// The page's save folder lives in the browser's memory: after every file the game puts in place
// the page copies the folder to its lasting stores (web/pre.js's persistFiles), and it tells the
// game whether any of them keeps it, so the table can say when the balance is not saved.
#include "common/SaveFile.h"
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

// Set before main runs, so before the game's first write. The page may have found its stores
// failing before the game's code could be told.
struct SetHook {
    SetHook() {
        setAfterReplace(&persistPageFiles);
        setDataFolderKept(EM_ASM_INT({ return Module.sixSaveLost ? 0 : 1; }) != 0);
    }
} setHook;

} // namespace
} // namespace six

// web/pre.js: 1 when neither IndexedDB nor local storage keeps the save, 0 once one does again.
extern "C" EMSCRIPTEN_KEEPALIVE void six_page_save_lost(int lost) {
    six::setDataFolderKept(lost == 0);
}
