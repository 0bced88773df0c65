// The page's loader: checks that the browser can run the game, takes the table for this tab
// (one tab plays at a time), fetches the game and its art with a progress bar, then starts it.
// scripts/web/build.sh writes the build's hash and the file sizes into SIX_BUILD.
'use strict';

var SIX_BUILD = {hash: '@BUILD_HASH@', sizes: {'sixsquares.wasm': 0, 'sixsquares.data': 0,
                                                  'sixraster.wasm': 0}};

(function () {
    var loading = document.getElementById('loading');
    var bar = document.getElementById('progress');
    var status = document.getElementById('status');
    var canvas = document.getElementById('canvas');
    var started = false;

    function say(text) {
        loading.hidden = true;
        document.getElementById('message-text').textContent = text;
        document.getElementById('message').hidden = false;
    }
    function hideMessage() {
        document.getElementById('message').hidden = true;
    }

    // What the browser must have, checked before anything is fetched. The WebGL context is made
    // on the game's own canvas as the game asks for it (WebGL 1, no alpha, a depth buffer), so
    // the game finds it made instead of making a second one.
    function missing() {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
            return 'This browser cannot run Six Squares: it has no WebAssembly. ' +
                'Open the page in a current Chrome, Firefox, Safari or Edge.';
        var gl = null;
        try {
            gl = canvas.getContext('webgl', {alpha: false, depth: true, stencil: false,
                                             antialias: false});
        } catch (e) {
            gl = null;
        }
        if (!gl)
            return 'This browser cannot draw Six Squares: WebGL is turned off or not ' +
                'available. Turn on hardware acceleration, or open the page in another browser.';
        return null;
    }

    // The bar shows the bytes of the big files so far, redrawn at most once a frame.
    var total = Object.keys(SIX_BUILD.sizes).reduce(function (sum, name) {
        return sum + SIX_BUILD.sizes[name];
    }, 0);
    var arrived = {};
    var barDue = false;
    function showProgress() {
        barDue = false;
        var sum = 0;
        Object.keys(arrived).forEach(function (n) { sum += arrived[n]; });
        var f = total > 0 ? Math.min(1, sum / total) : 0;
        bar.style.width = (f * 100).toFixed(1) + '%';
        status.textContent = 'Loading… ' + Math.round(sum / 1024) + ' of ' +
            Math.round(total / 1024) + ' KB';
    }
    function progress(name, bytes) {
        arrived[name] = bytes;
        if (!barDue) {
            barDue = true;
            requestAnimationFrame(showProgress);
        }
    }

    // One file of this build, put together by the browser itself (nothing is copied here).
    function fetchFile(name) {
        return new Promise(function (resolve, reject) {
            var xhr = new XMLHttpRequest();
            xhr.open('GET', name + '?v=' + SIX_BUILD.hash);
            xhr.responseType = 'arraybuffer';
            xhr.onprogress = function (e) { progress(name, e.loaded); };
            xhr.onload = function () {
                if (xhr.status === 200 && xhr.response) {
                    progress(name, xhr.response.byteLength);
                    resolve(xhr.response);
                } else {
                    reject(new Error(name + ': ' + xhr.status + ' ' + xhr.statusText));
                }
            };
            xhr.onerror = function () { reject(new Error(name + ': no connection')); };
            xhr.send();
        });
    }

    // The raster workers: the game's own rasterizer (web/raster-worker.js, sixraster.wasm) on
    // threads of their own, so that the page's thread never rasterizes. They start while the
    // game's code arrives; the game hands them its images and takes their pixels
    // (src/platform/PageRasters.cpp). Each job goes to the worker with the fewest pixels to
    // make. A worker that fails gives its jobs back as lost, and no more are started: the game
    // makes those itself, and the rest once no worker is left; without any the game rasterizes
    // everything on the page's thread. Once nothing has been asked of them for a few seconds
    // they close, and give back their memory; the next job starts them again.
    function startRasterWorkers() {
        if (typeof Worker !== 'function' || typeof WebAssembly.compile !== 'function')
            return null;
        var wanted = Math.max(1, Math.min(3, (navigator.hardwareConcurrency || 2) - 1));
        var compiled = fetchFile('sixraster.wasm').then(function (bytes) {
            return WebAssembly.compile(bytes);
        });
        var pool = {workers: [], finished: [], posted: new Map(), broken: false, idle: 0};
        function lose(worker, why) {
            if (worker.lost)
                return;
            worker.lost = true;
            pool.broken = true; // no more are started: the game makes the rest itself
            console.warn('sixsquares: a raster worker stopped (' + why + ')');
            worker.terminate();
            pool.posted.forEach(function (job, id) {
                if (job.worker === worker) {
                    pool.posted.delete(id);
                    pool.finished.push({id: id, lost: true});
                }
            });
            pool.workers = pool.workers.filter(function (w) { return w !== worker; });
        }
        // A worker, or none (and no more tried) when the browser will not start one.
        function open() {
            var worker;
            try {
                worker = new Worker('raster-worker.js?v=' + SIX_BUILD.hash);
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
                var job = pool.posted.get(msg.id);
                if (!job || job.worker !== worker)
                    return;
                pool.posted.delete(msg.id);
                worker.pixels -= job.pixels;
                pool.finished.push(msg);
                if (pool.posted.size === 0)
                    pool.idle = setTimeout(close, 3000);
            };
            worker.onerror = function (e) {
                e.preventDefault();
                lose(worker, e.message || 'no script');
            };
            compiled.then(function (module) {
                worker.postMessage({start: true, module: module,
                                    script: 'sixraster.js?v=' + SIX_BUILD.hash});
            }, function (err) {
                lose(worker, err.message);
            });
            return worker;
        }
        function close() {
            pool.workers.forEach(function (w) { w.terminate(); });
            pool.workers = [];
        }
        // How many workers there are to hand images to; 0 when the game must make them itself.
        pool.count = function () { return pool.broken ? 0 : wanted; };
        pool.post = function (id, bytes, width, height) {
            clearTimeout(pool.idle);
            while (!pool.broken && pool.workers.length < wanted) {
                var opened = open();
                if (opened)
                    pool.workers.push(opened);
            }
            if (pool.workers.length === 0) {
                pool.finished.push({id: id, lost: true});
                return;
            }
            var worker = pool.workers.reduce(function (a, b) { return b.pixels < a.pixels ? b : a; });
            worker.pixels += width * height;
            pool.posted.set(id, {worker: worker, pixels: width * height});
            worker.postMessage({id: id, bytes: bytes, width: width, height: height},
                               [bytes.buffer]);
        };
        for (var i = 0; i < wanted && !pool.broken; ++i) {
            var worker = open();
            if (worker)
                pool.workers.push(worker);
        }
        return pool;
    }

    function start() {
        // The game's script is fetched at once and run as soon as the data file is in; the
        // wasm compiles as it is needed, when it has arrived.
        var script = 'sixsquares.js?v=' + SIX_BUILD.hash;
        var preload = document.createElement('link');
        preload.rel = 'preload';
        preload.as = 'script';
        preload.href = script;
        document.head.appendChild(preload);
        var wasm = fetchFile('sixsquares.wasm');
        var rasters = startRasterWorkers();
        fetchFile('sixsquares.data').then(function (data) {
            window.Module = {
                canvas: canvas,
                // The page's language (web/a11y.js) is the game's locale.
                preRun: [function () {
                    if (window.sixA11y)
                        ENV.LANG = window.sixA11y.locale();
                }],
                // The art and fonts, already fetched above.
                getPreloadedPackage: function () { return data; },
                sixRasters: rasters,
                instantiateWasm: function (imports, receive) {
                    wasm.then(function (bytes) {
                        status.textContent = 'Starting…';
                        return WebAssembly.instantiate(bytes, imports);
                    }).then(function (made) {
                        receive(made.instance, made.module);
                    }, failed);
                    return {};
                },
                locateFile: function (path) { return path + '?v=' + SIX_BUILD.hash; },
                print: function (t) { console.log(t); },
                printErr: function (t) { console.warn(t); },
                // At the first frame presented.
                onGameStarted: function () {
                    started = true;
                    loading.hidden = true;
                    window.sixFirstFrameMs = performance.now();
                },
                onAbort: function (what) {
                    say('Six Squares stopped: ' + what + '. Reload the page to start again.');
                },
                quit: function (code) {
                    if (code !== 0)
                        say('Six Squares could not start (see the browser console). ' +
                            'Reload the page to try again.');
                },
            };
            var s = document.createElement('script');
            s.src = script;
            s.onerror = function () { say('Six Squares could not be loaded. Reload the page.'); };
            document.body.appendChild(s);
        }).catch(failed);
        wasm.catch(failed);
    }
    function failed(e) {
        say('Six Squares could not be loaded (' + e.message + '). Check the connection ' +
            'and reload the page.');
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
            say('Six Squares is open in another tab or window. Close it there and the table ' +
                'comes here.');
            navigator.locks.request('sixsquares-table', function () {
                hideMessage();
                loading.hidden = false;
                start();
                return forever;
            });
            return null;
        });
    }

    // The service worker keeps the build for starts without a network. A new build takes over
    // at once while this page is still loading (the page reloads onto it), and otherwise at the
    // next start, so a running game never mixes two builds.
    function keepForOffline() {
        if (!('serviceWorker' in navigator) || !window.isSecureContext)
            return;
        var hadController = !!navigator.serviceWorker.controller;
        navigator.serviceWorker.addEventListener('controllerchange', function () {
            if (hadController && !started)
                location.reload();
        });
        navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).catch(function (e) {
            console.warn('sixsquares: no offline start (' + e.message + ')');
        });
        // Asks for a newer build at every start, once the page has loaded (the browser alone
        // may wait much longer).
        window.addEventListener('load', function () {
            navigator.serviceWorker.getRegistration().then(function (reg) {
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
