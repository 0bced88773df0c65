// Runs inside the game's script before it starts: the save folder on IndexedDB, read in before
// the game starts and written back after every save, and the game's command line.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency */
Module.arguments = Module.arguments || ['--assets', '/assets', '--data-dir', '/data'];
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('six-save');
    FS.syncfs(true, function (err) {
        if (err) console.warn('sixsquares: the saved table could not be read', err);
        removeRunDependency('six-save');
    });
});

// One copy to IndexedDB at a time; a save made during a copy is copied again after it.
var sixPersisting = false;
var sixPersistAgain = false;
Module.persistFiles = function () {
    if (sixPersisting) {
        sixPersistAgain = true;
        return;
    }
    sixPersisting = true;
    FS.syncfs(false, function (err) {
        sixPersisting = false;
        if (err) console.warn('sixsquares: the table could not be saved', err);
        if (sixPersistAgain) {
            sixPersistAgain = false;
            Module.persistFiles();
        } else if (Module.onPersisted) {
            Module.onPersisted(err);
        }
    });
};
