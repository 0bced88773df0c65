//# allFunctionsCalledOnLoad
// (Compiled as it streams in: nearly every function of the loader runs as the page starts.)
// The page's loader: checks that the browser can run the game, takes the table for this tab
// (one tab plays at a time), fetches the game and its art with a progress bar, then starts it.
// A download that stalls says so and offers to try again. scripts/web/build.sh writes the
// build's hash and, for each of the game's files, the start of its content hash (the version
// it is asked for by) and its size into SIX_BUILD.
'use strict';

var SIX_BUILD = {hash: '@BUILD_HASH@', files: {} // @BUILD_FILES@
};
// The table's size and the SVG files of its art in the data file, each frame of each image in
// the image list with its size on the table and 1 when a fresh table's first frame draws it:
// [path, start, end, width, height, first].
var SIX_ART = null; // @BUILD_ART@

(function () {
    var loading = document.getElementById('loading');
    var bar = document.getElementById('progress');
    var status = document.getElementById('status');
    var canvas = document.getElementById('canvas');
    var started = false;
    // The game's WebGL context, made as the page starts (missing()).
    var gl = null;
    // A download with no byte for this long has stalled (a test may make it shorter).
    var stallMs = window.sixStallMs || 15000;

    // A file of this build by its version; a file the build did not version goes by the build.
    function versioned(name) {
        var f = SIX_BUILD.files[name];
        return name + '?v=' + (f ? f[0] : SIX_BUILD.hash);
    }

    // A word of the page in the player's language (web/a11y.js), else the English given.
    function word(key, values, english) {
        return window.sixWord ? window.sixWord(key, values, english) : english;
    }

    // A message in place of the game; with `retry`, a button that loads the page anew.
    function say(text, retry) {
        loading.hidden = true;
        document.getElementById('message-text').textContent = text;
        document.getElementById('retry').hidden = !retry;
        document.getElementById('message').hidden = false;
    }
    function hideMessage() {
        document.getElementById('message').hidden = true;
    }
    document.getElementById('retry').addEventListener('click', function () {
        location.reload();
    });

    // What the browser must have, checked before anything is fetched. The WebGL context is made
    // on the game's own canvas as the game asks for it (WebGL 1, no alpha, no depth buffer:
    // src/platform/window/PageWindowOpen.cpp), so the game finds it made instead of making a
    // second one.
    function missing() {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
            return word('page.no_wasm', {}, 'This browser cannot run Six Squares: it has no ' +
                        'WebAssembly. Open the page in a current browser.');
        // (Sized first as the game will size it, in device pixels: web/pre.js.)
        var box = canvas.getBoundingClientRect();
        var ratio = window.devicePixelRatio || 1;
        if (box.width > 0 && box.height > 0) {
            canvas.width = Math.trunc(box.width * ratio);
            canvas.height = Math.trunc(box.height * ratio);
        }
        try {
            gl = canvas.getContext('webgl', {alpha: false, depth: false, stencil: false,
                                             antialias: false});
        } catch (e) {
            gl = null;
        }
        if (!gl)
            return word('page.no_webgl', {}, 'This browser cannot draw Six Squares: WebGL is ' +
                        'turned off or not available. Turn on hardware acceleration, or open the ' +
                        'page in another browser.');
        return null;
    }

    // The bar shows the share of the big files in so far, redrawn at most four times a second
    // (its transition fills in between): each redraw lays out and paints the loading screen on
    // the page's thread, which the downloads and the game's start need. Each file counts by what
    // the browser says it receives of it (compressed or not), until then by its size.
    var fetched = {};
    var barDue = false;
    var barEvery = 250;
    function showProgress() {
        barDue = false;
        if (started)
            return;
        var sum = 0;
        var total = 0;
        Object.keys(fetched).forEach(function (n) {
            sum += Math.min(fetched[n].loaded, fetched[n].total);
            total += fetched[n].total;
        });
        var f = total > 0 ? sum / total : 0;
        bar.style.transform = 'scaleX(' + f.toFixed(3) + ')';
        status.textContent = word('page.loading_part', {n: Math.round(f * 100)},
                                  'Loading… ' + Math.round(f * 100) + ' %');
    }
    function progress(name, loaded, total) {
        fetched[name] = {loaded: loaded, total: total};
        if (!barDue) {
            barDue = true;
            setTimeout(showProgress, barEvery);
        }
    }

    // What a stalled or failed download says; its button loads the page anew.
    function cannotLoad(why) {
        say(word('page.no_load', {why: why}, 'Six Squares could not be loaded: ' + why +
                 '. Check the connection and try again.'), true);
    }

    // One file of this build, put together by the browser itself (nothing is copied here). A
    // file that gets no byte for stallMs is given up: the page says so.
    function fetchFile(name) {
        var size = SIX_BUILD.files[name] ? SIX_BUILD.files[name][1] : 0;
        progress(name, 0, size);
        return new Promise(function (resolve, reject) {
            var xhr = new XMLHttpRequest();
            var watch = 0;
            function rewatch() {
                clearTimeout(watch);
                watch = setTimeout(function () {
                    xhr.abort();
                    reject(new Error('the download stopped (nothing came for ' +
                                     Math.round(stallMs / 1000) + ' s)'));
                }, stallMs);
            }
            xhr.open('GET', versioned(name));
            xhr.responseType = 'arraybuffer';
            xhr.onprogress = function (e) {
                rewatch();
                progress(name, e.loaded, e.lengthComputable ? e.total : size);
            };
            xhr.onload = function () {
                clearTimeout(watch);
                if (xhr.status === 200 && xhr.response) {
                    progress(name, 1, 1);
                    resolve(xhr.response);
                } else {
                    reject(new Error(name + ' answered ' + xhr.status + ' ' + xhr.statusText));
                }
            };
            xhr.onerror = function () {
                clearTimeout(watch);
                reject(new Error('no connection'));
            };
            rewatch();
            xhr.send();
        });
    }

    // On a first visit the page's own downloads are handed to the service worker's cache, so
    // that keeping the build for offline starts fetches none of them a second time. They are
    // put there once the game runs (handOverAll), so as not to slow its start; handOverAll's
    // promise resolves once they are in (or could not be put there).
    var toHandOver = [];
    function handOver(name, bytes, type) {
        if (!window.caches || !window.isSecureContext || navigator.serviceWorker &&
            navigator.serviceWorker.controller)
            return;
        toHandOver.push(function (cache) {
            return cache.put(versioned(name), new Response(bytes, {headers: {
                'Content-Type': type, 'Content-Length': String(bytes.byteLength)}}));
        });
    }
    function handOverAll() {
        if (toHandOver.length === 0)
            return Promise.resolve();
        var puts = toHandOver;
        toHandOver = [];
        return caches.open('sixsquares-' + SIX_BUILD.hash).then(function (cache) {
            return Promise.all(puts.map(function (put) { return put(cache); }));
        }).catch(function (e) {
            console.warn('sixsquares: the downloads were not kept (' + e.message + ')');
        });
    }

    // The raster workers: the game's own rasterizer (web/raster-worker.js, sixraster.wasm) on
    // threads of their own, so that the page's thread never rasterizes. They start while the game's
    // code arrives; the game hands them its images and takes their pixels
    // (src/platform/raster/PageRasters.cpp). Each job goes to the worker with the fewest pixels to
    // make; a large raster is cut into bands of rows made by several workers at once, and put
    // together before the game takes it (the game says how many: it cuts them as the desktop's
    // threads do, and makes them so itself where the workers cannot). A worker that fails gives its
    // jobs back as lost, and no more are started: the game makes those itself, and the rest once no
    // worker is left; without any the game rasterizes everything on the page's thread. Once nothing
    // has been asked of them for a few seconds they close, and give back their memory; the next job
    // starts them again. The workers take a raster kept from an earlier visit (web/raster-cache.js)
    // instead of making it, and keep what they make.
    function startRasterWorkers() {
        if (typeof Worker !== 'function' || typeof WebAssembly.compile !== 'function')
            return null;
        // Up to four, a core left for the page: the table's raster alone is about a quarter of
        // all the start's pixels, so with four it is the last to come, and more would not help.
        var wanted = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1));
        var compiled = fetchFile('sixraster.wasm').then(function (bytes) {
            handOver('sixraster.wasm', bytes, 'application/wasm');
            return WebAssembly.compile(bytes);
        });
        var pool = {workers: [], finished: [], posted: new Map(), broken: false, idle: 0,
                    workerMs: 0, lastAt: 0};
        // The rasters this build's rasterizer made on earlier visits, which the workers keep
        // (web/raster-cache.js): the cache's name (as the workers say), and what this start
        // asked of it.
        var kept = !window.caches || !window.isSecureContext ? null : {
            rasterizer: (SIX_BUILD.files['sixraster.wasm'] || [SIX_BUILD.hash])[0], name: null,
            asked: new Set(), hits: 0, misses: 0, dropped: 0, sweeping: false, swept: null};
        pool.kept = kept;
        // Settles once the rasterizer's code is compiled (or will not be).
        pool.compiled = compiled.then(function () {}, function () {});
        function lose(worker, why) {
            if (worker.lost)
                return;
            worker.lost = true;
            pool.broken = true; // no more are started: the game makes the rest itself
            console.warn('sixsquares: a raster worker stopped (' + why + ')');
            worker.terminate();
            pool.posted.forEach(function (job, id) {
                if (job.worker !== worker)
                    return;
                pool.posted.delete(id);
                if (!job.banded) {
                    pool.finished.push({id: id, lost: true});
                } else if (!job.banded.over) {
                    // The other bands are dropped as they come.
                    job.banded.over = true;
                    pool.finished.push({id: job.banded.id, lost: true});
                }
            });
            pool.workers = pool.workers.filter(function (w) { return w !== worker; });
        }
        // A worker, or none (and no more tried) when the browser will not start one.
        function open() {
            var worker;
            try {
                worker = new Worker(versioned('raster-worker.js'));
            } catch (e) {
                pool.broken = true;
                console.warn('sixsquares: no raster workers (' + e.message + ')');
                return null;
            }
            worker.pixels = 0;
            worker.lost = false;
            worker.onmessage = function (e) {
                var msg = e.data;
                if (msg.failed) {
                    lose(worker, msg.failed);
                    return;
                }
                if ('keeps' in msg) {
                    if (kept)
                        kept.name = msg.keeps;
                    return;
                }
                var job = pool.posted.get(msg.id);
                if (!job || job.worker !== worker)
                    return;
                pool.posted.delete(msg.id);
                worker.pixels -= job.pixels;
                pool.workerMs += msg.ms || 0;
                pool.lastAt = performance.now();
                if (kept && msg.key) {
                    kept.asked.add(msg.key);
                    kept[msg.kept ? 'hits' : 'misses']++;
                    kept.dropped += msg.dropped ? 1 : 0;
                }
                if (job.banded)
                    bandCame(job, msg);
                else
                    pool.finished.push(msg);
                closeWhenIdle();
            };
            worker.onerror = function (e) {
                e.preventDefault();
                lose(worker, e.message || 'no script');
            };
            // Its script loads while the rasterizer's code compiles.
            worker.postMessage({load: versioned('sixraster.js'),
                                rasterizer: kept ? kept.rasterizer : null});
            if (pool.keepNow)
                worker.postMessage({keepNow: true});
            compiled.then(function (module) {
                worker.postMessage({start: true, module: module});
            }, function (err) {
                lose(worker, err.message);
            });
            return worker;
        }
        // Once the start's rasters are all in, one worker drops the kept ones the start did not
        // ask for before it closes.
        function close() {
            if (kept && !kept.sweeping && kept.name && pool.workers.length > 0) {
                kept.sweeping = true;
                var sweeper = pool.workers.shift();
                var done = setTimeout(function () { sweeper.terminate(); }, 10000);
                sweeper.onerror = function (e) {
                    e.preventDefault();
                    sweeper.terminate();
                };
                sweeper.onmessage = function (e) {
                    if (e.data.swept === undefined)
                        return;
                    kept.swept = e.data.swept;
                    clearTimeout(done);
                    sweeper.terminate();
                };
                sweeper.postMessage({sweep: Array.from(kept.asked)});
            }
            pool.workers.forEach(function (w) { w.terminate(); });
            pool.workers = [];
        }
        function closeWhenIdle() {
            clearTimeout(pool.idle);
            if (pool.posted.size === 0)
                pool.idle = setTimeout(close, 3000);
        }
        // How many workers there are to hand images to; 0 when the game must make them itself.
        pool.count = function () { return pool.broken ? 0 : wanted; };
        // Hands a job (a whole raster or a band of one) to the worker with the fewest pixels to
        // make.
        function hand(id, job, msg) {
            var worker = pool.workers.reduce(function (a, b) { return b.pixels < a.pixels ? b : a; });
            job.worker = worker;
            worker.pixels += job.pixels;
            pool.posted.set(id, job);
            worker.postMessage(msg, [msg.bytes.buffer]);
        }
        // A raster cut into `count` bands, each handed to a worker of its own as far as there
        // are (each its own copy of the file's bytes); the bytes are kept for a whole raster.
        function postBands(id, bytes, width, height, count) {
            var banded = {id: id, bytes: bytes, width: width, height: height,
                          parts: new Array(count), left: count, failed: false, over: false};
            for (var k = 0; k < count; ++k) {
                var bandId = nextId++;
                hand(bandId, {pixels: width * height / count, banded: banded, band: k},
                     {id: bandId, bytes: bytes.slice(), width: width, height: height, band: k,
                      bands: count});
            }
        }
        // A band in: once all are, the raster put together is the game's. When one failed (or
        // they do not fit together) the raster is made whole, as the game's own make of it
        // does then.
        function bandCame(job, msg) {
            var b = job.banded;
            if (b.over)
                return;
            if (msg.error !== undefined || !msg.pixels)
                b.failed = true;
            else
                b.parts[job.band] = msg;
            if (--b.left > 0)
                return;
            b.over = true;
            var whole = b.failed ? null : putTogether(b);
            if (whole) {
                pool.finished.push(whole);
                return;
            }
            ++pool.bandsFailed;
            hand(b.id, {pixels: b.width * b.height},
                 {id: b.id, bytes: b.bytes, width: b.width, height: b.height});
        }
        // The bands as one raster: {id, width, height, parts}, the parts' pixels top to bottom
        // (src/platform/raster/PageRasters.cpp copies them in one after another); null when
        // they are not of one width or make more rows than the raster has.
        function putTogether(b) {
            var width = b.parts[0].width;
            var rows = 0;
            for (var k = 0; k < b.parts.length; ++k) {
                if (b.parts[k].width !== width || !(b.parts[k].height > 0))
                    return null;
                rows += b.parts[k].height;
            }
            if (!(width > 0 && width <= b.width + 1 && rows <= b.height + 1))
                return null;
            return {id: b.id, width: width, height: rows,
                    parts: b.parts.map(function (p) { return p.pixels; })};
        }
        pool.bandsFailed = 0;
        // Until the first frame is on screen the workers keep what they made only when they
        // have nothing else to make; from then on as they make it.
        pool.keepNow = false;
        pool.firstFrameIn = function () {
            pool.keepNow = true;
            pool.workers.forEach(function (w) { w.postMessage({keepNow: true}); });
        };
        // Hands a file to the workers, drawn within width x height, in `bands` bands of rows when
        // 2 or more; returns the job's number.
        var nextId = 0;
        pool.post = function (bytes, width, height, bands) {
            var id = nextId++;
            clearTimeout(pool.idle);
            while (!pool.broken && pool.workers.length < wanted) {
                var opened = open();
                if (opened)
                    pool.workers.push(opened);
            }
            if (pool.workers.length === 0) {
                pool.finished.push({id: id, lost: true});
                return id; // (the game makes it itself, under this number)
            }
            if (bands >= 2)
                postBands(id, bytes, width, height, bands);
            else
                hand(id, {pixels: width * height},
                     {id: id, bytes: bytes, width: width, height: height});
            return id;
        };
        // How many bands the game cuts a raster of width x height into (SvgBands::countFor):
        // about 100,000 pixels a band, at most eight. The loader's early rasters are cut so; one
        // the game would cut otherwise is not claimed, and the game asks for its own.
        pool.bandsFor = function (width, height) {
            return Math.min(8, Math.ceil(width * height / 100000));
        };
        // The number of a raster started before the game ran (startFirstRasters) of the same
        // file's same bytes at the same size in as many bands, which the game takes as its own;
        // -1 when there is none (the game hands the file over itself).
        pool.early = new Map();
        pool.claim = function (path, bytes, width, height, bands) {
            var key = path + ' ' + width + 'x' + height;
            var early = pool.early.get(key);
            if (!early || early.bands !== bands || early.bytes.length !== bytes.length)
                return -1;
            for (var i = 0; i < bytes.length; ++i)
                if (early.bytes[i] !== bytes[i])
                    return -1;
            pool.early.delete(key);
            ++pool.claimed;
            return early.id;
        };
        pool.claimed = 0;
        for (var i = 0; i < wanted && !pool.broken; ++i) {
            var worker = open();
            if (worker)
                pool.workers.push(worker);
        }
        return pool;
    }

    // The first rasters of the art, handed to the workers as soon as the data file is in, while the
    // game's code still loads and starts: each SVG at the size the game will ask for on this
    // canvas, what the first frame draws first and the largest first. The game computes the size as
    // below (the window's size in CSS pixels and in the canvas's own, and the table fitted into it)
    // and takes a raster started here only when it asks for the same bytes at the same size
    // (pool.claim); what it asks for otherwise it hands over itself.
    function startFirstRasters(pool, data) {
        if (!pool || pool.count() === 0 || !SIX_ART)
            return;
        var box = canvas.getBoundingClientRect();
        var ratio = Math.fround(window.devicePixelRatio || 1);
        var ww = Math.trunc(box.width);
        var wh = Math.trunc(box.height);
        var pw = Math.trunc(box.width * ratio);
        if (ww <= 0 || wh <= 0)
            return;
        var perPoint = pw > 0 ? pw / ww : 1;
        var scale = Math.min(ww * perPoint / SIX_ART.table[0], wh * perPoint / SIX_ART.table[1]);
        var jobs = SIX_ART.files.map(function (f) {
            return {path: f[0], start: f[1], end: f[2],
                    width: Math.max(1, Math.round(f[3] * scale)),
                    height: Math.max(1, Math.round(f[4] * scale)), first: f[5] ? 1 : 0};
        });
        // What the first frame draws before the rest: that frame waits for it alone.
        jobs.sort(function (a, b) {
            return b.first - a.first || b.width * b.height - a.width * a.height;
        });
        jobs.forEach(function (j) {
            var key = j.path + ' ' + j.width + 'x' + j.height;
            if (pool.early.has(key))
                return;
            var bytes = new Uint8Array(data, j.start, j.end - j.start);
            var bands = pool.bandsFor(j.width, j.height);
            pool.early.set(key, {id: pool.post(bytes.slice(), j.width, j.height, bands),
                                 bytes: bytes, bands: bands});
        });
    }

    // The browser's first large texture upload on a context costs it far more of the page's
    // thread than later ones (at 4x CPU slowdown about 80 ms for a screen-sized one, against 30
    // for the next: it sets up its means of copying pixels to the GPU), and the game's first
    // frame makes all its textures in one pass. One texture of the canvas's size is uploaded and
    // deleted here instead, while the game's code is still on its way; the context is left as
    // it was made (no texture bound), as the game's renderer expects to find it.
    function warmUploads() {
        var width = canvas.width;
        var height = canvas.height;
        if (!gl || width <= 0 || height <= 0)
            return;
        try {
            var texture = gl.createTexture();
            gl.bindTexture(gl.TEXTURE_2D, texture);
            gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA,
                          gl.UNSIGNED_BYTE, new Uint8Array(width * height * 4));
            gl.bindTexture(gl.TEXTURE_2D, null);
            gl.deleteTexture(texture);
        } catch (e) {
            console.warn('sixsquares: no early upload (' + e.message + ')');
        }
    }

    // The save's IndexedDB database, opened as the game's files start to come rather than once
    // its code runs: on a first visit making it takes the browser a long while (the game's start
    // had waited about 150 ms for it at 4x CPU slowdown). web/pre.js hands it to the game's file
    // system, which would open the same one (IDBFS: a database named by the save folder's path,
    // version 21, one store of files with an index of their times, made as IDBFS makes it).
    // Resolves to null when the browser has none or refuses it: the game tries again itself
    // and finds what it finds today.
    function openSaveEarly() {
        return new Promise(function (resolve) {
            var req = null;
            try {
                req = window.indexedDB ? window.indexedDB.open('/data', 21) : null;
            } catch (e) {
                req = null;
            }
            if (!req) {
                resolve(null);
                return;
            }
            req.onupgradeneeded = function () {
                var db = req.result;
                var store = db.objectStoreNames.contains('FILE_DATA') ?
                    req.transaction.objectStore('FILE_DATA') : db.createObjectStore('FILE_DATA');
                if (!store.indexNames.contains('timestamp'))
                    store.createIndex('timestamp', 'timestamp', {unique: false});
            };
            req.onsuccess = function () { resolve(req.result); };
            req.onerror = function (e) {
                e.preventDefault();
                resolve(null);
            };
        });
    }

    function start() {
        var saveDb = openSaveEarly();
        // The game's wasm compiles as soon as it is in, and the game's script runs then, while
        // the wasm compiles on the browser's own threads (run before, it would hold up the
        // page's thread as the wasm comes in); the game waits for the data file if it is not in
        // yet (the packager's own fetch of it is the one made here, Module.sixFetchPackage).
        // The script is asked for first, ahead of the big files (the browser fetches a few
        // files at a time); the page's head asked for the data file and the rasterizer's code
        // already (index.html).
        var script = versioned('sixsquares.js');
        var preload = document.createElement('link');
        preload.rel = 'preload';
        preload.as = 'script';
        preload.href = script;
        document.head.appendChild(preload);
        // The rasterizer's small code compiles first, alone: the workers make the first frame's
        // art with it, and the table's raster is what that frame waits for longest; the game's
        // code, compiled beside it, would take half the cores it compiles on.
        var rasters = startRasterWorkers();
        var wasm = fetchFile('sixsquares.wasm');
        var gameCode = Promise.all([wasm, rasters ? rasters.compiled : null]).then(function (got) {
            handOver('sixsquares.wasm', got[0], 'application/wasm');
            return WebAssembly.compile(got[0]);
        });
        var dataIn = null;
        var data = fetchFile('sixsquares.data').then(function (bytes) {
            dataIn = bytes;
            handOver('sixsquares.data', bytes, 'application/octet-stream');
            try {
                startFirstRasters(rasters, bytes);
            } catch (e) {
                console.warn('sixsquares: no early rasters (' + e.message + ')'); // the game's own
            }
            // (The game cannot start before the data file is in: its renderer is not made yet.)
            warmUploads();
            return bytes;
        });
        data.catch(failed);
        gameCode.catch(failed);
        window.Module = {
            canvas: canvas,
            // The page's language (web/a11y.js) is the game's locale.
            preRun: [function () {
                if (window.sixA11y)
                    ENV.LANG = window.sixA11y.locale();
            }],
            // The art and fonts, fetched above: at once when they are in, else once they come.
            getPreloadedPackage: function () { return dataIn; },
            sixFetchPackage: function (name, size, done) {
                data.then(done, function () {});
            },
            sixRasters: rasters,
            sixSaveDb: saveDb,
            instantiateWasm: function (imports, receive) {
                gameCode.then(function (module) {
                    status.textContent = word('page.starting', {}, 'Starting…');
                    return WebAssembly.instantiate(module, imports).then(function (instance) {
                        receive(instance, module);
                    });
                }).catch(failed);
                return {};
            },
            locateFile: function (path) { return versioned(path); },
            print: function (t) { console.log(t); },
            printErr: function (t) { console.warn(t); },
            // At the first frame presented.
            onGameStarted: function () {
                started = true;
                loading.hidden = true;
                canvas.classList.remove('starting');
                window.sixFirstFrameMs = performance.now();
                // (When the last raster before it came, for web/test/bench.mjs.)
                window.sixRastersInMs = rasters ? rasters.lastAt : 0;
                if (rasters)
                    rasters.firstFrameIn();
                gameStarted();
            },
            onAbort: function (what) {
                say(word('page.stopped', {what: what}, 'Six Squares stopped: ' + what + '.'),
                    true);
            },
            quit: function (code) {
                if (code !== 0)
                    say(word('page.no_start', {},
                             'Six Squares could not start (see the browser console).'), true);
            },
        };
        // Once the wasm is in and compiling. The script is far smaller than the wasm and was
        // asked for before it: one that has still not come a while after it has stalled.
        wasm.then(function () {
            var s = document.createElement('script');
            var watch = setTimeout(function () {
                cannotLoad('the download stopped (the game\'s script did not come)');
            }, stallMs);
            s.src = script;
            s.onload = function () { clearTimeout(watch); };
            s.onerror = function () {
                clearTimeout(watch);
                cannotLoad('the game\'s script did not come');
            };
            document.body.appendChild(s);
        }, function () {});
    }
    var failedOnce = false;
    function failed(e) {
        if (failedOnce || started)
            return;
        failedOnce = true;
        cannotLoad(e.message);
    }

    // One tab plays the table at a time, so two tabs never overwrite each other's balance: a
    // second tab says so and waits, and takes the table (reading the saved balance anew) once
    // the first one closes.
    function takeTheTable() {
        if (!navigator.locks || !navigator.locks.request) {
            start();
            return;
        }
        var forever = new Promise(function () {});
        navigator.locks.request('sixsquares-table', {ifAvailable: true}, function (lock) {
            if (lock) {
                start();
                return forever;
            }
            say(word('page.other_tab', {}, 'Six Squares is open in another tab or window. Close ' +
                     'it there and the table comes here.'));
            navigator.locks.request('sixsquares-table', function () {
                hideMessage();
                loading.hidden = false;
                start();
                return forever;
            });
            return null;
        });
    }

    // A line over the table about keeping the build, with a button to try again; it goes
    // when the player closes it or the next try works.
    var notice = document.getElementById('notice');
    function tell(text, retry) {
        document.getElementById('notice-text').textContent = text;
        document.getElementById('notice-retry').onclick = function () {
            notice.hidden = true;
            retry();
        };
        notice.hidden = false;
    }
    document.getElementById('notice-close').addEventListener('click', function () {
        notice.hidden = true;
    });

    // The service worker keeps the build for starts without a network. A new build takes over
    // at once while this page is still loading (the page reloads onto it), and otherwise at the
    // next start, so a running game never mixes two builds. On a first visit it is asked for
    // once the game runs and its files are in the cache (handOver), so that it fetches them
    // no second time; a returning player's start asks for a newer build at once. A build that
    // cannot be kept (a file missing, or a download stalled) is told of, with a retry.
    var gameStarted = function () {};
    function keepForOffline() {
        if (!('serviceWorker' in navigator) || !window.isSecureContext)
            return;
        var sw = navigator.serviceWorker;
        var hadController = !!sw.controller;
        sw.addEventListener('controllerchange', function () {
            if (hadController && !started)
                location.reload();
        });
        function watch(reg) {
            if (!reg || reg.sixWatched)
                return;
            reg.sixWatched = true;
            reg.addEventListener('updatefound', function () {
                var installing = reg.installing;
                var installed = false;
                if (!installing)
                    return;
                installing.addEventListener('statechange', function () {
                    if (installing.state === 'installed') {
                        installed = true;
                        notice.hidden = true;
                    } else if (installing.state === 'redundant' && !installed) {
                        tell(hadController ? 'A new version of Six Squares could not be ' +
                             'downloaded; this one plays on.' :
                             'Six Squares could not be kept for playing offline.',
                             function () {
                                 (hadController ? reg.update() : register()).catch(function () {});
                             });
                    }
                });
            });
        }
        function register() {
            return sw.register('sw.js', {updateViaCache: 'none'}).then(function (reg) {
                watch(reg);
                return reg;
            }, function (e) {
                console.warn('sixsquares: no offline start (' + e.message + ')');
                return null;
            });
        }
        if (!hadController) {
            gameStarted = function () {
                handOverAll().then(register);
            };
            return;
        }
        var registered = register();
        // Asks for a newer build at every start, once the page has loaded (the browser alone
        // may wait much longer).
        window.addEventListener('load', function () {
            registered.then(function (reg) {
                return reg && reg.update();
            }).catch(function (e) {
                console.warn('sixsquares: no update (' + e.message + ')');
            });
        });
    }

    var why = missing();
    if (why) {
        say(why);
        return;
    }
    keepForOffline();
    takeTheTable();
})();
