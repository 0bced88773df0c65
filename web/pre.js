// Runs inside the game's script before it starts: the save folder on IndexedDB, read in before
// the game starts and written back after every save (with a copy in the page's local storage,
// written at once), the game's command line, and the audio context the game's sound plays
// into.
/* global Module, FS, IDBFS, HEAPU8, addRunDependency, removeRunDependency */
Module.arguments = Module.arguments || ['--assets', '/assets', '--data-dir', '/data'];
Module.preRun = [].concat(Module.preRun || []);

// Copying to IndexedDB takes a few turns of the page's event loop, and a tab closed meanwhile
// loses the copy: every save is also written to local storage before this returns, and a start
// takes whichever copy of a file is newer.
var SIX_SAVED = 'sixsquares:';
function sixSaveFiles() {
    return FS.readdir('/data').filter(function (name) {
        return name !== '.' && name !== '..' && FS.isFile(FS.stat('/data/' + name).mode);
    });
}
function sixKeepNow() {
    try {
        sixSaveFiles().forEach(function (name) {
            var path = '/data/' + name;
            var bytes = FS.readFile(path);
            var text = '';
            for (var i = 0; i < bytes.length; ++i)
                text += String.fromCharCode(bytes[i]);
            localStorage.setItem(SIX_SAVED + path, JSON.stringify(
                {mtime: FS.stat(path).mtime.getTime(), data: btoa(text)}));
        });
    } catch (e) {
        console.warn('sixsquares: no quick copy of the save', e);
    }
}
function sixTakeNewerKept() {
    var taken = false;
    try {
        for (var i = 0; i < localStorage.length; ++i) {
            var key = localStorage.key(i);
            if (key.indexOf(SIX_SAVED + '/data/') !== 0)
                continue;
            var path = key.slice(SIX_SAVED.length);
            var kept = JSON.parse(localStorage.getItem(key));
            var there = FS.analyzePath(path);
            if (there.exists && FS.stat(path).mtime.getTime() >= kept.mtime)
                continue;
            var text = atob(kept.data);
            var bytes = new Uint8Array(text.length);
            for (var j = 0; j < text.length; ++j)
                bytes[j] = text.charCodeAt(j);
            FS.writeFile(path, bytes);
            FS.utime(path, kept.mtime, kept.mtime);
            taken = true;
        }
    } catch (e) {
        console.warn('sixsquares: the quick copy of the save could not be read', e);
    }
    // IndexedDB catches up with what it missed.
    if (taken)
        setTimeout(function () { Module.persistFiles(); }, 0);
}

Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('six-save');
    FS.syncfs(true, function (err) {
        if (err) console.warn('sixsquares: the saved table could not be read', err);
        sixTakeNewerKept();
        removeRunDependency('six-save');
    });
});

// The page's raster workers (web/loader.js starts them as Module.sixRasters) make the game's
// images off the page's thread: src/platform/raster/PageRasters.cpp hands them the files and takes
// the pixels from Module.sixRasters.finished.

// One copy to IndexedDB at a time; a save made during a copy is copied again after it.
var sixPersisting = false;
var sixPersistAgain = false;
Module.persistFiles = function () {
    sixKeepNow();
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

// The audio context SDL plays into, made here at the rate the game's sounds are made at, so the
// mixer plays them as they are instead of keeping a copy of each converted to the device's rate
// (the browser resamples the output itself). Browsers hold audio back until the player first
// touches the page or presses a key; the context is resumed then. Without one the game is
// silent.
(function () {
    var Context = typeof AudioContext !== 'undefined' ? AudioContext :
        typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null;
    if (!Context)
        return;
    var context = null;
    try {
        context = new Context({sampleRate: 44100});
    } catch (e) {
        try {
            context = new Context(); // a browser without a choice of rate
        } catch (e2) {
            return;
        }
    }
    Module.SDL2 = Module.SDL2 || {};
    Module.SDL2.audioContext = context;
    // The events a browser lets start audio; each one tries until the context runs.
    var starts = ['pointerup', 'touchend', 'mousedown', 'keydown'];
    function resume() {
        if (context.state === 'running') {
            starts.forEach(function (e) { document.removeEventListener(e, resume, true); });
            return;
        }
        context.resume().then(resume, function () {});
    }
    starts.forEach(function (e) { document.addEventListener(e, resume, true); });
})();
