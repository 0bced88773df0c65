// The page's loader: checks that the browser can run the game, takes the table for this tab
// (one tab plays at a time), fetches the game and its art with a progress bar, then starts it.
// scripts/web/build.sh writes the build's hash, the file sizes and where the largest images lie
// in the data file (art) into SIX_BUILD.
'use strict';

var SIX_BUILD = {hash: '@BUILD_HASH@', sizes: {'sixsquares.wasm': 0, 'sixsquares.data': 0},
                 art: {}};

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

    // The bar shows the bytes of both big files so far, redrawn at most once a frame.
    var total = SIX_BUILD.sizes['sixsquares.wasm'] + SIX_BUILD.sizes['sixsquares.data'];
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

    // The largest images, taken out of the data file and decoded by the browser as one sheet,
    // one above the other, while the game's code arrives; the game has them drawn at any size
    // (web/pre.js). Each keeps its own ids, prefixed, so that its gradients stay its own.
    function decodeArt(data) {
        var paths = Object.keys(SIX_BUILD.art);
        if (paths.length === 0)
            return Promise.resolve(null);
        var text = new TextDecoder();
        var parts = [];
        var places = new Map();
        var width = 0;
        var height = 0;
        paths.forEach(function (path, k) {
            var at = SIX_BUILD.art[path];
            var svg = text.decode(new Uint8Array(data, at[0], at[1] - at[0]));
            var root = /^<svg([^>]*)>/.exec(svg);
            var w = root && /\swidth="([0-9.]+)"/.exec(root[1]);
            var h = root && /\sheight="([0-9.]+)"/.exec(root[1]);
            if (!w || !h)
                return;
            w = Number(w[1]);
            h = Number(h[1]);
            var own = 'a' + k + '_';
            var inner = svg.slice(root[0].length).replace(/<\/svg>\s*$/, '')
                .replace(/\sid="([^"]+)"/g, ' id="' + own + '$1"')
                .replace(/url\(#([^)]+)\)/g, 'url(#' + own + '$1)')
                .replace(/href="#([^"]+)"/g, 'href="#' + own + '$1"');
            var attributes = root[1].replace(/\sxmlns(:\w+)?="[^"]*"/g, '');
            parts.push('<svg x="0" y="' + height + '"' + attributes + '>' + inner + '</svg>');
            places.set(path, {y: height, width: w, height: h});
            width = Math.max(width, w);
            height += Math.ceil(h) + 4; // a gap, so no image's edge reaches the next one
        });
        var sheet = '<svg xmlns="http://www.w3.org/2000/svg" ' +
            'xmlns:xlink="http://www.w3.org/1999/xlink" width="' + width + '" height="' + height +
            '" viewBox="0 0 ' + width + ' ' + height + '">' + parts.join('') + '</svg>';
        return new Promise(function (resolve) {
            var img = new Image();
            img.onload = function () { resolve({sheet: img, places: places}); };
            img.onerror = function () { resolve(null); }; // the game draws them all itself
            img.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(sheet);
        });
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
        fetchFile('sixsquares.data').then(function (data) {
            window.Module = {
                canvas: canvas,
                // The art and fonts, already fetched above.
                getPreloadedPackage: function () { return data; },
                sixArtReady: decodeArt(data),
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
