// Runs inside the game's script before it starts: the save folder on IndexedDB, read in before
// the game starts and written back after every save (with a copy in the page's local storage,
// written at once), the game's command line, and the audio context the game's sound plays
// into.
/* global Module, FS, IDBFS, HEAPU8, addRunDependency, removeRunDependency */
Module.arguments = Module.arguments || ['--assets', '/assets', '--data-dir', '/data'];
Module.preRun = [].concat(Module.preRun || []);

// Copying to IndexedDB takes a few turns of the page's event loop, and a tab closed meanwhile
// loses the copy: every save is also written to local storage before this returns, and a start
// takes whichever copy of a file is newer. A browser without IndexedDB (or one that refuses to
// open it) keeps the save in local storage alone. A writer's temporary file is never kept.
var SIX_SAVED = 'sixsquares:';
var sixStores = {idb: false, local: false};
var sixIdbMounted = false;
function sixKept(name) {
    return !/\.tmp[0-9]+(\.[A-Za-z0-9]+)?$/.test(name);
}
function sixSaveFiles() {
    return FS.readdir('/data').filter(function (name) {
        return name !== '.' && name !== '..' && sixKept(name) &&
            FS.isFile(FS.stat('/data/' + name).mode);
    });
}
function sixLocalStorage() {
    try {
        return window.localStorage || null;
    } catch (e) {
        return null; // refused (storage turned off for the site)
    }
}
// Local storage's copies of the save files, as keys.
function sixKeptKeys(store) {
    var keys = [];
    for (var i = 0; i < store.length; ++i) {
        var key = store.key(i);
        if (key && key.indexOf(SIX_SAVED + '/data/') === 0)
            keys.push(key);
    }
    return keys;
}
// True when every save file is in local storage now; the copies of files gone are dropped.
function sixKeepNow() {
    var store = sixLocalStorage();
    if (!store)
        return false;
    try {
        var names = sixSaveFiles();
        names.forEach(function (name) {
            var path = '/data/' + name;
            var bytes = FS.readFile(path);
            var text = '';
            for (var i = 0; i < bytes.length; ++i)
                text += String.fromCharCode(bytes[i]);
            store.setItem(SIX_SAVED + path, JSON.stringify(
                {mtime: FS.stat(path).mtime.getTime(), data: btoa(text)}));
        });
        sixKeptKeys(store).forEach(function (key) {
            if (names.indexOf(key.slice(SIX_SAVED.length + '/data/'.length)) < 0)
                store.removeItem(key);
        });
        return true;
    } catch (e) {
        console.warn('sixsquares: no quick copy of the save', e);
        return false;
    }
}
function sixTakeNewerKept() {
    var taken = false;
    var store = sixLocalStorage();
    if (!store)
        return false;
    sixKeptKeys(store).forEach(function (key) {
        try {
            var path = key.slice(SIX_SAVED.length);
            if (!sixKept(path)) {
                store.removeItem(key); // left by an older page
                return;
            }
            var kept = JSON.parse(store.getItem(key));
            var there = FS.analyzePath(path);
            if (there.exists && FS.stat(path).mtime.getTime() >= kept.mtime)
                return;
            var text = atob(kept.data);
            var bytes = new Uint8Array(text.length);
            for (var j = 0; j < text.length; ++j)
                bytes[j] = text.charCodeAt(j);
            FS.writeFile(path, bytes);
            FS.utime(path, kept.mtime, kept.mtime);
            taken = true;
        } catch (e) {
            console.warn('sixsquares: the quick copy of ' + key + ' could not be read', e);
        }
    });
    return taken;
}
// Whether local storage takes a write at all (it may be full, or refused).
function sixLocalWorks() {
    var store = sixLocalStorage();
    if (!store)
        return false;
    try {
        store.setItem(SIX_SAVED + 'probe', '1');
        store.removeItem(SIX_SAVED + 'probe');
        return true;
    } catch (e) {
        return false;
    }
}

// Whether the save is kept anywhere, told to the game as it changes: Module.sixSaveLost, and
// the game's own hook when it has one.
function sixTellKept() {
    var lost = !sixStores.idb && !sixStores.local;
    if (Module.sixSaveLost === lost)
        return;
    Module.sixSaveLost = lost;
    if (lost)
        console.warn('sixsquares: neither IndexedDB nor local storage keeps the save');
    if (typeof Module._six_page_save_lost === 'function')
        Module._six_page_save_lost(lost ? 1 : 0);
}

Module.preRun.push(function () {
    FS.mkdir('/data');
    sixStores.local = sixLocalWorks();
    var idb = null;
    try {
        idb = window.indexedDB || null;
    } catch (e) {
        idb = null;
    }
    if (!idb) {
        console.warn('sixsquares: no IndexedDB: the save is kept in local storage alone');
        sixTakeNewerKept();
        sixTellKept();
        return;
    }
    FS.mount(IDBFS, {}, '/data');
    sixIdbMounted = true;
    addRunDependency('six-save');
    // The database web/loader.js opened as the page started, when it is the one IDBFS would
    // open (else IDBFS opens its own).
    (Module.sixSaveDb || Promise.resolve(null)).then(function (db) {
        if (db && db.version === IDBFS.DB_VERSION && !IDBFS.dbs['/data'] &&
            db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))
            IDBFS.dbs['/data'] = db;
        else if (db)
            db.close();
        sixReadSave();
    });
});
function sixReadSave() {
    FS.syncfs(true, function (err) {
        sixStores.idb = !err;
        if (err) console.warn('sixsquares: the saved table could not be read', err);
        // IndexedDB catches up with what it missed.
        if (sixTakeNewerKept() && sixStores.idb)
            setTimeout(function () { Module.persistFiles(); }, 0);
        sixTellKept();
        removeRunDependency('six-save');
    });
}

// SDL sizes the canvas as it opens the window: first to 1 x 1, to see whether the page's CSS
// sizes it (ours always does), then to its CSS size in device pixels, which web/loader.js gave
// it already before making its context. Each change of size makes the browser allocate the
// canvas's buffers anew and clear them (36 ms of the page's thread at 4x CPU slowdown); a size
// it has already, or the 1 x 1 probe, is left as it is.
if (typeof _emscripten_set_canvas_element_size === 'function') {
    var sixSetCanvasSize = _emscripten_set_canvas_element_size;
    // eslint-disable-next-line no-global-assign
    _emscripten_set_canvas_element_size = function (target, width, height) {
        var canvas = Module.canvas;
        if (canvas && ((width === 1 && height === 1) ||
                       (canvas.width === width && canvas.height === height)))
            return 0;
        return sixSetCanvasSize(target, width, height);
    };
}

// SDL's renderer asks for each shader's compile status as it compiles it, and each answer waits
// for the browser's GPU process to finish that compile (45 ms of the page's thread at 4x CPU
// slowdown, in a profile). It is told the compile went well at once, and the GPU compiles on
// while the game starts: a shader that did not compile fails its program's link, which SDL asks
// about before it draws with the program (and then draws nothing with it, as a shader it had
// found broken).
if (typeof _emscripten_glGetShaderiv === 'function') {
    var sixGetShaderiv = _emscripten_glGetShaderiv;
    // eslint-disable-next-line no-global-assign
    _emscripten_glGetShaderiv = function (shader, pname, p) {
        if (pname === 0x8B81 && p) { // GL_COMPILE_STATUS
            HEAP32[p >> 2] = 1;
            return;
        }
        sixGetShaderiv(shader, pname, p);
    };
}

// The page's raster workers (web/loader.js starts them as Module.sixRasters) make the game's
// images off the page's thread: src/platform/raster/PageRasters.cpp hands them the files and takes
// the pixels from Module.sixRasters.finished.

// Once the player has played (a save after a touch, a click or a key of theirs), the browser
// is asked once to keep the site's storage even when it runs short of space.
var sixAskedToPersist = false;
var sixTouched = false;
if (typeof document !== 'undefined')
    ['pointerup', 'touchend', 'keyup'].forEach(function (name) {
        document.addEventListener(name, function (e) {
            if (e.isTrusted)
                sixTouched = true;
        }, true);
    });
function sixAskToPersist() {
    if (sixAskedToPersist || !sixTouched || typeof navigator === 'undefined' ||
        !navigator.storage || !navigator.storage.persist)
        return;
    sixAskedToPersist = true;
    navigator.storage.persisted().then(function (already) {
        return already || navigator.storage.persist();
    }).then(function (granted) {
        Module.sixPersisted = granted;
    }, function () {});
}

// One copy to IndexedDB at a time; a save made during a copy is copied again after it.
var sixPersisting = false;
var sixPersistAgain = false;
Module.persistFiles = function () {
    sixStores.local = sixKeepNow();
    sixAskToPersist();
    sixTellKept();
    if (!sixIdbMounted)
        return;
    if (sixPersisting) {
        sixPersistAgain = true;
        return;
    }
    sixPersisting = true;
    FS.syncfs(false, function (err) {
        sixPersisting = false;
        if (err) console.warn('sixsquares: the table could not be saved', err);
        sixStores.idb = !err;
        sixTellKept();
        if (sixPersistAgain) {
            sixPersistAgain = false;
            Module.persistFiles();
        } else if (Module.onPersisted) {
            Module.onPersisted(err);
        }
    });
};

// The audio context SDL plays into, made at the rate the game's sounds are made at, so the
// mixer plays them as they are instead of keeping a copy of each converted to the device's rate
// (the browser resamples the output itself). It is made when SDL first asks for it, as the game
// opens its audio after its first frame, or at the player's first touch if that comes sooner:
// making one takes the page's thread for tens of milliseconds (70 ms in a phone-sized start),
// which the first frame would wait for. Browsers hold audio back until the player first touches
// the page or presses a key; the context is resumed then. Without one the game is silent.
(function () {
    var Context = typeof AudioContext !== 'undefined' ? AudioContext :
        typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null;
    if (!Context)
        return;
    var context = null;
    var tried = false;
    function make() {
        if (tried)
            return context;
        tried = true;
        try {
            context = new Context({sampleRate: 44100});
        } catch (e) {
            try {
                context = new Context(); // a browser without a choice of rate
            } catch (e2) {
                context = null;
            }
        }
        return context;
    }
    Module.SDL2 = Module.SDL2 || {};
    Object.defineProperty(Module.SDL2, 'audioContext', {
        configurable: true,
        enumerable: true,
        get: make,
        set: function (c) {
            tried = true;
            context = c;
        },
    });
    // The events a browser lets start audio; each one tries until the context runs.
    var starts = ['pointerup', 'touchend', 'mousedown', 'keydown'];
    function resume() {
        var c = make();
        if (!c || c.state === 'running') {
            starts.forEach(function (e) { document.removeEventListener(e, resume, true); });
            return;
        }
        c.resume().then(resume, function () {});
    }
    starts.forEach(function (e) { document.addEventListener(e, resume, true); });
})();
